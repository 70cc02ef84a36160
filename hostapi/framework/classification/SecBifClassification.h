// SecBifClassification: the secondary-bifurcation (and transitional
// boundary) lines, classified point by point.
//
// A point of the unclassified lines is a state pair (UL, UR), coordinates
// 0-1 the left state and 2-3 the right one.  makeClassification gives
// every point (coordinates kept):
//   - shockSpeed = sigma of the shock from UL to UR (ViscSigns.h);
//   - speeds 0-1 and 2-3 = the viscous eigenvalues at UL and at UR, speeds
//     4-5 and 6-7 = the characteristic speeds lambda1, lambda2 at UL and UR;
//   - viscSigns = the signs text of speeds 0-1, then of speeds 2-3;
//   - viscSignsType = the type of that signs text.
// Components and change points are made as for every classification:
// where the type changes between neighbours the segment of pairs is
// bisected, and the point at the change ends one component and starts the
// next, the same value in both and in changePointList_.  Empty lines give
// no component.  The sense setting is copied into actual_sense_.
//
// Defined in host/framework/classification/SecBifClassification.cpp.
#pragma once

#include <list>

#include "framework/grid/Scales.h"
#include "framework/law/ConsLaw.h"
#include "framework/settings/Sense.h"
#include "locus/Classification.h"

class SecBifClassification : public Classification<2, 4, ClassShockPoint<2>> {
 public:
  SecBifClassification(ConsLaw<2> const& law, Scales<2> const& scales, Sense const& sense);
  SecBifClassification(SecBifClassification const&) = default;
  ~SecBifClassification() override;

  void makeClassification(std::list<std::list<ConsPoint<4>>> const& unclassified) override;

  // The sense of the last classification.
  Sense const& sense() const { return actual_sense_; }

  Sense actual_sense_ = Sense::Unset;

 private:
  ConsLaw<2> const& law_;
  Scales<2> const& scales_;
  Sense const& sense_;
};
