/*
 * Projects space points to 2-D view coordinates through the canvas's map, and gives Renderer its
 * out-of-line destructor.
 */
#include <stdexcept>

#include "grafon/Map.h"
#include "grafon/Renderer.h"

namespace grafon {

Renderer::~Renderer() = default;

std::array<double, 2> Canvas::project(std::span<double const> point) const {
  // Without a map the first two coordinates pass through unchanged and missing ones become 0, so
  // the 1-D point (5) gives (5, 0).
  if (view_ == nullptr) return {point.size() > 0 ? point[0] : 0.0, point.size() > 1 ? point[1] : 0.0};
  if (static_cast<int>(point.size()) != view_->domain().dimension())
    throw std::domain_error("incompatible map dimension");
  // The map fills its whole range, and then only the first two outputs are kept; a 1-D range pads
  // y with 0.
  std::vector<double> out(static_cast<std::size_t>(view_->range().dimension()), 0.0);
  view_->apply(point, out);
  return {out.size() > 0 ? out[0] : 0.0, out.size() > 1 ? out[1] : 0.0};
}

std::vector<double> Canvas::project_all(std::span<double const> coords, std::size_t d) const {
  std::vector<double> xy;
  if (d == 0) return xy;
  // A trailing partial point is dropped: 7 numbers with d = 3 give two points.
  const std::size_t n = coords.size() / d;
  xy.reserve(2 * n);
  for (std::size_t i = 0; i < n; ++i) {
    auto const p = project(coords.subspan(i * d, d));
    xy.push_back(p[0]);
    xy.push_back(p[1]);
  }
  return xy;
}

}  // namespace grafon
