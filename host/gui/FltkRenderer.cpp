#include "gui/FltkRenderer.h"

#include <FL/fl_draw.H>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "grafon/Attribute.h"
#include "grafon/TextLayout.h"

namespace {

// Pixels beyond the page edges that are still drawn; anything farther is
// cut away before it becomes an integer coordinate.
constexpr double kGuard = 1024.0;

struct Box {
  double x0, y0, x1, y1;
  bool inside(double x, double y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

bool finite(double x, double y) { return std::isfinite(x) && std::isfinite(y); }

int pixel(double v) { return static_cast<int>(std::floor(v)); }

// Cuts the segment from a to b to the box (Liang-Barsky); false when
// nothing of it is inside.  Reports whether either end moved.
bool clip(std::array<double, 2>& a, std::array<double, 2>& b, Box const& box, bool& startMoved, bool& endMoved) {
  double const dx = b[0] - a[0];
  double const dy = b[1] - a[1];
  double t0 = 0.0, t1 = 1.0;
  double const p[4] = {-dx, dx, -dy, dy};
  double const q[4] = {a[0] - box.x0, box.x1 - a[0], a[1] - box.y0, box.y1 - a[1]};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0.0) {
      if (q[k] < 0.0) return false;
      continue;
    }
    double const t = q[k] / p[k];
    if (p[k] < 0.0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
  }
  if (t0 > t1) return false;
  startMoved = t0 > 0.0;
  endMoved = t1 < 1.0;
  const std::array<double, 2> start = a;
  if (endMoved) b = {start[0] + t1 * dx, start[1] + t1 * dy};
  if (startMoved) a = {start[0] + t0 * dx, start[1] + t0 * dy};
  return true;
}

// The polygon cut to the box (Sutherland-Hodgman), one side at a time.
std::vector<std::array<double, 2>> clip(std::vector<std::array<double, 2>> polygon, Box const& box) {
  // Side k keeps the points with inside(k, point); cross(k, a, b) is where
  // the edge from a to b meets the side's line.
  auto inside = [&box](int k, std::array<double, 2> const& v) {
    switch (k) {
      case 0: return v[0] >= box.x0;
      case 1: return v[0] <= box.x1;
      case 2: return v[1] >= box.y0;
      default: return v[1] <= box.y1;
    }
  };
  auto cross = [&box](int k, std::array<double, 2> const& a, std::array<double, 2> const& b) {
    const double edge = k == 0 ? box.x0 : k == 1 ? box.x1 : k == 2 ? box.y0 : box.y1;
    const int c = k < 2 ? 0 : 1;
    const double t = (edge - a[c]) / (b[c] - a[c]);
    std::array<double, 2> v{a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])};
    v[c] = edge;
    return v;
  };
  for (int k = 0; k < 4 && !polygon.empty(); ++k) {
    std::vector<std::array<double, 2>> kept;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
      std::array<double, 2> const& a = polygon[i];
      std::array<double, 2> const& b = polygon[(i + 1) % polygon.size()];
      bool const ia = inside(k, a), ib = inside(k, b);
      if (ia) kept.push_back(a);
      if (ia != ib) kept.push_back(cross(k, a, b));
    }
    polygon = std::move(kept);
  }
  return polygon;
}

// The SVG renderer's dash arrays in whole pixels, zero-terminated.
char const* dashes(int style) {
  static char const dash[] = {6, 4, 0};
  static char const dot[] = {2, 3, 0};
  static char const dashDot[] = {6, 3, 2, 3, 0};
  static char const dashDotDot[] = {6, 3, 2, 3, 2, 3, 0};
  switch (style) {
    case grafon::Attribute::DASH: return dash;
    case grafon::Attribute::DOT: return dot;
    case grafon::Attribute::DASHDOT: return dashDot;
    case grafon::Attribute::DASHDOTDOT: return dashDotDot;
    default: return nullptr;
  }
}

std::uint8_t byte(float channel) {
  float const c = std::clamp(std::isnan(channel) ? 0.0f : channel, 0.0f, 1.0f);
  return static_cast<std::uint8_t>(std::lround(c * 255.0f));
}

}  // namespace

Fl_Color FltkRenderer::fltk_color(grafon::Color const& color, grafon::Color const& background) {
  float const a = std::clamp(std::isnan(color.alpha()) ? 1.0f : color.alpha(), 0.0f, 1.0f);
  auto mix = [a](float c, float b) { return byte(a * c + (1.0f - a) * b); };
  if (a >= 1.0f) return fl_rgb_color(byte(color.red()), byte(color.green()), byte(color.blue()));
  return fl_rgb_color(mix(color.red(), background.red()), mix(color.green(), background.green()),
                      mix(color.blue(), background.blue()));
}

void FltkRenderer::set_color(grafon::Color const& color) const { fl_color(fltk_color(color, background_)); }

void FltkRenderer::clear() const {
  fl_color(fltk_color(background_, background_));
  fl_rectf(0, 0, page_.width(), page_.height());
}

void FltkRenderer::begin(void const*, std::string_view) {}

void FltkRenderer::end() {}

void FltkRenderer::erase(void const*) {}

void FltkRenderer::polyline(std::span<double const> xy, grafon::Color const& color, int line_style) {
  const Box box{-kGuard, -kGuard, page_.width() + kGuard, page_.height() + kGuard};
  set_color(color);
  char const* pattern = dashes(line_style);
  fl_line_style((pattern ? FL_DASH : FL_SOLID) | FL_JOIN_ROUND, 2, const_cast<char*>(pattern));
  bool open = false;
  auto close = [&open] {
    if (open) fl_end_line();
    open = false;
  };
  const std::size_t n = xy.size() / 2;
  for (std::size_t i = 0; i + 1 < n; ++i) {
    if (!finite(xy[2 * i], xy[2 * i + 1]) || !finite(xy[2 * i + 2], xy[2 * i + 3])) {
      close();
      continue;
    }
    std::array<double, 2> a = page_.to_page(xy[2 * i], xy[2 * i + 1]);
    std::array<double, 2> b = page_.to_page(xy[2 * i + 2], xy[2 * i + 3]);
    bool startMoved = false, endMoved = false;
    if (!clip(a, b, box, startMoved, endMoved)) {
      close();
      continue;
    }
    if (startMoved) close();
    if (!open) {
      fl_begin_line();
      fl_vertex(pixel(a[0]), pixel(a[1]));
      open = true;
    }
    fl_vertex(pixel(b[0]), pixel(b[1]));
    if (endMoved) close();
  }
  close();
  fl_line_style(0);
}

void FltkRenderer::segments(std::span<double const> xy, grafon::Color const& color) {
  const Box box{-kGuard, -kGuard, page_.width() + kGuard, page_.height() + kGuard};
  set_color(color);
  fl_line_style(FL_SOLID, 1);
  for (std::size_t i = 0; i + 3 < xy.size(); i += 4) {
    if (!finite(xy[i], xy[i + 1]) || !finite(xy[i + 2], xy[i + 3])) continue;
    std::array<double, 2> a = page_.to_page(xy[i], xy[i + 1]);
    std::array<double, 2> b = page_.to_page(xy[i + 2], xy[i + 3]);
    bool startMoved = false, endMoved = false;
    if (clip(a, b, box, startMoved, endMoved)) fl_line(pixel(a[0]), pixel(a[1]), pixel(b[0]), pixel(b[1]));
  }
  fl_line_style(0);
}

void FltkRenderer::polygon(std::span<double const> xy, grafon::Color const& edge, grafon::Color const& fill) {
  const std::size_t n = xy.size() / 2;
  if (n == 0) return;
  std::vector<std::array<double, 2>> points;
  for (std::size_t i = 0; i < n; ++i) {
    if (!finite(xy[2 * i], xy[2 * i + 1])) return;
    points.push_back(page_.to_page(xy[2 * i], xy[2 * i + 1]));
  }
  points = clip(std::move(points), Box{-kGuard, -kGuard, page_.width() + kGuard, page_.height() + kGuard});
  if (points.empty()) return;
  set_color(fill);
  fl_begin_complex_polygon();
  for (auto const& p : points) fl_vertex(pixel(p[0]), pixel(p[1]));
  fl_end_complex_polygon();
  set_color(edge);
  fl_line_style(FL_SOLID, 1);
  fl_begin_loop();
  for (auto const& p : points) fl_vertex(pixel(p[0]), pixel(p[1]));
  fl_end_loop();
  fl_line_style(0);
}

void FltkRenderer::marker(double x, double y, grafon::Color const& fill, grafon::Color const& edge) {
  if (!finite(x, y)) return;
  const std::array<double, 2> p = page_.to_page(x, y);
  if (!Box{-kGuard, -kGuard, page_.width() + kGuard, page_.height() + kGuard}.inside(p[0], p[1])) return;
  // Seven pixels across, centred on the point's pixel: radius 3.5.
  int const left = pixel(p[0]) - 3;
  int const top = pixel(p[1]) - 3;
  set_color(fill);
  fl_pie(left, top, 7, 7, 0.0, 360.0);
  set_color(edge);
  fl_line_style(FL_SOLID, 1);
  fl_arc(left, top, 7, 7, 0.0, 360.0);
  fl_line_style(0);
}

void FltkRenderer::text(double x, double y, std::string_view text, int size, int alignment,
                        grafon::Color const& color) {
  if (!finite(x, y) || text.empty()) return;
  const std::array<double, 2> p = page_.to_page(x, y);
  if (!Box{-kGuard, -kGuard, page_.width() + kGuard, page_.height() + kGuard}.inside(p[0], p[1])) return;
  fl_font(FL_HELVETICA, std::max(size, 1));
  int const n = static_cast<int>(std::min<std::size_t>(text.size(), std::numeric_limits<int>::max()));
  double const width = fl_width(text.data(), n);
  int const h = grafon::Align::horizontal(alignment);
  int const v = grafon::Align::vertical(alignment);
  double const left = h < 0 ? p[0] : h > 0 ? p[0] - width : p[0] - width / 2.0;
  // The baseline: below the anchor by the ascent when the text hangs from
  // it, on it when the text stands on it, else the font's box centred.
  double const ascent = fl_height() - fl_descent();
  double const baseline = v < 0 ? p[1] + ascent : v > 0 ? p[1] : p[1] + fl_height() / 2.0 - fl_descent();
  set_color(color);
  fl_draw(text.data(), n, pixel(left), pixel(baseline));
}
