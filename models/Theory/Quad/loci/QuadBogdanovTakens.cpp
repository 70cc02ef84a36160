#include "loci/QuadBogdanovTakens.h"

#include <array>
#include <cmath>
#include <numbers>

#include "loci/AngleSampling.h"
#include "loci/CoincidenceConic.h"

QuadBogdanovTakens::QuadBogdanovTakens(QuadConsLaw const& law, Scales<2> const& scales,
                                       ConsLawGridValues<2>& gridValues, Sense const& sense,
                                       CurveAttributes const& attributes, Projection const& projection,
                                       Interval const& interval, ParallelMode const& mode)
    : BogdanovTakens<2>(law, scales, gridValues, sense, attributes, projection, interval, mode),
      hoopyDoopy_(&law.hoopyDoopy()),
      quadScales_(&scales),
      box_(&gridValues.grid()) {}

QuadBogdanovTakens::~QuadBogdanovTakens() = default;

namespace {

double linear(std::array<double, 3> const& f, double chi, double psi) { return f[0] + f[1] * chi + f[2] * psi; }
double scaleOf(std::array<double, 3> const& f) { return std::fabs(f[0]) + std::fabs(f[1]) + std::fabs(f[2]); }

}  // namespace

void QuadBogdanovTakens::make() {
  SpareNodes<ClassPoint<2>> spare(plCurve());
  HoopyDoopy const& hd = *hoopyDoopy_;
  HoopyDoopy::Coefficients const& k = hd.coefficients();
  if (CoincidenceConic(k).nearApex(box_->lower(), box_->upper())) {
    BogdanovTakens<2>::make();
    return;
  }
  unsigned long const n = quadScales_->n();
  if (n == 0) {
    plCurve().emplace_back();
    return;
  }
  auto const evaluate = [&](double phi) {
    double const c = std::cos(phi), s = std::sin(phi);
    double const chi = c * c - s * s, psi = 2 * s * c;
    std::array<double, 2> const x = hd.rationalPoint(chi, psi);
    double const kappa = hd.btKappa(chi, psi);
    std::array<double, 2> const u = hd.shiftedPoint(chi, psi, x[0], x[1], kappa);
    double const den = linear(k.coincidence, chi, psi);
    anglesampling::AngleSample p;
    p.u = u[0];
    p.v = u[1];
    p.speed = hd.speed(chi, psi, x[0], x[1]) + kappa * linear(k.doubleSonic, chi, psi);
    p.den = {den, linear(k.m, chi, psi) * den -
                      linear(k.eB, chi, psi) * (k.coincidence[2] * chi - k.coincidence[1] * psi)};
    return p;
  };
  double const denScale = scaleOf(k.coincidence);
  double const kappaScale = denScale * (scaleOf(k.m) + scaleOf(k.eB));
  anglesampling::Sampler const sampler(evaluate, {denScale, kappaScale},
                                       anglesampling::Box(box_->lower(), box_->upper(), n));
  double const h = std::numbers::pi / (2.0 * static_cast<double>(n));
  std::list<anglesampling::Curve> pieces;
  sampler.sampleGap(-std::numbers::pi / 2, std::numbers::pi / 2, h, true, true, pieces);
  anglesampling::appendCurves(pieces, plCurve(), spare, [](anglesampling::AngleSample const& q) {
    ClassPoint<2> p;
    p.coords = VecMat::DVec<2>{q.u, q.v};
    p.shockSpeed = q.speed;
    return p;
  });
}
