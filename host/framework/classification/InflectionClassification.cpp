/*
 * Classifies the inflection locus of one family. Each sample holds a state in coords 0 and 1 and a
 * direction angle in coords[2], in units of pi. makeClassification keeps the maximal runs of
 * samples whose direction belongs to the chosen family and types each point by the viscous
 * eigenvalues at that family's characteristic speed. It then lets classifyCurve locate type
 * changes, and onLocus uses Newton steps to pull every bisection midpoint back onto the locus.
 */
#include "framework/classification/InflectionClassification.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "framework/classification/ClassifiedCurve.h"
#include "framework/classification/ViscSigns.h"

InflectionClassification::InflectionClassification(ConsLaw<2> const& law, Scales<2> const& scales,
                                                   Family const& family)
    : law_(law), scales_(scales), family_(family) {}

InflectionClassification::~InflectionClassification() = default;

namespace {

using Mat = ConsLaw<2>::Mat;
using Vec = ConsLaw<2>::Vec;

// Newton steps that bring a point back onto the locus, at most, and the
// relative step below which it has arrived.
constexpr int projectionSteps = 12;
// Convergence is measured against 1 + |U|, so the test stays relative for large states and
// absolute near the origin.
constexpr double projectionTolerance = 1e-13;

// The values, Jacobians and Hessians of G and F at one state, all obtained from a single evaluate
// call of order 2.
struct Jets {
  Vec G, F;
  Mat DG, DF;
  ConsLaw<2>::Hessians D2G, D2F;
};

Jets jetsAt(ConsLaw<2> const& law, Vec const& U) {
  Jets j;
  law.evaluate(j.G, j.DG, j.D2G, j.F, j.DF, j.D2F, U, 2u);
  return j;
}

Vec times(Mat const& m, Vec const& x) {
  return Vec{m(0, 0) * x[0] + m(0, 1) * x[1], m(1, 0) * x[0] + m(1, 1) * x[1]};
}

// The quadratic form r^T m r.
double quadratic(Mat const& m, Vec const& r) {
  return r[0] * (m(0, 0) * r[0] + m(0, 1) * r[1]) + r[1] * (m(1, 0) * r[0] + m(1, 1) * r[1]);
}

// The eigenvalue of DF r = lambda DG r for the direction r (least squares).
double directionSpeed(Jets const& j, Vec const& r) {
  Vec const f = times(j.DF, r), g = times(j.DG, r);
  return (f[0] * g[0] + f[1] * g[1]) / (g[0] * g[0] + g[1] * g[1]);
}

// The two conditions of an inflection point of direction r at U: r is an
// eigenvector (rp . (DF - lambda DG) r = 0) and the second derivative
// D2F(r, r) - lambda D2G(r, r) lies along the other eigenvector, the range
// of DF - lambda DG.
std::array<double, 2> inflectionConditions(ConsLaw<2> const& law, Vec const& U, Vec const& r) {
  Jets const j = jetsAt(law, U);
  double const lambda = directionSpeed(j, r);
  Mat const M = j.DF - lambda * j.DG;
  Vec const rp{-r[1], r[0]};
  Vec const Mr = times(M, r), Mrp = times(M, rp);
  Vec const q{quadratic(j.D2F[0], r) - lambda * quadratic(j.D2G[0], r),
              quadratic(j.D2F[1], r) - lambda * quadratic(j.D2G[1], r)};
  // The first value is zero when M r is parallel to r. The second is the 2-D cross product of q
  // with M rp, which is zero when the two are parallel.
  return {rp[0] * Mr[0] + rp[1] * Mr[1], q[0] * Mrp[1] - q[1] * Mrp[0]};
}

// The longest step between neighbours of a curve, in the state.
double longestStep(std::list<ConsPoint<3>> const& curve) {
  double longest = 0.0;
  // b runs one node ahead of a; an empty or one-point curve gives 0.
  for (auto a = curve.begin(), b = a; a != curve.end() && ++b != curve.end(); ++a)
    longest = std::max(longest, std::hypot(b->coords_[0] - a->coords_[0], b->coords_[1] - a->coords_[1]));
  return longest;
}

Vec directionOf(VecMat::DVec<3> const& coords) {
  // An angle step of 1 turns r into -r, which is the same line, so both give the same conditions.
  double const phi = std::numbers::pi * coords[2];
  return Vec{std::cos(phi), std::sin(phi)};
}

}  // namespace

std::size_t InflectionClassification::familyOf(VecMat::DVec<3> const& coords) const {
  Vec const U{coords[0], coords[1]};
  Spectrum<2> const lambda = ViscSigns(law_).characteristicSpeeds(U);
  double const own = directionSpeed(jetsAt(law_, U), directionOf(coords));
  // A tie goes to family 0.
  return std::fabs(lambda[1].re - own) < std::fabs(lambda[0].re - own) ? 1 : 0;
}

VecMat::DVec<3> InflectionClassification::onLocus(VecMat::DVec<3> const& coords, double reach) const {
  Vec const r = directionOf(coords);
  Vec U{coords[0], coords[1]};
  for (int step = 0; step < projectionSteps; ++step) {
    std::array<double, 2> const f = inflectionConditions(law_, U, r);
    double const scale = 1.0 + std::hypot(U[0], U[1]);
    // Forward differences with a step scaled by the state: at U = (3, 4) the scale is 6, so d =
    // 6e-7.
    double const d = 1e-7 * scale;
    std::array<double, 2> const fu = inflectionConditions(law_, Vec{U[0] + d, U[1]}, r);
    std::array<double, 2> const fv = inflectionConditions(law_, Vec{U[0], U[1] + d}, r);
    double const j00 = (fu[0] - f[0]) / d, j01 = (fv[0] - f[0]) / d;
    double const j10 = (fu[1] - f[1]) / d, j11 = (fv[1] - f[1]) / d;
    double const det = j00 * j11 - j01 * j10;
    // A singular or non-finite Jacobian stops Newton, and the point comes back unchanged.
    if (!(std::fabs(det) > 0.0) || !std::isfinite(det)) break;
    // The step solves J (du, dv) = f by Cramer's rule.
    double const du = (f[0] * j11 - f[1] * j01) / det, dv = (f[1] * j00 - f[0] * j10) / det;
    if (!std::isfinite(du) || !std::isfinite(dv)) break;
    U = Vec{U[0] - du, U[1] - dv};
    if (std::hypot(du, dv) <= projectionTolerance * scale) {
      // A converged point further than reach from the start is refused, so a midpoint is never
      // moved by more than the run's longest sample step.
      if (!(std::hypot(U[0] - coords[0], U[1] - coords[1]) <= reach)) break;
      return VecMat::DVec<3>{U[0], U[1], coords[2]};
    }
  }
  // Without convergence in projectionSteps steps, the point stays where it was.
  return coords;
}

void InflectionClassification::makeClassification(std::list<std::list<ConsPoint<3>>> const& unclassified) {
  SpareNodes<ClassInflPoint<2>> spare(plCurve_);
  spare.take(changePointList_);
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
    // Left this way, the point keeps the default type and signs.
    if (lambda[k].im != 0.0 || std::isnan(lambda[k].re)) return p;  // Unknown, "????"
    Spectrum<2> const mu = signs.sonicViscousEigenvalues(U, p.shockSpeed);
    // Both sides hold the same state and speed, so the left and right viscous eigenvalues and
    // signs are the same pair.
    for (std::size_t side = 0; side < 2; ++side) {
      p.speeds[2 + 2 * side] = mu[0];
      p.speeds[3 + 2 * side] = mu[1];
    }
    std::string const pair = ViscSigns::pairSigns(mu);
    p.viscSigns = pair + pair;
    p.viscSignsType = ViscSigns::typeOfSigns(p.viscSigns);
    return p;
  };
  for (std::list<ConsPoint<3>> const& curve : unclassified) {
    // The runs of the curve's points that are inflection points of the family.
    std::list<ConsPoint<3>> run;
    auto flush = [&] {
      // reach is the run's longest step; an empty run gives 0, and classifyCurve returns at once
      // for it.
      double const reach = longestStep(run);
      auto const onCurve = [this, reach](VecMat::DVec<3> const& coords) { return onLocus(coords, reach); };
      classifyCurve(run, classify, scales_, plCurve_, changePointList_, spare, onCurve);
      run.clear();
    };
    for (ConsPoint<3> const& p : curve) {
      // Points of the other family are dropped and end the current run.
      if (familyOf(p.coords_) == k) {
        run.push_back(p);
      } else if (!run.empty()) {
        flush();
      }
    }
    // The final run is flushed even when it is empty, which adds nothing.
    flush();
  }
}
