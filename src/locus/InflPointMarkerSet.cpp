/*
 * Turns classified inflection points into single-state points of an inner marker set, which makes
 * and draws the markers; make() must run before the geometry reflects points().
 */
#include "locus/InflPointMarkerSet.h"

InflPointMarkerSet<2>::InflPointMarkerSet(Scales<2> const& scales, int type, grafon::Color const& colour)
    : markers_(scales, type, colour) {}

InflPointMarkerSet<2>::~InflPointMarkerSet() = default;

void InflPointMarkerSet<2>::make() {
  // Cleared first so that repeated calls do not append duplicates.
  markers_.points().clear();
  for (ClassInflPoint<2> const& q : points_) {
    ClassPoint<2> p;
    p.coords = VecMat::DVec<2>(q.coords[0], q.coords[1]);
    p.shockSpeed = q.shockSpeed;
    p.speeds[0] = q.speeds[0];
    p.speeds[1] = q.speeds[1];
    p.viscSignsType = q.viscSignsType;
    markers_.points().push_back(p);
  }
  markers_.make();
}

grafon::GeomObj InflPointMarkerSet<2>::generalGeomObj(grafon::Space const& space) const {
  return markers_.generalGeomObj(space);
}
