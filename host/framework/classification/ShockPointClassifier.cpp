/*
 * Turns a pair (UL, UR) into a classified shock point. The law is read once per state, the speed
 * and characteristic speeds come from those values, and then come the viscous eigenvalues, their
 * signs text and its type.
 */
#include "framework/classification/ShockPointClassifier.h"

ClassShockPoint<2> ShockPointClassifier::operator()(VecMat::DVec<4> const& coords) const {
  ClassShockPoint<2> p;
  p.coords = coords;
  VecMat::DVec<2> const UL{coords[0], coords[1]};
  VecMat::DVec<2> const UR{coords[2], coords[3]};
  ViscSigns::At const left = signs_.at(UL);
  ViscSigns::At const right = signs_.at(UR);
  double const sigma = ViscSigns::shockSpeed(left, right);
  p.shockSpeed = sigma;
  Spectrum<2> const lambdaL = ViscSigns::characteristicSpeeds(left);
  Spectrum<2> const lambdaR = ViscSigns::characteristicSpeeds(right);
  p.speeds[4] = lambdaL[0];
  p.speeds[5] = lambdaL[1];
  p.speeds[6] = lambdaR[0];
  p.speeds[7] = lambdaR[1];
  // Equal states are not a shock: the characteristic speeds are filled, but speeds 0-3 stay as
  // constructed.
  if (UL[0] == UR[0] && UL[1] == UR[1]) {
    p.viscSignsType = ViscSignsType::Trivial;
    p.viscSigns = "????";
    return p;
  }
  // doubleSonic_ forces one root to exactly 0 at both states. Otherwise viscousEigenvalues does
  // that only where the state is sonic to rounding.
  auto viscous = [&](ViscSigns::At const& at) {
    return doubleSonic_ ? ViscSigns::sonicViscousEigenvalues(at, sigma) : ViscSigns::viscousEigenvalues(at, sigma);
  };
  Spectrum<2> const muL = viscous(left);
  Spectrum<2> const muR = viscous(right);
  p.speeds[0] = muL[0];
  p.speeds[1] = muL[1];
  p.speeds[2] = muR[0];
  p.speeds[3] = muR[1];
  p.viscSigns = ViscSigns::pairSigns(muL);
  p.viscSigns += ViscSigns::pairSigns(muR);
  p.viscSignsType = ViscSigns::typeOfSigns(p.viscSigns);
  return p;
}
