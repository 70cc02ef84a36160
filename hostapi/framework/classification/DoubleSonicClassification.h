// DoubleSonicClassification: the double-sonic lines between a left and a
// right family, classified point by point.
//
// A point of the unclassified lines is a state pair (UL, UR) whose shock
// speed equals a characteristic speed at UL and one at UR.  The
// classification keeps the pairs of its families: those whose shock speed is
// the left family's characteristic speed at UL and the right family's at UR
// (the family whose speed is the nearer to the shock speed; at a
// coincidence both).  A run of neighbouring samples of the families makes a
// curve of its own; the samples between runs are left out.
// makeClassification classifies every pair kept as the
// secondary-bifurcation classification does (SecBifClassification.h), but
// knows the sonic eigenvalues: at each state the viscous eigenvalue nearer
// zero is exactly 0 (ViscSigns::sonicViscousEigenvalues), so the signs
// texts read "0+", "0-", "+0", ..., and the type follows the other
// eigenvalue at each state.  The families and the sense setting are copied
// into the actual_ members.
//
// Defined in host/framework/classification/DoubleSonicClassification.cpp.
#pragma once

#include <list>

#include "framework/grid/Scales.h"
#include "framework/law/ConsLaw.h"
#include "framework/settings/Family.h"
#include "framework/settings/Sense.h"
#include "locus/Classification.h"

class DoubleSonicClassification : public Classification<2, 4, ClassShockPoint<2>> {
 public:
  DoubleSonicClassification(ConsLaw<2> const& law, Scales<2> const& scales, Family const& leftFamily,
                            Family const& rightFamily, Sense const& sense);
  DoubleSonicClassification(DoubleSonicClassification const&) = default;
  ~DoubleSonicClassification() override;

  void makeClassification(std::list<std::list<ConsPoint<4>>> const& unclassified) override;
  // The pair's shock is sonic in the left family at UL and the right at UR.
  bool ofTheFamilies(ConsPoint<4> const& pair) const;

  // The sense of the last classification.
  Sense const& sense() const { return actual_sense_; }

  Family actual_leftFamily_ = Family::Slow;
  Family actual_rightFamily_ = Family::Slow;
  Sense actual_sense_ = Sense::Unset;

 private:
  ConsLaw<2> const& law_;
  Scales<2> const& scales_;
  Family const& leftFamily_;
  Family const& rightFamily_;
  Sense const& sense_;
};
