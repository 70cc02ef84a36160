// CorrespondenceResult<C, P>: for the host's current point, the nearest
// point of a locus of shock points on one side (left states, coordinates
// 0, 1, or right states, 2, 3), the shock wave of the nearest sampled point
// handed to the host, and the states on the other side that correspond.
//
// Segment distance from the target to the segment A B on one side, with
// d = target - A, v = B - A, l = d . v, h = v . v: for l h <= 0 the end A
// (t = 0, d . d); for l h >= h^2 the end B (t = 1); otherwise
// Q = A + (l/h) v.  Squared distances are returned.  The curve search
// (closestPointOnPLCurve) keeps the first of equal segments, and the search
// of both sides takes the right side only when strictly nearer.
//
// make(): nothing but valid = false when no component has a segment.
// Otherwise the side by the projection (0 left, 1 right, other both), the
// record from the sampled point at the nearest segment's start, or at its
// end when t > 0.5 (states in the order of the sense, its speed, type,
// eigenvalues 0-1 at the left and 2-3 at the right state, the signs text of
// each pair: singleSign of the first real part and "." for a complex pair,
// else singleSign of both real parts), valid; the record is copied to the
// host's, the host result is made, and every segment whose squared distance
// is at most D * 1.000002 (D the nearest one's, which therefore always
// counts) gives the other-side state interpolated at its parameter.  The
// nearest segment is chosen by nearer(), the same order as the squared
// distances but exact where those round alike.
// Distances are computed in long double when a coordinate reaches 2^500, so
// far targets do not overflow them; a segment whose distance is NaN is skipped, and when no
// segment is left make() writes
//     WARNING: CorrespondenceResult::make(): no closest point was found
// and ends as when nothing was found (not ok, record not valid, the host's
// record and result untouched).
// store(): the host's current state and speed from the record, only when it
// is valid.  Geometry: the chosen point (CYAN, label "L"/"R" at alignment 8
// with the attributes bit 0x8) and the correspondents (MAGENTA, the other
// label at alignment 7), on the sides a wave manifold shows (both
// elsewhere); a handle with no object when nothing was found.
#pragma once

#include <array>
#include <cstddef>
#include <iostream>
#include <list>
#include <string>
#include <vector>

#include "concept/ClassShockPoint.h"
#include "framework/classification/SingleSign.h"
#include "framework/grid/Scales.h"
#include "framework/law/ConsLaw.h"
#include "framework/settings/CurveAttributes.h"
#include "framework/settings/Projection.h"
#include "framework/settings/Sense.h"
#include "framework/state/CurrentStateSpeed.h"
#include "framework/state/ShockWaveRecord.h"
#include "locus/Correspondence.h"
#include "results/Makeable.h"
#include "results/MultiSpaceResult.h"

using ShockCurves = std::list<std::list<ClassShockPoint<2>>>;

// The nearest segment of a search: found is false when no segment has a
// distance that can be compared (the curves have no segment, or every
// distance is NaN).  With wide the squared distance was computed in long
// double.
struct PLCurveHit {
  ShockCurves::value_type::const_iterator segment;
  double t = 0;
  long double squaredDistance = 1.7976931348623157e308;
  bool found = false;
  bool wide = false;
  std::array<long double, 2> foot{};  // the nearest point
};

// Coordinates of magnitude below this are compared in double; from it on in
// long double, whose range holds the square of any double, so that no
// squared distance overflows (needsWideArithmetic).
inline constexpr double wideLimit = 0x1p+500;

// The squared distance from target to the segment from a to b on one side
// (first coordinate 0 or 2), with the parameter of the nearest point.
double segmentSquaredDistance(ClassShockPoint<2> const& a, ClassShockPoint<2> const& b, VecMat::DVec<2> const& target,
                              std::size_t first, double& t);
// Some finite coordinate of the curves or the target reaches wideLimit.
bool needsWideArithmetic(ShockCurves const& curves, VecMat::DVec<2> const& target);
// candidate is strictly nearer the target than best (both of one search):
// |T - best|^2 - |T - Q|^2 = (Q - best) . (2T - best - Q) > 0, which keeps
// the difference of distances that round alike for far targets.  A hit not
// found is never nearer; any found hit is nearer than one not found.
bool nearer(PLCurveHit const& candidate, PLCurveHit const& best, VecMat::DVec<2> const& target);
PLCurveHit closestPointOnPLCurve(ShockCurves const& curves, VecMat::DVec<2> const& target, std::size_t first);
PLCurveHit closestPointOnPLCurveLeft(ShockCurves const& curves, VecMat::DVec<2> const& target);
PLCurveHit closestPointOnPLCurveRight(ShockCurves const& curves, VecMat::DVec<2> const& target);
// Left first; right only when strictly nearer.  left says which side won.
PLCurveHit closestPointOnPLCurveBoth(ShockCurves const& curves, VecMat::DVec<2> const& target, bool& left);

template <class C, class P>
class CorrespondenceResult : public MultiSpaceResult {
 public:
  CorrespondenceResult(ConsLaw<2> const& law, Scales<2> const& scales, C const& correspondence, Sense const& sense,
                       Projection const& projection, CurveAttributes const& attributes, VecMat::DVec<2>& point,
                       ShockWaveRecord& hostRecord, Makeable& hostResult)
      : law_(law),
        scales_(scales),
        correspondence_(correspondence),
        sense_(sense),
        projection_(projection),
        attributes_(attributes),
        point_(point),
        hostRecord_(hostRecord),
        hostResult_(hostResult) {}

  void make() override;
  void store(bool flag) override;
  grafon::GeomObj generalGeomObj(grafon::Space const& space) const override;

  bool ok() const { return ok_; }
  bool leftSide() const { return leftSide_; }
  ShockWaveRecord const& shockWave() const { return shockWave_; }
  std::vector<VecMat::DVec<2>> const& correspondents() const { return correspondents_; }

  static std::string signsOf(std::array<Eigenvalue, 2> const& pair) {
    std::string s(1, singleSign(pair[0].re));
    s += pair[0].im != 0 ? '.' : singleSign(pair[1].re);
    return s;
  }

 private:
  ConsLaw<2> const& law_;
  Scales<2> const& scales_;
  C const& correspondence_;
  void const* alternativeSource_ = nullptr;
  Sense const& sense_;
  Projection const& projection_;
  CurveAttributes const& attributes_;
  VecMat::DVec<2>& point_;
  ShockWaveRecord& hostRecord_;
  Makeable& hostResult_;
  bool ok_ = false;
  ShockWaveRecord shockWave_;
  std::vector<VecMat::DVec<2>> correspondents_;
  bool leftSide_ = true;
};

extern template class CorrespondenceResult<Correspondence<2, ClassShockPoint<2>>, ClassShockPoint<2>>;
