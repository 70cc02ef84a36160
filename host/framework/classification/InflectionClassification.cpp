#include "framework/classification/InflectionClassification.h"

#include <cmath>
#include <vector>

#include "framework/classification/ClassifiedCurve.h"
#include "framework/classification/ViscSigns.h"

InflectionClassification::InflectionClassification(ConsLaw<2> const& law, Scales<2> const& scales,
                                                   Family const& family)
    : law_(law), scales_(scales), family_(family) {}

InflectionClassification::~InflectionClassification() = default;

void InflectionClassification::makeClassification(std::list<std::list<ConsPoint<3>>> const& unclassified) {
  changePointList_.clear();
  plCurve_.clear();
  ViscSigns const signs(law_);
  std::size_t const k = family_ == Family::Fast ? 1 : 0;
  auto classify = [&](VecMat::DVec<3> const& coords) {
    ClassInflPoint<2> p;
    p.coords = coords;
    VecMat::DVec<2> const U{coords[0], coords[1]};
    Spectrum<2> const lambda = signs.characteristicSpeeds(U);
    p.speeds[0] = lambda[0];
    p.speeds[1] = lambda[1];
    p.shockSpeed = lambda[k].re;
    if (lambda[k].im != 0.0 || std::isnan(lambda[k].re)) return p;  // Unknown, "????"
    Spectrum<2> const mu = signs.sonicViscousEigenvalues(U, p.shockSpeed);
    for (std::size_t side = 0; side < 2; ++side) {
      p.speeds[2 + 2 * side] = mu[0];
      p.speeds[3 + 2 * side] = mu[1];
    }
    std::string const pair = ViscSigns::pairSigns(mu);
    p.viscSigns = pair + pair;
    p.viscSignsType = ViscSigns::typeOfSigns(p.viscSigns);
    return p;
  };
  std::vector<ClassInflPoint<2>> sampled;
  for (std::list<ConsPoint<3>> const& curve : unclassified)
    classifyCurve(curve, classify, scales_, plCurve_, changePointList_, sampled);
}
