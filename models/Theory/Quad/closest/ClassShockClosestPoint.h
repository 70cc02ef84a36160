// ClassShockClosestPoint<C>: the closest point of the classified shock
// points of a classification of type C (the transitional boundary lines),
// found in the left or right states by the current sense and projection
// (ClassShockInterpolatable), with a CORAL cross marker (type 3) at both
// states of the interpolated shock point.
//
// make(): the sense and projection into the interpolatable, the search,
// then the marker at the solution.  When nothing is found,
//     WARNING: no closest point was found[; target curve is empty]
// goes to standard error and, without the newline, to the "Info" notifier.
// store(true) of a found point: the current state := the point, the current
// speed := its shock speed; of a failed search: the current state and speed
// stay as they were (a clicked point is no result) and the markers are
// emptied.
// store(false) does nothing, and no table entry is ever made.
// Geometry: the markers, on the sides of the space (waveManSide) in a wave
// manifold, by the side rule on the current sense and projection elsewhere.
// A copy searches with its own interpolatable.
#pragma once

#include <list>
#include <string>

#include "closest/ClassShockInterpolatable.h"
#include "closest/ClosestPoint.h"
#include "concept/ClassShockPoint.h"
#include "framework/grid/Scales.h"
#include "framework/settings/Projection.h"
#include "framework/settings/Sense.h"
#include "locus/ShockPointMarkerSet.h"
#include "results/MultiSpaceResult.h"

template <class C>
class ClassShockClosestPoint : public ClassShockInterpolatableOwner,
                               public ClosestPoint<ClassShockPoint<2>, 2, MultiSpaceResult> {
 public:
  using Base = ClosestPoint<ClassShockPoint<2>, 2, MultiSpaceResult>;

  ClassShockClosestPoint(std::string name, Curves const* curves, Scales<2> const& scales, Vec const& guess,
                         Vec& result, Sense const& sense, Projection const& projection);
  ClassShockClosestPoint(ClassShockClosestPoint const& other);
  ~ClassShockClosestPoint() override;

  void make() override;
  void store(bool flag) override;
  grafon::GeomObj generalGeomObj(grafon::Space const& space) const override;

  // The interpolated shock point of the last search (a default point
  // before any).
  ClassShockPoint<2> solution() const;
  ShockPointMarkerSet<2> const& markers() const { return markers_; }

 private:
  Sense const& sense_;
  Projection const& projection_;
  Scales<2> const& scales_;
  ShockPointMarkerSet<2> markers_;
};

class SecBifClassification;
extern template class ClassShockClosestPoint<SecBifClassification>;
