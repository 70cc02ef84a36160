// ShockPointClassifier: the classified point of a state pair (UL, UR),
// coordinates 0-1 the left state and 2-3 the right one (ViscSigns.h):
//   - shockSpeed = sigma of the shock from UL to UR;
//   - speeds 0-1 and 2-3 = the viscous eigenvalues at UL and at UR (for a
//     pair known to be sonic at both states, the sonic ones exactly 0),
//     speeds 4-5 and 6-7 = the characteristic speeds at UL and at UR;
//   - viscSigns = the signs text of speeds 0-1, then of speeds 2-3, and
//     viscSignsType its type; UL = UR gives Trivial with the signs "????".
// Each state's law values are read once (ViscSigns::at).
#pragma once

#include "concept/ClassShockPoint.h"
#include "framework/classification/ViscSigns.h"
#include "framework/law/ConsLaw.h"
#include "numerics/vecmat/FixedVector.h"

class ShockPointClassifier {
 public:
  ShockPointClassifier(ConsLaw<2> const& law, bool doubleSonic) : signs_(law), doubleSonic_(doubleSonic) {}

  ClassShockPoint<2> operator()(VecMat::DVec<4> const& coords) const;

 private:
  ViscSigns signs_;
  bool doubleSonic_;
};
