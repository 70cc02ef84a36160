/*
 * Converts between shock points (u-, v-, u+, v+, speed) and wave-manifold points (x, y, z) for the
 * quadratic flux, and maps a law's shock point to (phi, t, Y) through a static buffer. Both
 * converters take the eigen-line terms from directionTerms and the eigenvalue from lambda, reading
 * the ten flux parameters in one order; the forward converter may stop part way, while the inverse
 * writes all five outputs.
 */
#include "tors/QuadWaveManifold.h"

#include <cmath>
#include <stdexcept>

namespace {

struct DirectionTerms {
  double K, E, uP, vP;
};

// K(x), E(x) and the envelope point P(x) of the eigen-line of direction x.
DirectionTerms directionTerms(double x, double const* p) {
  double const a1 = p[0], b1 = p[1], c1 = p[2], d1 = p[3], e1 = p[4];
  double const a2 = p[5], b2 = p[6], c2 = p[7], d2 = p[8], e2 = p[9];
  double const K = a2 * x * x + (b2 - a1) * x - b1;
  double const E = b2 * x * x + (c2 - b1) * x - c1;
  double const H = d2 * x * x + (e2 - d1) * x - e1;
  double const D = 2 * a2 * x + b2 - a1;
  double const M = 2 * b2 * x + c2 - b1;
  double const L = 2 * d2 * x + e2 - d1;
  double const N = E * D - K * M;
  return {K, E, (M * H - E * L) / N, (K * L - D * H) / N};
}

double lambda(double x, double u, double v, double const* p) {
  return (p[5] * x + p[6]) * u + (p[6] * x + p[7]) * v + (p[8] * x + p[9]);
}

// True when error a should be preferred to error b: smaller, a NaN being
// worse than anything else.  On numbers it is a < b, so ties keep b.
bool better(double a, double b) { return !std::isnan(a) && (std::isnan(b) || a < b); }

// The passed test err <= tol; a NaN error fails.
bool within(double err, double tol) { return err <= tol; }

}  // namespace

extern "C" void shockSpaceToWaveMan(double const* s, double* w, double const* p) {
  double const a1 = p[0], b1 = p[1], c1 = p[2], d1 = p[3], e1 = p[4];
  double const a2 = p[5], b2 = p[6], c2 = p[7], d2 = p[8], e2 = p[9];

  double const z = s[3] - s[1];
  w[2] = z;

  double const ub = (s[0] + s[2]) / 2;
  double const vb = (s[1] + s[3]) / 2;
  double const t = a2 * ub + b2 * vb + d2;
  double const r = (b2 - a1) * ub + (c2 - b1) * vb + (e2 - d1);
  double const q = b1 * ub + c1 * vb + e1;
  double const disc = r * r + 4 * t * q;
  // A NaN disc also stops here, since the negated comparison is true for NaN.
  if (!(disc >= -0.005 * r * r)) return;

  double xA, xB;
  if (disc > 0) {
    double const root = std::sqrt(disc);
    double const qq = -(r + std::copysign(root, r)) / 2;  // |qq| >= root/2 > 0
    // Worked case: t = 1, r = 2, q = 3 give disc = 16, root = 4, qq = -3, big = -3 and small = 1,
    // the roots of x^2 + 2x - 3 = 0; with r >= 0, x_A = (-2 - 4)/2 = -3 = big.
    double const big = qq / t, small = -q / qq;
    // r >= 0: qq = -(r + root)/2, so qq/t is x_A; r < 0: qq/t is x_B.
    xA = std::signbit(r) ? small : big;
    xB = std::signbit(r) ? big : small;
  } else {
    // A slightly negative disc within the tolerance is treated as a double root.
    xA = xB = -r / (2 * t);
  }

  double const du = s[2] - s[0];
  double const dv = z;
  double const sigma = s[4];
  double x;
  // For a vanishing jump the direction cannot be read from du and dv, so each candidate is judged
  // by its eigenvalue against the shock speed instead.
  if (std::fabs(du) + std::fabs(dv) <= 1e-4) {
    double const lA = lambda(xA, ub, vb, p), lB = lambda(xB, ub, vb, p);
    bool const takeB = better(std::fabs(lB - sigma), std::fabs(lA - sigma));
    x = takeB ? xB : xA;
    double const l = takeB ? lB : lA;
    if (!std::isfinite(x)) return;
    w[0] = x;
    if (!within(std::fabs(l - sigma), 0.005 * (std::fabs(l) + std::fabs(sigma)))) return;
  } else {
    // A jump along (x, 1) satisfies du = dv x exactly, so this residual measures how far each
    // candidate direction is from the actual jump.
    double const errA = std::fabs(du - dv * xA), errB = std::fabs(du - dv * xB);
    bool const takeB = better(errB, errA);
    x = takeB ? xB : xA;
    double const err = takeB ? errB : errA;
    if (!std::isfinite(x)) return;
    w[0] = x;
    if (!within(err, 0.005 * (std::fabs(du) + std::fabs(dv * x)))) return;
  }

  DirectionTerms const d = directionTerms(x, p);
  // y is the component of Ubar - P along the line direction (-E, K), divided by its squared
  // length; K = E = 0 makes y non-finite, and then nothing is written.
  double const y = ((vb - d.vP) * d.K - (ub - d.uP) * d.E) / (d.K * d.K + d.E * d.E);
  if (!std::isfinite(y)) return;
  w[1] = y;
}

extern "C" void waveManToShockSpace(double const* w, double* s, double const* p) {
  double const x = w[0], y = w[1], z = w[2];
  DirectionTerms const d = directionTerms(x, p);
  double const ub = d.uP - y * d.E;
  double const vb = d.vP + y * d.K;
  double const um = ub - z / 2 * x, vm = vb - z / 2;
  double const up = ub + z / 2 * x, vp = vb + z / 2;
  s[0] = um;
  s[1] = vm;
  s[2] = up;
  s[3] = vp;
  // The speed is taken at the midpoint of the written states, which equals Ubar up to rounding.
  s[4] = lambda(x, (um + up) / 2, (vm + vp) / 2, p);
}

double shockPointMap_ztY::shockPoint[5] = {0.0, 0.0, 0.0, 0.0, 0.0};

void shockPointMap_ztY(ClassShockPoint<2> const& point, std::span<double> out, ConsLaw<2> const& law) {
  if (out.size() < 3) throw std::invalid_argument("shockPointMap_ztY(): the output needs 3 entries");
  std::size_t const nFlux = law.fluxParamNames().size();
  if (nFlux < 10 || law.params().size() < nFlux)
    throw std::invalid_argument("shockPointMap_ztY(): the law needs 10 flux parameters");

  double* const buffer = shockPointMap_ztY::shockPoint;
  for (std::size_t k = 0; k < 4; ++k) buffer[k] = point.coords[k];
  buffer[4] = point.shockSpeed;

  shockSpaceToWaveMan(buffer, out.data(), law.params().data());
  // x becomes the jump angle: x = 0 gives pi/2, x = 1 gives pi/4, and a large negative x
  // approaches pi.
  out[0] = std::atan2(1.0, out[0]);
}
