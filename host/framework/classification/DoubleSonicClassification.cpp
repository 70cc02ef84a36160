#include "framework/classification/DoubleSonicClassification.h"

#include <vector>

#include "framework/classification/ClassifiedCurve.h"
#include "framework/classification/ShockPointClassifier.h"

DoubleSonicClassification::DoubleSonicClassification(ConsLaw<2> const& law, Scales<2> const& scales,
                                                     Family const& leftFamily, Family const& rightFamily,
                                                     Sense const& sense)
    : law_(law), scales_(scales), leftFamily_(leftFamily), rightFamily_(rightFamily), sense_(sense) {}

DoubleSonicClassification::~DoubleSonicClassification() = default;

void DoubleSonicClassification::makeClassification(std::list<std::list<ConsPoint<4>>> const& unclassified) {
  actual_leftFamily_ = leftFamily_;
  actual_rightFamily_ = rightFamily_;
  actual_sense_ = sense_;
  changePointList_.clear();
  plCurve_.clear();
  ShockPointClassifier const classify(law_, true);
  std::vector<ClassShockPoint<2>> sampled;
  for (std::list<ConsPoint<4>> const& curve : unclassified)
    classifyCurve(curve, classify, scales_, plCurve_, changePointList_, sampled);
}
