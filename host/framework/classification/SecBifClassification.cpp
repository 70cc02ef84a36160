/*
 * Classifies curves of state pairs, four coordinates with the left state first, by their viscous
 * signs. Each curve passes through classifyCurve into plCurve_ and changePointList_, using a
 * classifier built without the double-sonic eigenvalues.
 */
#include "framework/classification/SecBifClassification.h"

#include <vector>

#include "framework/classification/ClassifiedCurve.h"
#include "framework/classification/ShockPointClassifier.h"

SecBifClassification::SecBifClassification(ConsLaw<2> const& law, Scales<2> const& scales, Sense const& sense)
    : law_(law), scales_(scales), sense_(sense) {}

SecBifClassification::~SecBifClassification() = default;

void SecBifClassification::makeClassification(std::list<std::list<ConsPoint<4>>> const& unclassified) {
  // The sense is copied when a classification is made, so later changes to the referenced sense do
  // not show through sense().
  actual_sense_ = sense_;
  SpareNodes<ClassShockPoint<2>> spare(plCurve_);
  spare.take(changePointList_);
  ShockPointClassifier const classify(law_, false);
  for (std::list<ConsPoint<4>> const& curve : unclassified)
    classifyCurve(curve, classify, scales_, plCurve_, changePointList_, spare);
}
