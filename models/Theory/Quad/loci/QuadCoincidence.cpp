/*
 * Builds the coincidence locus of the Quad law as one of three things: an isolated point, the
 * lines of a degenerate conic, or closed-form curves traced gap by gap between angles. make()
 * clears the isolated points and the angle list before choosing, so a repeated call starts fresh.
 * It calls makeDrawableCurves() on every path once the locus is set. makeClosedForm() fills
 * angles_, which angles() exposes, and the stored pointers are not owned.
 */
#include "loci/QuadCoincidence.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iostream>
#include <numbers>

#include <tessik/Debug.h>
#include "loci/AngleSampling.h"

QuadCoincidence::QuadCoincidence(QuadConsLaw const& law, Scales<2> const& scales, ConsLawGridValues<2>& gridValues,
                                 CurveAttributes const& attributes, Projection const& projection,
                                 Interval const& interval, ParallelMode const& mode)
    : Coincidence<2>(law, scales, gridValues, attributes, projection, interval, mode),
      hoopyDoopy_(&law.hoopyDoopy()),
      quadScales_(&scales),
      box_(&gridValues.grid()) {}

QuadCoincidence::~QuadCoincidence() = default;

namespace {

// Turns a sampled angle point into a state that carries the sample's speed.
ClassPoint<2> stateWithSpeed(anglesampling::AngleSample const& q) {
  ClassPoint<2> p;
  p.coords = VecMat::DVec<2>{q.u, q.v};
  p.shockSpeed = q.speed;
  return p;
}

// A state on the conic gets the half trace, tr DF / 2, as its speed.
ClassPoint<2> coincidencePoint(CoincidenceConic const& conic, VecMat::DVec<2> const& u) {
  ClassPoint<2> p;
  p.coords = u;
  p.shockSpeed = conic.halfTrace(u[0], u[1]);
  return p;
}

}  // namespace

void QuadCoincidence::make() {
  SpareNodes<ClassPoint<2>> spare(plCurve());
  isolatedPoints().clear();
  angles_.clear();
  HoopyDoopy::Coefficients const& k = hoopyDoopy_->coefficients();
  // Overflowing coefficients leave the locus empty but still drawable.
  if (!k.finite()) {
    std::cerr << "WARNING: QuadCoincidence::make(): the flux coefficients are too large to sample the coincidence "
                 "locus; it is left empty\n";
    makeDrawableCurves();
    return;
  }
  CoincidenceConic const conic(k);
  bool const throughApex = conic.nearApex(box_->lower(), box_->upper());

  // A definite conic is an ellipse or a point. It collapses to one isolated point when it is too
  // small to draw or when the plane passes through the apex.
  if (conic.definite() && (isResolvedAsOrigin(conic) || throughApex)) {
    VecMat::DVec<2> const at = isResolvedAsOrigin(conic) ? VecMat::DVec<2>{0.0, 0.0} : conic.centre();
    isolatedPoints().push_back(coincidencePoint(conic, at));
    makeDrawableCurves();
    return;
  }
  if (throughApex) {
    makeLines(conic, spare);
    makeDrawableCurves();
    return;
  }
  makeClosedForm(spare);
  makeDrawableCurves();
}

bool QuadCoincidence::isResolvedAsOrigin(CoincidenceConic const& conic) const {
  VecMat::DVec<2> const& scale = quadScales_->scales().front();
  // Example: a first scale vector (3, 4) has length 5, so the resolution is 0.5. |Delta| must then
  // be below 0.5, and the centre's distance plus the semi-major axis must be at most the smallest
  // of 0.5 and both cell sides.
  double const resolution = 0.1 * std::hypot(scale.data_[0], scale.data_[1]);
  // The negated test also returns false for a NaN Delta.
  if (!(resolution > std::fabs(hoopyDoopy_->coefficients().Delta))) return false;
  VecMat::DVec<2> const cell = box_->spacing();
  VecMat::DVec<2> const c = conic.centre();
  return std::hypot(c[0], c[1]) + conic.semiMajor() <= std::min({resolution, cell[0], cell[1]});
}

void QuadCoincidence::makeLines(CoincidenceConic const& conic, SpareNodes<ClassPoint<2>>& spare) {
  anglesampling::Box const box(box_->lower(), box_->upper(), quadScales_->n());
  for (std::array<double, 3> const& line : conic.lines()) {
    std::array<double, 2> from{}, to{};
    // A line that misses the box adds no curve.
    if (!box.clipLine(line, from, to)) continue;
    std::list<ClassPoint<2>> curve;
    for (double t : box.halfSteps(std::hypot(to[0] - from[0], to[1] - from[1]))) {
      VecMat::DVec<2> const u{from[0] + t * (to[0] - from[0]), from[1] + t * (to[1] - from[1])};
      spare.append(curve, coincidencePoint(conic, u));
    }
    if (!curve.empty()) plCurve().push_back(std::move(curve));
  }
}

void QuadCoincidence::makeClosedForm(SpareNodes<ClassPoint<2>>& spare) {
  HoopyDoopy const& hd = *hoopyDoopy_;
  std::array<double, 3> const& den = hd.coefficients().coincidence;
  hd.addCoincidenceAngles(angles_);
  HoopyDoopy::sortAngles(angles_);
  // Example: N = 50 gives h = pi / 500.
  double const h = 0.1 * std::numbers::pi / static_cast<double>(quadScales_->n());
  bool const trace = Debug::debugging("HoopyDoopy");
  auto const evaluate = [&](double phi) {
    double const c = std::cos(phi), s = std::sin(phi);
    double const chi = c * c - s * s, psi = 2 * s * c;
    std::array<double, 2> const x = hd.rationalPoint(chi, psi);
    if (trace)
      std::cerr << "phi, c, s, u_e, v_e = " << phi << " " << c << " " << s << " " << x[0] << " " << x[1] << "\n";
    anglesampling::AngleSample p;
    p.u = x[0];
    p.v = x[1];
    p.speed = hd.speed(chi, psi, x[0], x[1]);
    // The second denominator is fixed at 1, so only the coincidence form marks points at infinity.
    p.den = {den[0] + den[1] * chi + den[2] * psi, 1.0};
    return p;
  };
  double const denScale = std::fabs(den[0]) + std::fabs(den[1]) + std::fabs(den[2]);
  anglesampling::Sampler const sampler(evaluate, {denScale, 1.0},
                                       anglesampling::Box(box_->lower(), box_->upper(), quadScales_->n()));
  // Each gap between consecutive sorted angles is sampled on its own, with both ends kept. Curves
  // therefore end at the coincidence angles, where the point is at infinity.
  for (auto curr = angles_.begin(), next = std::next(curr); next != angles_.end(); ++curr, ++next) {
    if (trace) std::cerr << "loop: curr->phi, next->phi = " << curr->phi() << " " << next->phi() << "\n";
    std::list<anglesampling::Curve> pieces;
    sampler.sampleGap(curr->phi(), next->phi(), h, true, true, pieces);
    anglesampling::appendCurves(pieces, plCurve(), spare, stateWithSpeed);
  }
}
