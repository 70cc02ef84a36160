/*
 * For the ten flux parameters and a box of states, builds for each direction phi two affine
 * conditions E and G, each read as a line f0 x + f1 y + f2 = 0 in box coordinates where the box
 * maps to [-1, 1]^2. It finds the directions where the two lines are parallel as 3-vectors, or
 * where both nearly vanish. The constructor scans scanAngles directions over [0, pi) and stores
 * maxE_ and maxG_, which normalise every later measure, together with the scan of normalised cross
 * products and two flags. lineAngles and everywhereAngles hand a scan to minima, which refines
 * each discrete local minimum by golden-section search.
 */
#include "loci/InflectionSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using Row = std::array<double, 3>;

Row cross(Row const& a, Row const& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double norm(Row const& a) { return std::hypot(a[0], a[1], a[2]); }

}  // namespace

InflectionSystem::InflectionSystem(double const* flux, VecMat::DVec<2> const& lower, VecMat::DVec<2> const& upper)
    : p_{}, mid_{}, half_{} {
  // flux must point to at least ten values: two components of five coefficients each.
  std::copy(flux, flux + 10, p_.begin());
  for (std::size_t i = 0; i < 2; ++i) {
    mid_[i] = 0.5 * (lower[i] + upper[i]);
    half_[i] = 0.5 * (upper[i] - lower[i]);
  }
  scan_.resize(scanAngles);
  std::vector<Conditions> conditions(scanAngles);
  for (int i = 0; i < scanAngles; ++i) {
    Conditions const c = at(std::numbers::pi * i / scanAngles);
    // Rescaled to the box here, so the maxima below are measured in box coordinates.
    conditions[i] = {inBox(c.E), inBox(c.G)};
    maxE_ = std::max(maxE_, norm(conditions[i].E));
    maxG_ = std::max(maxG_, norm(conditions[i].G));
  }
  // Since |E x G| <= |E||G| <= maxE_ maxG_ at each scanned angle, the stored scan values lie in
  // [0, 1].
  double const scale = maxE_ * maxG_;
  bool pointFree = true, allParallel = true;
  for (int i = 0; i < scanAngles; ++i) {
    Row const x = cross(conditions[i].E, conditions[i].G);
    scan_[i] = scale > 0.0 ? norm(x) / scale : 0.0;
    // x[2] = E0 G1 - E1 G0 is the determinant of the u and v parts. Being small at every scanned
    // angle means the two lines never cross at a single point.
    if (!(std::fabs(x[2]) <= parallelTolerance * scale)) pointFree = false;
    if (!(scan_[i] <= parallelTolerance)) allParallel = false;
  }
  pointFree_ = pointFree;
  allParallel_ = allParallel;
}

InflectionSystem::Conditions InflectionSystem::at(double phi) const {
  double const c = std::cos(phi), s = std::sin(phi);
  double const a1 = p_[0], b1 = p_[1], c1 = p_[2], d1 = p_[3], e1 = p_[4];
  double const a2 = p_[5], b2 = p_[6], c2 = p_[7], d2 = p_[8], e2 = p_[9];
  // DF = u Du + v Dv + D0, each row by row.
  std::array<std::array<double, 4>, 3> const D = {{{a1, b1, a2, b2}, {b1, c1, b2, c2}, {d1, e1, d2, e2}}};
  // q0 and q1 are the quadratic parts of the two flux components evaluated at r = (c, s).
  double const q0 = a1 * c * c + 2 * b1 * c * s + c1 * s * s;
  double const q1 = a2 * c * c + 2 * b2 * c * s + c2 * s * s;
  Conditions out{};
  for (std::size_t k = 0; k < 3; ++k) {
    auto const& m = D[k];
    double const r0 = m[0] * c + m[1] * s, r1 = m[2] * c + m[3] * s;    // D r
    double const p0 = -m[0] * s + m[1] * c, p1 = -m[2] * s + m[3] * c;  // D r_perp
    double const lambda = c * r0 + s * r1;
    // w = D r_perp - lambda r_perp, where lambda = r^T D r.
    double const w0 = p0 + lambda * s, w1 = p1 - lambda * c;
    out.E[k] = -s * r0 + c * r1;
    // Each k takes the u, v or constant part of DF, so E and G come out affine in the state. Under
    // phi -> phi + pi, E is unchanged and G changes sign, so both measures repeat after a half
    // turn.
    out.G[k] = q0 * w1 - q1 * w0;
  }
  return out;
}

std::array<double, 3> InflectionSystem::inBox(std::array<double, 3> const& f) const {
  // Substituting U = mid + half * x keeps the line and expresses it in box coordinates.
  return {f[0] * half_[0], f[1] * half_[1], f[0] * mid_[0] + f[1] * mid_[1] + f[2]};
}

double InflectionSystem::parallel(double phi) const {
  double const scale = maxE_ * maxG_;
  if (!(scale > 0.0)) return 0.0;
  Conditions const c = at(phi);
  return norm(cross(inBox(c.E), inBox(c.G))) / scale;
}

std::vector<double> InflectionSystem::lineAngles() const {
  // When every scanned direction is parallel, no single direction stands out, so none is returned.
  if (allParallel_) return {};
  return minima(scan_, [this](double phi) { return parallel(phi); });
}

double InflectionSystem::vanishing(double phi) const {
  Conditions const c = at(phi);
  std::array<double, 3> const E = inBox(c.E), G = inBox(c.G);
  // Each norm is relative to its scan maximum, and a zero maximum gives 0.
  double const e = maxE_ > 0.0 ? norm(E) / maxE_ : 0.0, g = maxG_ > 0.0 ? norm(G) / maxG_ : 0.0;
  return std::max(e, g);
}

std::vector<double> InflectionSystem::everywhereAngles() const {
  std::vector<double> values(scanAngles);
  for (int i = 0; i < scanAngles; ++i) values[i] = vanishing(std::numbers::pi * i / scanAngles);
  std::vector<double> angles;
  for (double phi : minima(values, [this](double x) { return vanishing(x); }))
    if (vanishing(phi) <= zeroTolerance) angles.push_back(phi);
  return angles;
}

std::vector<double> InflectionSystem::minima(std::vector<double> const& scan,
                                             std::function<double(double)> const& f) const {
  std::vector<double> angles;
  double const step = std::numbers::pi / scanAngles;
  double const ratio = 0.5 * (std::sqrt(5.0) - 1.0);
  for (int i = 0; i < scanAngles; ++i) {
    double const here = scan[i];
    // Indices wrap around because the measures repeat after a half turn.
    double const before = scan[(i + scanAngles - 1) % scanAngles], after = scan[(i + 1) % scanAngles];
    // A minimum is taken once, at the first of equal neighbours.
    if (!(here < before && here <= after)) continue;
    // The bracket spans one scan step on each side of the discrete minimum and may extend past 0
    // or pi.
    double lo = (i - 1) * step, hi = (i + 1) * step;
    // ratio is about 0.618, so x1 < x2 and each step shrinks the bracket by that factor.
    double x1 = hi - ratio * (hi - lo), x2 = lo + ratio * (hi - lo);
    double f1 = f(x1), f2 = f(x2);
    for (int k = 0; k < goldenSteps; ++k) {
      // The surviving interior point is reused, so each step costs one evaluation of f.
      if (f1 <= f2) {
        hi = x2;
        x2 = x1;
        f2 = f1;
        x1 = hi - ratio * (hi - lo);
        f1 = f(x1);
      } else {
        lo = x1;
        x1 = x2;
        f1 = f2;
        x2 = lo + ratio * (hi - lo);
        f2 = f(x2);
      }
    }
    double phi = f1 <= f2 ? x1 : x2;
    if (!(std::min(f1, f2) <= parallelTolerance)) continue;
    // The result is folded into [0, pi) because the bracket may cross either end.
    if (phi < 0.0) phi += std::numbers::pi;
    if (phi >= std::numbers::pi) phi -= std::numbers::pi;
    angles.push_back(phi);
  }
  // Folding can put late angles before early ones, hence the final sort.
  std::sort(angles.begin(), angles.end());
  return angles;
}
