/*
 * Traces the Bogdanov-Takens locus of the Quad law as curves of states with their speeds. make()
 * first drops laws whose coefficients overflow. When the Jacobian's parts pass near the apex, it
 * takes the lines of the degenerate viscous-trace conic through makeLines(), or falls back to the
 * grid form of the base class. Otherwise it samples the closed-form point of each direction phi
 * over [-pi/2, pi/2] with AngleSampling. The constructor's pointers are read on every path and are
 * not owned, so the law, scales and grid values must outlive the locus.
 */
#include "loci/QuadBogdanovTakens.h"

#include <array>
#include <cmath>
#include <iostream>
#include <list>
#include <numbers>

#include "loci/AngleSampling.h"
#include "loci/CoincidenceConic.h"
#include "loci/Conic.h"

QuadBogdanovTakens::QuadBogdanovTakens(QuadConsLaw const& law, Scales<2> const& scales,
                                       ConsLawGridValues<2>& gridValues, Sense const& sense,
                                       CurveAttributes const& attributes, Projection const& projection,
                                       Interval const& interval, ParallelMode const& mode)
    : BogdanovTakens<2>(law, scales, gridValues, sense, attributes, projection, interval, mode),
      quadLaw_(&law),
      hoopyDoopy_(&law.hoopyDoopy()),
      quadScales_(&scales),
      box_(&gridValues.grid()) {}

QuadBogdanovTakens::~QuadBogdanovTakens() = default;

namespace {

// Evaluates a form in the doubled angle, f0 + f1 chi + f2 psi, with chi = cos 2phi and psi = sin
// 2phi.
double linear(std::array<double, 3> const& f, double chi, double psi) { return f[0] + f[1] * chi + f[2] * psi; }
// The l1 size of a form, passed to the sampler as the scale of the matching denominator.
double scaleOf(std::array<double, 3> const& f) { return std::fabs(f[0]) + std::fabs(f[1]) + std::fabs(f[2]); }

}  // namespace

namespace {

// t = tr(B^-1 DF(U)) and b = tr B^-1: the speed of a Bogdanov-Takens point
// is t / b, and the locus is the conic b^2 det DF - b t tr DF + t^2 = 0.
struct ViscousTrace {
  double t, b, trace, det;
};

// p holds the ten flux coefficients followed by B's entries in the order b00, b01, b10, b11. t
// uses B^-1 = adj(B) / det B, so a singular B makes t and b infinite or NaN.
ViscousTrace viscousTrace(double const* p, double u, double v) {
  double const j00 = p[0] * u + p[1] * v + p[3], j01 = p[1] * u + p[2] * v + p[4];
  double const j10 = p[5] * u + p[6] * v + p[8], j11 = p[6] * u + p[7] * v + p[9];
  double const b00 = p[10], b01 = p[11], b10 = p[12], b11 = p[13];
  double const detB = b00 * b11 - b01 * b10;
  return {(b11 * j00 - b01 * j10 - b10 * j01 + b00 * j11) / detB, (b00 + b11) / detB, j00 + j11,
          j00 * j11 - j01 * j10};
}

}  // namespace

bool QuadBogdanovTakens::makeLines(SpareNodes<ClassPoint<2>>& spare) {
  double const* p = quadLaw_->params().data();
  // b does not depend on the state, so it is tested once. With det B = 0 it is infinite (when b00
  // + b11 is nonzero) or NaN (when it is zero). Either case, like b = 0, returns false, since the
  // speed t / b needs a finite nonzero b.
  if (!(std::fabs(viscousTrace(p, 0.0, 0.0).b) > 0.0) || !std::isfinite(viscousTrace(p, 0.0, 0.0).b)) return false;
  // b is constant, t and tr DF are affine and det DF is quadratic in (u, v), so the sampled
  // expression is a quadratic that a conic can fit.
  Conic const conic = Conic::fromSamples([&](double u, double v) {
    ViscousTrace const x = viscousTrace(p, u, v);
    return x.b * x.b * x.det - x.b * x.t * x.trace + x.t * x.t;
  });
  // A conic that is not a pair of lines returns false, and make() then builds the grid form.
  if (!conic.degenerate()) return false;
  anglesampling::Box const box(box_->lower(), box_->upper(), quadScales_->n());
  for (std::array<double, 3> const& line : conic.lines()) {
    std::array<double, 2> from{}, to{};
    // A line that misses the box adds no curve.
    if (!box.clipLine(line, from, to)) continue;
    std::list<ClassPoint<2>> curve;
    for (double t : box.halfSteps(std::hypot(to[0] - from[0], to[1] - from[1]))) {
      ClassPoint<2>& q = spare.append(curve, ClassPoint<2>());
      q.coords = VecMat::DVec<2>{from[0] + t * (to[0] - from[0]), from[1] + t * (to[1] - from[1])};
      ViscousTrace const x = viscousTrace(p, q.coords[0], q.coords[1]);
      q.shockSpeed = x.t / x.b;
    }
    if (!curve.empty()) plCurve().push_back(std::move(curve));
  }
  return true;
}

void QuadBogdanovTakens::make() {
  SpareNodes<ClassPoint<2>> spare(plCurve());
  HoopyDoopy const& hd = *hoopyDoopy_;
  HoopyDoopy::Coefficients const& k = hd.coefficients();
  if (!k.finite()) {
    std::cerr << "WARNING: QuadBogdanovTakens::make(): the flux coefficients are too large to sample the "
                 "Bogdanov-Takens locus; it is left empty\n";
    plCurve().emplace_back();
    return;
  }
  if (CoincidenceConic(k).nearApex(box_->lower(), box_->upper())) {
    // The closed form is 0/0 here, so the conic's lines are used, or the grid form when
    // makeLines() fails.
    if (!makeLines(spare)) BogdanovTakens<2>::make();
    return;
  }
  unsigned long const n = quadScales_->n();
  // N = 0 gives one empty curve and also keeps the division in h from being by zero.
  if (n == 0) {
    plCurve().emplace_back();
    return;
  }
  auto const evaluate = [&](double phi) {
    double const c = std::cos(phi), s = std::sin(phi);
    // By the double-angle identities, phi and phi + pi give the same chi and psi, so a half-turn
    // of directions covers every point.
    double const chi = c * c - s * s, psi = 2 * s * c;
    std::array<double, 2> const x = hd.rationalPoint(chi, psi);
    double const kappa = hd.btKappa(chi, psi);
    std::array<double, 2> const u = hd.shiftedPoint(chi, psi, x[0], x[1], kappa);
    double const den = linear(k.coincidence, chi, psi);
    anglesampling::AngleSample p;
    p.u = u[0];
    p.v = u[1];
    p.speed = hd.speed(chi, psi, x[0], x[1]) + kappa * linear(k.doubleSonic, chi, psi);
    // The coincidence form and kappa's denominator; the point goes to infinity where either of
    // them vanishes.
    p.den = {den, linear(k.m, chi, psi) * den -
                      linear(k.eB, chi, psi) * (k.coincidence[2] * chi - k.coincidence[1] * psi)};
    return p;
  };
  double const denScale = scaleOf(k.coincidence);
  // kappa's denominator is the coincidence form times m, less e_B times a form in chi and psi, so
  // its scale multiplies those sizes.
  double const kappaScale = denScale * (scaleOf(k.m) + scaleOf(k.eB));
  anglesampling::Sampler const sampler(evaluate, {denScale, kappaScale},
                                       anglesampling::Box(box_->lower(), box_->upper(), n));
  // Example: N = 100 gives h = pi / 200, so the span pi takes 200 steps, or 201 samples where
  // nothing is refined.
  double const h = std::numbers::pi / (2.0 * static_cast<double>(n));
  std::list<anglesampling::Curve> pieces;
  sampler.sampleGap(-std::numbers::pi / 2, std::numbers::pi / 2, h, true, true, pieces);
  // Each sample becomes a state with its speed, reusing spare's nodes.
  anglesampling::appendCurves(pieces, plCurve(), spare, [](anglesampling::AngleSample const& q) {
    ClassPoint<2> p;
    p.coords = VecMat::DVec<2>{q.u, q.v};
    p.shockSpeed = q.speed;
    return p;
  });
}
