#include "locus/ShockPointMarkerSet.h"

#include <cstddef>

#include "scene/Handles.h"

namespace {

// Characters from..from+1 of the signs text, as many as there are; "????"
// when there are none.
std::string signsPart(std::string const& signs, std::size_t from) {
  std::string part = from < signs.size() ? signs.substr(from, 2) : std::string();
  return part.empty() ? ClassPoint<2>{}.viscSigns : part;
}

// One state of a shock point as a point of a marker set: left = true for
// the left state.
ClassPoint<2> statePoint(ClassShockPoint<2> const& point, bool left) {
  std::size_t const first = left ? 0 : 2;
  ClassPoint<2> p;
  p.coords = VecMat::DVec<2>(point.coords[first], point.coords[first + 1]);
  p.shockSpeed = point.shockSpeed;
  p.speeds[0] = point.speeds[first];
  p.speeds[1] = point.speeds[first + 1];
  p.viscSignsType = point.viscSignsType;
  p.viscSigns = signsPart(point.viscSigns, first);
  return p;
}

}  // namespace

ShockPointMarkerSet<2>::ShockPointMarkerSet(Scales<2> const& scales, int type, grafon::Color const& colour)
    : colour_(colour),
      left_(scales, type, grafon::Color::FOREGROUND),
      right_(scales, type, grafon::Color::FOREGROUND) {}

ShockPointMarkerSet<2>::~ShockPointMarkerSet() = default;

void ShockPointMarkerSet<2>::make() {
  left_.points().clear();
  right_.points().clear();
  for (ClassShockPoint<2> const& p : points_) {
    left_.points().push_back(statePoint(p, true));
    right_.points().push_back(statePoint(p, false));
  }
  left_.make();
  right_.make();
}

grafon::GeomObj ShockPointMarkerSet<2>::generalGeomObj(grafon::Space const& space) const {
  grafon::Scene scene(space);
  if (doPlotLeft()) left_.addMarkerGeometry(scene, space, colour_);
  if (doPlotRight()) right_.addMarkerGeometry(scene, space, colour_);
  return scene;
}
