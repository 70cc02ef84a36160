#include "loci/QuadBogdanovTakens.h"

#include <array>
#include <cmath>
#include <numbers>

QuadBogdanovTakens::QuadBogdanovTakens(QuadConsLaw const& law, Scales<2> const& scales,
                                       ConsLawGridValues<2>& gridValues, Sense const& sense,
                                       CurveAttributes const& attributes, Projection const& projection,
                                       Interval const& interval, ParallelMode const& mode)
    : BogdanovTakens<2>(law, scales, gridValues, sense, attributes, projection, interval, mode),
      hoopyDoopy_(&law.hoopyDoopy()),
      quadScales_(&scales) {}

QuadBogdanovTakens::~QuadBogdanovTakens() = default;

void QuadBogdanovTakens::make() {
  plCurve().clear();
  HoopyDoopy const& hd = *hoopyDoopy_;
  HoopyDoopy::Coefficients const& k = hd.coefficients();
  auto const linear = [](std::array<double, 3> const& f, double chi, double psi) {
    return f[0] + f[1] * chi + f[2] * psi;
  };
  double const denScale =
      std::fabs(k.coincidence[0]) + std::fabs(k.coincidence[1]) + std::fabs(k.coincidence[2]);

  std::list<ClassPoint<2>> curve;
  unsigned long const n = quadScales_->n();
  if (n > 0) {
    double const h = std::numbers::pi / (2.0 * static_cast<double>(n));
    for (unsigned long i = 0; i <= 2 * n; ++i) {
      double const phi = static_cast<double>(i) * h - std::numbers::pi / 2;
      double const c = std::cos(phi), s = std::sin(phi);
      double const chi = c * c - s * s, psi = 2 * s * c;
      if (std::fabs(linear(k.coincidence, chi, psi)) <= singularRatio * denScale) continue;
      std::array<double, 2> const x = hd.rationalPoint(chi, psi);
      double const sigma0 = hd.speed(chi, psi, x[0], x[1]);
      double const kappa = hd.btKappa(chi, psi);
      std::array<double, 2> const u = hd.shiftedPoint(chi, psi, x[0], x[1], kappa);
      double const sigma = sigma0 + kappa * linear(k.doubleSonic, chi, psi);
      if (!std::isfinite(u[0]) || !std::isfinite(u[1]) || !std::isfinite(sigma)) continue;
      ClassPoint<2> p;
      p.coords = VecMat::DVec<2>{u[0], u[1]};
      p.shockSpeed = sigma;
      curve.push_back(p);
    }
  }
  plCurve().push_back(std::move(curve));
}
