/*
 * Builds point markers from a type and the plot scales, and turns a marker into scene geometry:
 * outline polylines, a filled polygon, or outlines passed through a shock-point map. kindOf picks
 * the outline maker, the size factor and whether filling is allowed, and makeMarker applies them.
 * Both markerGeometry forms share the outlines helper, which writes each vertex through a
 * placement function chosen per call.
 */
#include "locus/MarkerGeometry.h"

#include <tessik/Check.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

#include "framework/markers/PointForms.h"
#include "scene/Handles.h"
#include "space/SpaceType.h"

namespace {

using Outline = std::list<VecMat::DVec<2>>;

// The recipe for one marker type. When followsFilled is true, the Marker<2>::filled() setting
// decides filling; when it is false, the marker is never filled.
struct MarkerKind {
  PointForms<2>::Outlines (*outline)(VecMat::DVec<2> const&, VecMat::DVec<2> const&);
  double factor;
  bool followsFilled;
};

// Type 2 has no case of its own and falls to the default.
MarkerKind kindOf(int type) {
  switch (type) {
    case 0: return {&PointForms<2>::makeSquarePlusCross, 0.005625, false};
    case 1: return {&PointForms<2>::makeSquare, 0.005625, true};
    case 3: return {&PointForms<2>::makeCross, 0.0063750000000000005, false};
    case 4: return {&PointForms<2>::makeSquare, 0.001875, false};
    case 5: return {&PointForms<2>::makeSquare, 0.010125, false};
    default: return {&PointForms<2>::makeSquare, 0.00375, true};
  }
}

// Copies the leading coordinates into a vertex, as many as it has.
void writeVertex(std::span<double> vertex, std::span<double const> coordinates) {
  // Copying only up to the shorter span keeps a 3-coordinate image from overrunning a
  // 2-dimensional vertex and leaves any extra vertex coordinates unwritten.
  std::copy_n(coordinates.begin(), std::min(vertex.size(), coordinates.size()), vertex.begin());
}

// One polyline per outline, each vertex written by place(outline point, vertex).
template <class Place>
grafon::MultiPolyline outlines(Marker<2> const& marker, grafon::Space const& space, grafon::Color const& colour,
                               Place const& place) {
  grafon::MultiPolyline lines(space);
  for (Outline const& outline : marker.shape) {
    grafon::Polyline line(space, outline.size());
    std::size_t i = 0;
    for (VecMat::DVec<2> const& p : outline) place(p, line.vertex(i++));
    line.color() = colour;
    lines.add(line);
  }
  return lines;
}

}  // namespace

Marker<2> makeMarker(int type, Scales<2> const& scales, VecMat::DVec<2> const& centre, double speed) {
  TESSIK_CHECK(!scales.scales().empty(), "the plot scales hold a scale vector");
  MarkerKind const kind = kindOf(type);
  VecMat::DVec<2> const& scale = scales.scales().front();
  // The size is scaled per component: type 4 with the scale (200, 100) gives (0.375, 0.1875).
  VecMat::DVec<2> const size(kind.factor * scale[0], kind.factor * scale[1]);
  return Marker<2>{.scales = scales,
                   .shape = kind.outline(centre, size),
                   .speed = speed,
                   .color = grafon::Color::FOREGROUND,
                   .isFilled = kind.followsFilled && Marker<2>::filled()};
}

grafon::GeomObj markerGeometry(Marker<2> const& marker, grafon::Space const& space, grafon::Color const& colour) {
  bool const w = SpaceType::isWaveManifold(space.name());
  // A wave-manifold space always gets outlines, even for a filled marker, so that the speed can
  // set the height.
  if (!marker.isFilled || w) {
    return outlines(marker, space, colour, [&](VecMat::DVec<2> const& p, std::span<double> vertex) {
      std::array<double, 3> const xyz{p[0], p[1], marker.speed};
      writeVertex(vertex, std::span<double const>(xyz).first(w ? 3 : 2));
    });
  }
  // Returns an empty handle, which addMarkerGeometry skips through has_actual.
  if (marker.shape.empty()) return grafon::GeomObj();
  Outline const& first = marker.shape.front();
  grafon::Polygon polygon(space, first.size());
  std::size_t i = 0;
  for (VecMat::DVec<2> const& p : first) writeVertex(polygon.vertex(i++), p.data_);
  polygon.edge_color() = colour;
  polygon.fill_color() = colour;
  return polygon;
}

grafon::GeomObj markerGeometry(Marker<2> const& marker, grafon::Space const& space, grafon::Color const& colour,
                               ConsLaw<2> const& law, MarkerLift const& lift) {
  // A space that is not mapped ignores law and lift.
  if (!SpaceType::isMappedWaveManifold(space.name())) return markerGeometry(marker, space, colour);
  ShockPointMap const map = SpaceType::shockPointMap(space.name());
  return outlines(marker, space, colour, [&](VecMat::DVec<2> const& p, std::span<double> vertex) {
    // Zero-initialised, so any coordinate the map leaves unset is written as 0.
    std::array<double, 3> image{};
    map(lift(p, marker.speed), image, law);
    writeVertex(vertex, image);
  });
}
