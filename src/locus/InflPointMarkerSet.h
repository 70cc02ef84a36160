// InflPointMarkerSet<2>: markers at classified inflection points, through
// one marker set of single states.
//
// make() turns every inflection point, in order, into a point of the inner
// set (coordinates 0, 1; speeds 0, 1; shock speed and viscSignsType kept;
// signs text "????") and makes the inner set.  The geometry is the inner
// set's, drawn in the colour this set was built with.  The scales and the
// colour are referred to, as by MarkerSet<2>.
#pragma once

#include <list>

#include "concept/ClassInflPoint.h"
#include "framework/grid/Scales.h"
#include "grafon/Color.h"
#include "locus/MarkerSet.h"
#include "results/MultiSpaceResult.h"

template <std::size_t N>
class InflPointMarkerSet;

template <>
class InflPointMarkerSet<2> : public MultiSpaceResult {
 public:
  InflPointMarkerSet(Scales<2> const& scales, int type, grafon::Color const& colour);
  InflPointMarkerSet(InflPointMarkerSet const&) = default;
  ~InflPointMarkerSet() override;

  void make() override;
  grafon::GeomObj generalGeomObj(grafon::Space const& space) const override;

  std::list<ClassInflPoint<2>>& points() { return points_; }
  std::list<ClassInflPoint<2>> const& points() const { return points_; }
  MarkerSet<2> const& markerSet() const { return markers_; }

 private:
  std::list<ClassInflPoint<2>> points_;
  MarkerSet<2> markers_;
};
