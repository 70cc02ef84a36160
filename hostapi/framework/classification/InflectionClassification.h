// InflectionClassification: the inflection locus of one family, classified
// point by point.
//
// A point of the unclassified curves has the state U in coordinates 0-1 and
// a curve parameter in coordinate 2 (kept).  An inflection point U of
// family k is the state on both sides of a shock of zero strength with the
// sonic speed sigma = lambda_k(U) (real part); makeClassification gives
// every point:
//   - shockSpeed = sigma;
//   - speeds 0-1 = the characteristic speeds lambda1(U), lambda2(U), speeds
//     2-3 and 4-5 = the viscous eigenvalues at U for sigma, the one of the
//     sonic family exactly 0 (ViscSigns::sonicViscousEigenvalues);
//   - viscSigns = the signs text of speeds 2-3, twice (U is both states);
//   - viscSignsType = the type of that text: it follows the sign of the
//     non-sonic viscous eigenvalue, and is Unknown where lambda_k(U) is
//     complex.
// The locus holds the inflection points of its family alone: a point's
// coordinate 2 is its direction angle over pi, phi / pi, and the point is an
// inflection point of the family whose speed is the eigenvalue of
// r = (cos phi, sin phi) there (familyOf); the runs of a curve's points of
// the locus' family are classified, the others left out.
// Components and change points are made as for every classification (the
// segment between two neighbours of different types bisected, the point
// at the change shared by both components and changePointList_); every
// point the bisection classifies is first brought back onto the locus by
// Newton steps in the state at its direction (onLocus; within the longest
// step of the curve), so change points lie on the locus.  Empty curves give no component.
//
// Defined in host/framework/classification/InflectionClassification.cpp.
#pragma once

#include <cstddef>
#include <list>

#include "framework/grid/Scales.h"
#include "framework/law/ConsLaw.h"
#include "framework/settings/Family.h"
#include "locus/Classification.h"

class InflectionClassification : public Classification<2, 3, ClassInflPoint<2>> {
 public:
  InflectionClassification(ConsLaw<2> const& law, Scales<2> const& scales, Family const& family);
  InflectionClassification(InflectionClassification const&) = default;
  ~InflectionClassification() override;

  void makeClassification(std::list<std::list<ConsPoint<3>>> const& unclassified) override;

  Family const& family() const { return family_; }

  // 0 (slow) or 1 (fast): the family whose speed at the state of coords is
  // the eigenvalue of the direction pi coords[2].
  std::size_t familyOf(VecMat::DVec<3> const& coords) const;
  // The inflection point of the direction pi coords[2] next to the state of
  // coords, when Newton's method settles within reach of it; else coords.
  VecMat::DVec<3> onLocus(VecMat::DVec<3> const& coords, double reach) const;

 private:
  ConsLaw<2> const& law_;
  Scales<2> const& scales_;
  Family const& family_;
};
