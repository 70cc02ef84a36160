#include "framework/classification/HugoniotClassification.h"

#include <vector>

#include <tessik/label.h>

#include "framework/classification/ClassifiedCurve.h"
#include "framework/classification/ViscSigns.h"

HugoniotClassification<2>::HugoniotClassification(ConsLaw<2> const& law, Scales<2> const& scales,
                                                  Grid<2> const& grid, VecMat::DVec<2> const& refState,
                                                  Sense const& sense, Projection const& projection)
    : law_(law),
      scales_(scales),
      grid_(grid),
      refState_(refState),
      sense_(sense),
      projection_(projection),
      eigenvalues_(law) {}

HugoniotClassification<2>::~HugoniotClassification() = default;

std::string const& HugoniotClassification<2>::search_string() const {
  static std::string const text = "Hugoniot Classification";
  return text;
}

void HugoniotClassification<2>::insert(std::ostream& os) const {
  os << search_string() << "\n";
  Classification::insert(os);
}

void HugoniotClassification<2>::extract(std::istream& is) {
  componentblock::expectAhead(is, search_string() + "\n");
  Classification::extract(is);
}

void HugoniotClassification<2>::makeClassification(std::list<std::list<ConsPoint<2>>> const& unclassified) {
  actual_refState_ = refState_;
  actual_sense_ = sense_;
  changePointList_.clear();
  plCurve_.clear();

  ViscSigns const signs(law_);
  VecMat::DVec<2> const U0 = actual_refState_;
  Spectrum<2> lambda0{};
  eigenvalues_.get_eigenvalues(U0, lambda0);
  for (std::size_t k = 0; k < 2; ++k) {
    labelPoints_[k] = ClassPoint<2>{};
    labelPoints_[k].coords = U0;
    labelPoints_[k].shockSpeed = lambda0[k].re;
  }
  bool const backward = actual_sense_ == Sense::Backward;

  auto classify = [&](VecMat::DVec<2> const& U) {
    ClassPoint<2> p;
    p.coords = U;
    p.shockSpeed = signs.shockSpeed(U0, U);
    Spectrum<2> lambda{};
    eigenvalues_.get_eigenvalues(U, lambda);
    p.speeds = {lambda0[0], lambda0[1], lambda[0], lambda[1]};
    if (U[0] == U0[0] && U[1] == U0[1]) {
      p.viscSignsType = ViscSignsType::Trivial;
      p.viscSigns = "????";
      return p;
    }
    std::string const atU0 = ViscSigns::pairSigns(signs.viscousEigenvalues(U0, p.shockSpeed));
    std::string const atU = ViscSigns::pairSigns(signs.viscousEigenvalues(U, p.shockSpeed));
    p.viscSigns = atU0 + atU;
    p.viscSignsType = ViscSigns::typeOfSigns(backward ? atU + atU0 : atU0 + atU);
    return p;
  };

  std::vector<ClassPoint<2>> sampled;
  for (std::list<ConsPoint<2>> const& curve : unclassified) {
    classifyCurve(curve, classify, scales_, plCurve_, changePointList_, sampled);
    // Sonic points: local extrema of the shock speed.
    for (std::size_t i = 1; i + 1 < sampled.size(); ++i) {
      ClassPoint<2> const& before = sampled[i - 1];
      ClassPoint<2> const& at = sampled[i];
      ClassPoint<2> const& after = sampled[i + 1];
      if (before.viscSignsType == ViscSignsType::Trivial || at.viscSignsType == ViscSignsType::Trivial ||
          after.viscSignsType == ViscSignsType::Trivial)
        continue;
      if ((at.shockSpeed - before.shockSpeed) * (after.shockSpeed - at.shockSpeed) < 0.0) {
        ClassPoint<2> special = at;
        special.viscSignsType = backward ? ViscSignsType::LeftSonic : ViscSignsType::RightSonic;
        changePointList_.push_back(special);
      }
    }
  }
}
