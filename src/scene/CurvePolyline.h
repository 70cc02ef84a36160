// curvePolyline(space, points, write): the polyline of a curve, one vertex
// per point in the curve's order,
//     vertex k = write(its coordinates, k-th point),
// write filling the vertex's span (the space's dimension of coordinates,
// all 0 before) from the point.  The coordinates are written through one
// span of the new polyline, which no other handle shares: no per-vertex
// index check or copy-on-write test.
#pragma once

#include <cstddef>
#include <ranges>
#include <span>

#include "grafon/Space.h"
#include "scene/Handles.h"

namespace grafon {

template <std::ranges::sized_range Points, class Write>
Polyline curvePolyline(Space const& space, Points const& points, Write&& write) {
  Polyline polyline(space, std::ranges::size(points));
  std::span<double> const coords = polyline.coords();
  std::size_t const dimension = static_cast<std::size_t>(space.dimension());
  std::size_t at = 0;
  for (auto const& point : points) {
    write(coords.subspan(at, dimension), point);
    at += dimension;
  }
  return polyline;
}

}  // namespace grafon
