/*
 * Every drawing call maps scene coordinates through PageTransform, cuts them to bounds(), and
 * floors them to pixels before calling FLTK. bounds() is the guarded page, narrowed by the
 * rectangle last given to clip(). Colours go through fltk_color against background_. Each call
 * sets its own line style and resets it with fl_line_style(0), so FLTK drawing done afterwards
 * starts from the default style.
 */
#include "gui/FltkRenderer.h"

#include <FL/fl_draw.H>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "grafon/Attribute.h"
#include "grafon/Clip.h"
#include "grafon/TextLayout.h"

namespace {

// Pixels beyond the page edges that are still drawn; anything farther is
// cut away before it becomes an integer coordinate.
constexpr double kGuard = 1024.0;

using Box = grafon::ClipRect;

// Points are checked before they are transformed, so NaN or infinite input never reaches clipping
// or integer conversion.
bool finite(double x, double y) { return std::isfinite(x) && std::isfinite(y); }

// floor rather than truncation: -0.5 lands in pixel -1, not 0, so the same rule holds on both
// sides of the origin.
int pixel(double v) { return static_cast<int>(std::floor(v)); }

// The SVG renderer's dash arrays in whole pixels, zero-terminated.
char const* dashes(int style) {
  // The arrays are static so that the returned pointers stay valid; FLTK reads each one up to its
  // terminating zero.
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
  // A NaN channel counts as 0; 0.5 becomes lround(127.5) = 128.
  float const c = std::clamp(std::isnan(channel) ? 0.0f : channel, 0.0f, 1.0f);
  return static_cast<std::uint8_t>(std::lround(c * 255.0f));
}

}  // namespace

Fl_Color FltkRenderer::fltk_color(grafon::Color const& color, grafon::Color const& background) {
  // A NaN alpha counts as opaque. Example: red 1 at alpha 0.25 over a black background gives
  // byte(0.25) = 64.
  float const a = std::clamp(std::isnan(color.alpha()) ? 1.0f : color.alpha(), 0.0f, 1.0f);
  auto mix = [a](float c, float b) { return byte(a * c + (1.0f - a) * b); };
  if (a >= 1.0f) return fl_rgb_color(byte(color.red()), byte(color.green()), byte(color.blue()));
  return fl_rgb_color(mix(color.red(), background.red()), mix(color.green(), background.green()),
                      mix(color.blue(), background.blue()));
}

void FltkRenderer::set_color(grafon::Color const& color) const { fl_color(fltk_color(color, background_)); }

void FltkRenderer::clear() const {
  // Blending the background with itself yields its own RGB whatever its alpha.
  fl_color(fltk_color(background_, background_));
  fl_rectf(0, 0, page_.width(), page_.height());
}

Box FltkRenderer::bounds() const {
  // For an 800 by 600 page, the guard box runs from -1024 to 1824 across and from -1024 to 1624
  // down.
  const Box guard{-kGuard, -kGuard, page_.width() + kGuard, page_.height() + kGuard};
  if (!clip_) return guard;
  auto const& c = *clip_;
  auto const a = page_.to_page(c[0], c[1]);
  auto const b = page_.to_page(c[2], c[3]);
  // Corners are ordered with min and max because the transform may flip an axis, and they are then
  // limited to the guard box.
  return {std::max(guard.x0, std::min(a[0], b[0])), std::max(guard.y0, std::min(a[1], b[1])),
          std::min(guard.x1, std::max(a[0], b[0])), std::min(guard.y1, std::max(a[1], b[1]))};
}

void FltkRenderer::begin(void const*, std::string_view) {}

void FltkRenderer::begin_group(std::string_view) {}

void FltkRenderer::end_group() {}

// The rectangle is kept in scene coordinates and mapped to the page each time bounds() runs.
void FltkRenderer::clip(std::optional<std::array<double, 4>> const& rect) { clip_ = rect; }

void FltkRenderer::end() {}

void FltkRenderer::erase(void const*) {}

void FltkRenderer::polyline(std::span<double const> xy, grafon::Color const& color, int line_style) {
  const Box box = bounds();
  set_color(color);
  char const* pattern = dashes(line_style);
  // nullptr selects solid; the cast only meets FLTK's non-const parameter.
  fl_line_style((pattern ? FL_DASH : FL_SOLID) | FL_JOIN_ROUND, 2, const_cast<char*>(pattern));
  bool open = false;
  auto close = [&open] {
    if (open) fl_end_line();
    open = false;
  };
  const std::size_t n = xy.size() / 2;
  // Segments are taken one at a time; a non-finite endpoint closes the open line, which splits the
  // polyline there.
  for (std::size_t i = 0; i + 1 < n; ++i) {
    if (!finite(xy[2 * i], xy[2 * i + 1]) || !finite(xy[2 * i + 2], xy[2 * i + 3])) {
      close();
      continue;
    }
    std::array<double, 2> a = page_.to_page(xy[2 * i], xy[2 * i + 1]);
    std::array<double, 2> b = page_.to_page(xy[2 * i + 2], xy[2 * i + 3]);
    bool startMoved = false, endMoved = false;
    if (!grafon::clipSegment(a, b, box, startMoved, endMoved)) {
      close();
      continue;
    }
    // A moved start means the segment re-enters the box, so a new line begins rather than joining
    // the previous vertex.
    if (startMoved) close();
    if (!open) {
      fl_begin_line();
      fl_vertex(pixel(a[0]), pixel(a[1]));
      open = true;
    }
    fl_vertex(pixel(b[0]), pixel(b[1]));
    // A moved end means the segment left the box, so the next segment must not connect to this
    // point.
    if (endMoved) close();
  }
  close();
  fl_line_style(0);
}

void FltkRenderer::segments(std::span<double const> xy, grafon::Color const& color) {
  const Box box = bounds();
  set_color(color);
  fl_line_style(FL_SOLID, 1);
  // Trailing values short of a full four-number pair are ignored.
  for (std::size_t i = 0; i + 3 < xy.size(); i += 4) {
    if (!finite(xy[i], xy[i + 1]) || !finite(xy[i + 2], xy[i + 3])) continue;
    std::array<double, 2> a = page_.to_page(xy[i], xy[i + 1]);
    std::array<double, 2> b = page_.to_page(xy[i + 2], xy[i + 3]);
    bool startMoved = false, endMoved = false;
    if (grafon::clipSegment(a, b, box, startMoved, endMoved))
      fl_line(pixel(a[0]), pixel(a[1]), pixel(b[0]), pixel(b[1]));
  }
  fl_line_style(0);
}

void FltkRenderer::polygon(std::span<double const> xy, grafon::Color const& edge, grafon::Color const& fill) {
  const std::size_t n = xy.size() / 2;
  if (n == 0) return;
  std::vector<std::array<double, 2>> points;
  for (std::size_t i = 0; i < n; ++i) {
    // One non-finite vertex drops the whole polygon.
    if (!finite(xy[2 * i], xy[2 * i + 1])) return;
    points.push_back(page_.to_page(xy[2 * i], xy[2 * i + 1]));
  }
  // Clipping can leave nothing, and then nothing is drawn.
  points = grafon::clipPolygon(std::move(points), bounds());
  if (points.empty()) return;
  set_color(fill);
  // The fill is drawn before the outline so that the edge stays visible on top.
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
  // Only the centre is tested, so a marker near the box edge can spill a few pixels past it.
  if (!bounds().inside(p[0], p[1])) return;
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
  if (!bounds().inside(p[0], p[1])) return;
  grafon::Align::Placement const placement = grafon::Align::placed(alignment);
  // Sizes below 1 are raised to 1.
  fl_font(FL_HELVETICA, std::max(size, 1));
  // The count is capped because FLTK takes an int length.
  int const n = static_cast<int>(std::min<std::size_t>(text.size(), std::numeric_limits<int>::max()));
  double const width = fl_width(text.data(), n);
  int const h = grafon::Align::horizontal(placement.code);
  int const v = grafon::Align::vertical(placement.code);
  double const x0 = p[0] + placement.dx;
  // Example: width 40 at x0 100 gives left 100 for start, 80 for middle and 60 for end.
  double const left = h < 0 ? x0 : h > 0 ? x0 - width : x0 - width / 2.0;
  // The baseline: below the anchor by the ascent when the text hangs from
  // it, on it when the text stands on it, else the font's box centred.
  double const ascent = fl_height() - fl_descent();
  double const y0 = p[1] + placement.dy;
  double const baseline = v < 0 ? y0 + ascent : v > 0 ? y0 : y0 + fl_height() / 2.0 - fl_descent();
  set_color(color);
  // fl_draw takes the baseline as its y, which is why the baseline is computed rather than the
  // top.
  fl_draw(text.data(), n, pixel(left), pixel(baseline));
}
