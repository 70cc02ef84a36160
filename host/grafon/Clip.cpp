/*
 * Clips segments, polylines and polygons to a closed rectangle and clamps every cut point into it.
 * clipPolyline passes each segment through clipSegment and uses its moved-end flags to break the
 * output into runs. clipPolygon cuts the whole polygon against one side at a time.
 */
#include "grafon/Clip.h"

#include <algorithm>
#include <cmath>

namespace grafon {

namespace {

// Non-finite vertices such as NaN or infinity break a polyline instead of reaching the clip
// arithmetic.
bool finite(double x, double y) { return std::isfinite(x) && std::isfinite(y); }

// The point snapped into the rectangle, against the rounding of a cut.
std::array<double, 2> snapped(std::array<double, 2> p, ClipRect const& rect) {
  return {std::clamp(p[0], rect.x0, rect.x1), std::clamp(p[1], rect.y0, rect.y1)};
}

}  // namespace

bool clipSegment(std::array<double, 2>& a, std::array<double, 2>& b, ClipRect const& rect, bool& startMoved,
                 bool& endMoved) {
  double const dx = b[0] - a[0];
  double const dy = b[1] - a[1];
  double t0 = 0.0, t1 = 1.0;
  // Index k pairs the left, right, bottom and top sides; the point at parameter t is inside side k
  // when t * p[k] <= q[k].
  double const p[4] = {-dx, dx, -dy, dy};
  double const q[4] = {a[0] - rect.x0, rect.x1 - a[0], a[1] - rect.y0, rect.y1 - a[1]};
  for (int k = 0; k < 4; ++k) {
    // A segment parallel to this side lies wholly outside when its start is outside; otherwise
    // this side sets no bound.
    if (p[k] == 0.0) {
      if (q[k] < 0.0) return false;
      continue;
    }
    double const t = q[k] / p[k];
    // A negative p means the segment enters through the side, which raises t0; a positive p means
    // it leaves, which lowers t1. Example: a = (-1,0), b = (1,0) and x0 = 0 give t = -1 / -2 = 0.5
    // as t0.
    if (p[k] < 0.0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
  }
  if (t0 > t1) return false;
  // clipPolyline uses these flags to decide where a run must break.
  startMoved = t0 > 0.0;
  endMoved = t1 < 1.0;
  // Both cut points are computed from this copy of the original start, so neither assignment can
  // feed the other.
  const std::array<double, 2> start = a;
  if (endMoved) b = snapped({start[0] + t1 * dx, start[1] + t1 * dy}, rect);
  if (startMoved) a = snapped({start[0] + t0 * dx, start[1] + t0 * dy}, rect);
  return true;
}

std::vector<std::vector<double>> clipPolyline(std::span<double const> xy, ClipRect const& rect) {
  std::vector<std::vector<double>> runs;
  std::vector<double> run;
  auto close = [&] {
    if (run.size() >= 4) runs.push_back(run);
    run.clear();
  };
  std::size_t const n = xy.size() / 2;
  // A single inside point is returned as a one-vertex run; every other run needs at least two
  // vertices, which is 4 numbers.
  if (n == 1 && finite(xy[0], xy[1]) && rect.inside(xy[0], xy[1])) return {{xy[0], xy[1]}};
  for (std::size_t i = 0; i + 1 < n; ++i) {
    if (!finite(xy[2 * i], xy[2 * i + 1]) || !finite(xy[2 * i + 2], xy[2 * i + 3])) {
      close();
      continue;
    }
    std::array<double, 2> a{xy[2 * i], xy[2 * i + 1]};
    std::array<double, 2> b{xy[2 * i + 2], xy[2 * i + 3]};
    bool startMoved = false, endMoved = false;
    if (!clipSegment(a, b, rect, startMoved, endMoved)) {
      close();
      continue;
    }
    // Entering through a side starts a new run and leaving through one ends the current run, so a
    // line that leaves and comes back gives separate runs.
    if (startMoved) close();
    // The start vertex is added only when a run begins, because later segments share it as the
    // previous segment's end.
    if (run.empty()) run.insert(run.end(), {a[0], a[1]});
    run.insert(run.end(), {b[0], b[1]});
    if (endMoved) close();
  }
  close();
  return runs;
}

std::vector<std::array<double, 2>> clipPolygon(std::vector<std::array<double, 2>> polygon, ClipRect const& rect) {
  // Side k keeps the points with inside(k, point); cross(k, a, b) is where
  // the edge from a to b meets the side's line.
  auto inside = [&rect](int k, std::array<double, 2> const& v) {
    switch (k) {
      case 0: return v[0] >= rect.x0;
      case 1: return v[0] <= rect.x1;
      case 2: return v[1] >= rect.y0;
      default: return v[1] <= rect.y1;
    }
  };
  auto cross = [&rect](int k, std::array<double, 2> const& a, std::array<double, 2> const& b) {
    const double edge = k == 0 ? rect.x0 : k == 1 ? rect.x1 : k == 2 ? rect.y0 : rect.y1;
    const int c = k < 2 ? 0 : 1;
    // This is only called when a and b lie on opposite sides of the line, so b[c] - a[c] is not
    // zero.
    const double t = (edge - a[c]) / (b[c] - a[c]);
    std::array<double, 2> v{a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])};
    // The cut coordinate is set exactly to the side, which removes its rounding error.
    v[c] = edge;
    return snapped(v, rect);
  };
  for (int k = 0; k < 4 && !polygon.empty(); ++k) {
    std::vector<std::array<double, 2>> kept;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
      std::array<double, 2> const& a = polygon[i];
      // This is the edge from vertex i to the next one, wrapping from the last vertex back to the
      // first.
      std::array<double, 2> const& b = polygon[(i + 1) % polygon.size()];
      bool const ia = inside(k, a), ib = inside(k, b);
      // Each inside vertex is kept, and an edge that crosses the side adds its crossing point.
      if (ia) kept.push_back(a);
      if (ia != ib) kept.push_back(cross(k, a, b));
    }
    polygon = std::move(kept);
  }
  return polygon;
}

}  // namespace grafon
