/*
 * Classifies curves of state pairs (UL, UR) on the double-sonic locus. Only the stretches where
 * both states are sonic for the shock between them, each in its chosen family, are kept.
 * makeClassification records the families and sense it ran with, cuts every curve into maximal
 * runs of such pairs, and hands each run to classifyCurve, which appends components to plCurve_
 * and change points to changePointList_.
 */
#include "framework/classification/DoubleSonicClassification.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "framework/classification/ClassifiedCurve.h"
#include "framework/classification/ShockPointClassifier.h"
#include "framework/classification/ViscSigns.h"

namespace {

// Family f is sonic at a state for sigma: its characteristic speed is the
// nearer of the two to sigma (both at a coincidence).
bool sonicIn(Spectrum<2> const& lambda, double sigma, Family f) {
  // Fast is index 1 and any other family index 0; with speeds {1, 3} and sigma 2.5, Fast is sonic
  // (0.5 <= 1.5) and the other family is not.
  std::size_t const k = f == Family::Fast ? 1 : 0;
  return std::abs(lambda[k].re - sigma) <= std::abs(lambda[1 - k].re - sigma);
}

}  // namespace

DoubleSonicClassification::DoubleSonicClassification(ConsLaw<2> const& law, Scales<2> const& scales,
                                                     Family const& leftFamily, Family const& rightFamily,
                                                     Sense const& sense)
    : law_(law), scales_(scales), leftFamily_(leftFamily), rightFamily_(rightFamily), sense_(sense) {}

DoubleSonicClassification::~DoubleSonicClassification() = default;

bool DoubleSonicClassification::ofTheFamilies(ConsPoint<4> const& pair) const {
  ViscSigns const signs(law_);
  VecMat::DVec<2> const UL{pair.coords_[0], pair.coords_[1]};
  VecMat::DVec<2> const UR{pair.coords_[2], pair.coords_[3]};
  ViscSigns::At const left = signs.at(UL, false);
  ViscSigns::At const right = signs.at(UR, false);
  // The speed comes from both states without an eigenvector request, so the sonic test sees the
  // same sigma for both sides.
  double const sigma = ViscSigns::shockSpeed(left, right);
  return sonicIn(ViscSigns::characteristicSpeeds(left), sigma, leftFamily_) &&
         sonicIn(ViscSigns::characteristicSpeeds(right), sigma, rightFamily_);
}

void DoubleSonicClassification::makeClassification(std::list<std::list<ConsPoint<4>>> const& unclassified) {
  actual_leftFamily_ = leftFamily_;
  actual_rightFamily_ = rightFamily_;
  actual_sense_ = sense_;
  SpareNodes<ClassShockPoint<2>> spare(plCurve_);
  // The spare pool is built over the previous plCurve_ and also takes changePointList_, so new
  // points go through it rather than straight into fresh lists.
  spare.take(changePointList_);
  ShockPointClassifier const classify(law_, true);
  auto classifyRun = [&](std::list<ConsPoint<4>>& run) {
    classifyCurve(run, classify, scales_, plCurve_, changePointList_, spare);
    // classifyCurve only reads the run, so the run is cleared here for the next stretch to start
    // empty.
    run.clear();
  };
  for (std::list<ConsPoint<4>> const& curve : unclassified) {
    std::list<ConsPoint<4>> run;
    for (ConsPoint<4> const& pair : curve) {
      // A pair that fails the test is dropped and ends the current run, so runs on either side of
      // it are classified separately and never joined into one component.
      if (ofTheFamilies(pair)) {
        run.push_back(pair);
      } else if (!run.empty()) {
        classifyRun(run);
      }
    }
    // A run that reaches the end of its curve would otherwise never be classified.
    if (!run.empty()) classifyRun(run);
  }
}
