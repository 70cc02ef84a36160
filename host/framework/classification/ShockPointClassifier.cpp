#include "framework/classification/ShockPointClassifier.h"

ClassShockPoint<2> ShockPointClassifier::operator()(VecMat::DVec<4> const& coords) const {
  ClassShockPoint<2> p;
  p.coords = coords;
  VecMat::DVec<2> const UL{coords[0], coords[1]};
  VecMat::DVec<2> const UR{coords[2], coords[3]};
  double const sigma = signs_.shockSpeed(UL, UR);
  p.shockSpeed = sigma;
  Spectrum<2> const lambdaL = signs_.characteristicSpeeds(UL);
  Spectrum<2> const lambdaR = signs_.characteristicSpeeds(UR);
  p.speeds[4] = lambdaL[0];
  p.speeds[5] = lambdaL[1];
  p.speeds[6] = lambdaR[0];
  p.speeds[7] = lambdaR[1];
  if (UL[0] == UR[0] && UL[1] == UR[1]) {
    p.viscSignsType = ViscSignsType::Trivial;
    p.viscSigns = "????";
    return p;
  }
  auto viscous = [&](VecMat::DVec<2> const& U) {
    return doubleSonic_ ? signs_.sonicViscousEigenvalues(U, sigma) : signs_.viscousEigenvalues(U, sigma);
  };
  Spectrum<2> const muL = viscous(UL);
  Spectrum<2> const muR = viscous(UR);
  p.speeds[0] = muL[0];
  p.speeds[1] = muL[1];
  p.speeds[2] = muR[0];
  p.speeds[3] = muR[1];
  p.viscSigns = ViscSigns::pairSigns(muL) + ViscSigns::pairSigns(muR);
  p.viscSignsType = ViscSigns::typeOfSigns(p.viscSigns);
  return p;
}
