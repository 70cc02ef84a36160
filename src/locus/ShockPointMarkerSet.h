// ShockPointMarkerSet<2>: markers at both states of classified shock
// points, held as two marker sets of single states.
//
// make() splits every shock point, in order, into its left-state point
// (coordinates 0, 1; speeds 0, 1; signs characters 1-2) for the left set
// and its right-state point (coordinates 2, 3; speeds 2, 3; signs
// characters 3-4) for the right set; both keep the shock speed and the
// viscSignsType, their other speeds stay 0.  A signs text too short for a
// part gives what is there, and "????" when nothing is (so the part stays
// one written word).  Then the left set is made, then the right one.
//
// The geometry is one scene: the left set's markers when doPlotLeft(),
// then the right set's when doPlotRight() (the process-wide flags of
// ShockPointMarkerSides, set by the result that draws the set), all in this
// set's colour.  The inner sets are built with the same scales and marker
// type and the colour FOREGROUND, which their own geometry would use.
#pragma once

#include <list>
#include <string>

#include "concept/ClassPoint.h"
#include "concept/ClassShockPoint.h"
#include "framework/grid/Scales.h"
#include "framework/markers/ShockPointMarkerSides.h"
#include "grafon/Color.h"
#include "locus/MarkerSet.h"
#include "results/MultiSpaceResult.h"

template <std::size_t N>
class ShockPointMarkerSet;

template <>
class ShockPointMarkerSet<2> : public MultiSpaceResult, public ShockPointMarkerSides {
 public:
  ShockPointMarkerSet(Scales<2> const& scales, int type, grafon::Color const& colour);
  ShockPointMarkerSet(ShockPointMarkerSet const&) = default;
  ~ShockPointMarkerSet() override;

  void make() override;
  grafon::GeomObj generalGeomObj(grafon::Space const& space) const override;

  std::list<ClassShockPoint<2>>& points() { return points_; }
  std::list<ClassShockPoint<2>> const& points() const { return points_; }
  MarkerSet<2> const& leftSet() const { return left_; }
  MarkerSet<2> const& rightSet() const { return right_; }

 private:
  grafon::Color const& colour_;
  std::list<ClassShockPoint<2>> points_;
  MarkerSet<2> left_;
  MarkerSet<2> right_;
};
