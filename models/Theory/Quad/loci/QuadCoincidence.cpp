#include "loci/QuadCoincidence.h"

#include <array>
#include <cmath>
#include <iostream>
#include <numbers>

#include "tessik/Debug.h"

QuadCoincidence::QuadCoincidence(QuadConsLaw const& law, Scales<2> const& scales, ConsLawGridValues<2>& gridValues,
                                 CurveAttributes const& attributes, Projection const& projection,
                                 Interval const& interval, ParallelMode const& mode)
    : Coincidence<2>(law, scales, gridValues, attributes, projection, interval, mode),
      hoopyDoopy_(&law.hoopyDoopy()),
      quadScales_(&scales) {}

QuadCoincidence::~QuadCoincidence() = default;

void QuadCoincidence::make() {
  plCurve().clear();
  isolatedPoints().clear();
  angles_.clear();
  HoopyDoopy const& hd = *hoopyDoopy_;
  HoopyDoopy::Coefficients const& k = hd.coefficients();

  VecMat::DVec<2> const& scale = quadScales_->scales().front();
  double const length = std::hypot(scale.data_[0], scale.data_[1]);
  if (0.1 * length > std::fabs(k.Delta)) {
    ClassPoint<2> apex;
    apex.shockSpeed = hd.speedCoefficients(1.0, 0.0)[2];
    isolatedPoints().push_back(apex);
    makeDrawableCurves();
    return;
  }

  hd.addCoincidenceAngles(angles_);
  HoopyDoopy::sortAngles(angles_);
  double const h = 0.1 * std::numbers::pi / static_cast<double>(quadScales_->n());
  bool const trace = Debug::debugging("HoopyDoopy");
  for (auto curr = angles_.begin(), next = std::next(curr); next != angles_.end(); ++curr, ++next) {
    if (trace) std::cerr << "loop: curr->phi, next->phi = " << curr->phi() << " " << next->phi() << "\n";
    double const n = std::floor((next->phi() - curr->phi()) / h);
    std::list<ClassPoint<2>> curve;
    for (double i = 1; i < n; ++i) {
      double const phi = curr->phi() + i * h;
      double const c = std::cos(phi), s = std::sin(phi);
      double const chi = c * c - s * s, psi = 2 * s * c;
      std::array<double, 2> const x = hd.rationalPoint(chi, psi);
      double const sigma = hd.speed(chi, psi, x[0], x[1]);
      if (trace) std::cerr << "phi, c, s, u_e, v_e = " << phi << " " << c << " " << s << " " << x[0] << " " << x[1] << "\n";
      if (!std::isfinite(x[0]) || !std::isfinite(x[1]) || !std::isfinite(sigma)) continue;
      ClassPoint<2> p;
      p.coords = VecMat::DVec<2>{x[0], x[1]};
      p.shockSpeed = sigma;
      curve.push_back(p);
    }
    plCurve().push_back(std::move(curve));
  }
  makeDrawableCurves();
}
