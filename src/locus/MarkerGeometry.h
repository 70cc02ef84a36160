// Making a point marker and its scene geometry.
//
// makeMarker(type, scales, centre, speed): the marker of the given type at
// centre.  Its size is factor times the first scale vector of scales,
// component by component, and the type picks the outline and whether the
// marker is filled:
//
//   | type        | outline (PointForms<2>) | factor                | filled            |
//   |-------------|-------------------------|-----------------------|-------------------|
//   | 0           | makeSquarePlusCross     | 0.005625              | no                |
//   | 1           | makeSquare              | 0.005625              | Marker<2>::filled |
//   | 3           | makeCross               | 0.0063750000000000005 | no                |
//   | 4           | makeSquare              | 0.001875              | no                |
//   | 5           | makeSquare              | 0.010125              | no                |
//   | any other   | makeSquare              | 0.00375               | Marker<2>::filled |
//
// The marker keeps the speed and the colour FOREGROUND (the colour it is
// drawn in is given to markerGeometry).
//
// markerGeometry(marker, space, colour): w = the space is a wave manifold.
//   - Not filled, or w: a MultiPolyline of the space with one Polyline per
//     outline, vertex i at the outline's point i, and, when w, at the
//     height (coordinate 2) of the marker's speed; each polyline in colour.
//   - Filled, in any other space: a Polygon of the first outline, edge and
//     fill in colour.  A filled marker without an outline draws nothing (a
//     handle without an actual object).
//
// In a mapped wave-manifold space (a wave manifold neither left nor right,
// whose coordinates are those of whole shock points) the outline of a marker
// is drawn through the space's enrolled shock-point map, the same map that
// draws the curves there: the lift turns each outline point, with the
// marker's speed, into the shock point it stands for, and the map writes
// that point's coordinates in the space.  The four-argument form does this
// in mapped spaces and is the three-argument form everywhere else; a mapped
// space without an enrolled map raises the registry's std::logic_error.
// Coordinates past the space's dimension are not written.
#pragma once

#include <functional>

#include "concept/ClassShockPoint.h"
#include "framework/grid/Scales.h"
#include "framework/markers/Marker.h"
#include "grafon/Color.h"
#include "grafon/Space.h"
#include "numerics/vecmat/FixedVector.h"
#include "scene/GeomObj.h"

template <std::size_t N>
class ConsLaw;
template <>
class ConsLaw<2>;

// The shock point that stands for the point vertex of a marker drawn at the
// given speed.
using MarkerLift = std::function<ClassShockPoint<2>(VecMat::DVec<2> const& vertex, double speed)>;

Marker<2> makeMarker(int type, Scales<2> const& scales, VecMat::DVec<2> const& centre, double speed);

grafon::GeomObj markerGeometry(Marker<2> const& marker, grafon::Space const& space, grafon::Color const& colour);

grafon::GeomObj markerGeometry(Marker<2> const& marker, grafon::Space const& space, grafon::Color const& colour,
                               ConsLaw<2> const& law, MarkerLift const& lift);
