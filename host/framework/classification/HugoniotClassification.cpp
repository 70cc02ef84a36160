#include "framework/classification/HugoniotClassification.h"

#include <cmath>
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

  // A chord point is put back on the locus along its ray from U0: with
  // U - U0 = r (cos t, sin t) the locus is r = Q(t) / C(t) (the cubic of the
  // law's Hugoniot coefficients).  Where r is not finite or not within
  // (0, 2 |U - U0|], the point stays where it is.
  double h[7];
  law_.hugoniotCoefficients(U0, h[0], h[1], h[2], h[3], h[4], h[5], h[6]);
  auto onLocus = [&](VecMat::DVec<2> const& U) {
    double const du = U[0] - U0[0], dv = U[1] - U0[1];
    double const length = std::hypot(du, dv);
    if (!(length > 0.0)) return U;
    double const c = du / length, s = dv / length;
    double const C = h[3] * s * s * s + h[4] * c * s * s + h[5] * c * c * s + h[6] * c * c * c;
    double const Q = h[0] * s * s + h[1] * c * s + h[2] * c * c;
    double const r = Q / C;
    if (!std::isfinite(r) || !(r > 0.0 && r <= 2.0 * length)) return U;
    return VecMat::DVec<2>{U0[0] + r * c, U0[1] + r * s};
  };

  std::vector<ClassPoint<2>> sampled;
  for (std::list<ConsPoint<2>> const& curve : unclassified) {
    classifyCurve(curve, classify, scales_, plCurve_, changePointList_, sampled, onLocus);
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
