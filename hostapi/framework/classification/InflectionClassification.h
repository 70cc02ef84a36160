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
// Components and change points are made as for every classification (the
// segment between two neighbours of different types bisected, the point
// at the change shared by both components and changePointList_).  Empty
// curves give no component.
//
// Defined in host/framework/classification/InflectionClassification.cpp.
#pragma once

#include <list>

#include "locus/Classification.h"
#include "framework/law/ConsLaw.h"
#include "framework/settings/Family.h"
#include "framework/grid/Scales.h"

class InflectionClassification : public Classification<2, 3, ClassInflPoint<2>> {
 public:
  InflectionClassification(ConsLaw<2> const& law, Scales<2> const& scales, Family const& family);
  InflectionClassification(InflectionClassification const&) = default;
  ~InflectionClassification() override;

  void makeClassification(std::list<std::list<ConsPoint<3>>> const& unclassified) override;

  Family const& family() const { return family_; }

 private:
  ConsLaw<2> const& law_;
  Scales<2> const& scales_;
  Family const& family_;
};
