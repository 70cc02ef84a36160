#include "numerics/solvers/PolynomialSolvers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <iostream>
#include <utility>

#include <tessik/Check.h>

namespace {

// roots[i] = value, with the room the caller promised checked.
void putRoot(std::span<double> roots, std::size_t i, double value) {
  TESSIK_CHECK(i < roots.size(), "the roots span has no room for every root reported");
  roots[i] = value;
}

double cubeRoot(double x) { return x >= 0.0 ? std::pow(x, 0.3333333333333333) : -std::pow(-x, 0.3333333333333333); }

// a t^3 + b t^2 + c t + d, as the caller gave it.
struct Cubic {
  double a, b, c, d;

  double value(double t) const { return ((a * t + b) * t + c) * t + d; }
  double slope(double t) const { return (3.0 * a * t + 2.0 * b) * t + c; }
  // 2u (|a| |t|^3 + |b| t^2 + |c| |t| + |d|), u = 2^-53: a |value(t)|
  // below this is rounding, and no Newton step can be trusted to lower it.
  double noise(double t) const {
    double const x = std::fabs(t);
    return 0x1p-52 * (((std::fabs(a) * x + std::fabs(b)) * x + std::fabs(c)) * x + std::fabs(d));
  }
};

// Newton steps t - p(t)/p'(t) kept while they lower |p(t)|, until |p(t)|
// is down to the noise of its evaluation.  A step that does not lower it
// is halved, at most maxHalvings times, before the polishing stops: a full
// step from the centre of a root cluster overshoots.
double polished(Cubic const& p, double t) {
  constexpr int maxSteps = 100;
  constexpr int maxHalvings = 30;
  double value = p.value(t);
  for (int step = 0; step < maxSteps && std::fabs(value) > p.noise(t); ++step) {
    double delta = value / p.slope(t);
    if (!std::isfinite(delta)) break;
    double next = t - delta;
    double nextValue = p.value(next);
    for (int halving = 0; !(std::fabs(nextValue) < std::fabs(value)) && halving < maxHalvings && next != t;
         ++halving) {
      delta /= 2.0;
      next = t - delta;
      nextValue = p.value(next);
    }
    if (!(std::fabs(nextValue) < std::fabs(value))) break;
    t = next;
    value = nextValue;
  }
  return t;
}

// The roots by the closed forms, unpolished; the warnings come from here.
int closedFormRoots(std::span<double> roots, Cubic const& original) {
  constexpr double eps = 1e-30;
  auto [a, b, c, d] = original;

  if (!(std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d))) return 0;

  double const s = std::max({std::fabs(a), std::fabs(b), std::fabs(c), std::fabs(d)});
  if (s <= eps) {
    std::cerr << "WARNING: cubicEquationSolver(): "
              << "all coefficients are less than " << eps << " in absolute value\n";
    std::cerr << "WARNING: cubicEquationSolver(): "
              << "coeficients are a=" << a << ", b=" << b << ", c=" << c << ", d=" << d
              << ", for a polynomial in the form "
              << "a t^3 + b t^2 + c t + d\n";
    if (s == 0.0) return 0;
  }
  a /= s;
  b /= s;
  c /= s;
  d /= s;

  if (std::fabs(a) > eps) {
    double const delta =
        18.0 * a * b * c * d - 4.0 * b * b * b * d + b * b * c * c - 4.0 * a * c * c * c - 27.0 * a * a * d * d;
    double const delta0 = b * b - 3.0 * a * c;
    if (std::fabs(delta) < eps) {
      if (std::fabs(delta0) < eps) {
        putRoot(roots, 0, -b / (3.0 * a));
        return 1;
      }
      putRoot(roots, 0, (9.0 * a * d - b * c) / (2.0 * delta0));
      putRoot(roots, 1, (4.0 * a * b * c - 9.0 * a * a * d - b * b * b) / (a * delta0));
      return 2;
    }
    if (delta > 0.0) {
      double const p = (c - b * b / (3.0 * a)) / a;
      double const shift = b / (3.0 * a);
      // p >= 0 cannot go with three distinct real roots; it is a rounded
      // triple root, as is p u underflowing to 0.
      if (!(p < 0.0)) {
        putRoot(roots, 0, -shift);
        return 1;
      }
      double const u = 2.0 * std::sqrt(-p / 3.0);
      double const pu = p * u;
      if (pu == 0.0) {
        putRoot(roots, 0, -shift);
        return 1;
      }
      double const q = (2.0 * b * b * b - 9.0 * a * b * c) / (27.0 * a * a * a) + d / a;
      double const theta = std::acos(std::clamp(3.0 * q / pu, -1.0, 1.0));
      double const highest = u * std::cos(theta / 3.0) - shift;
      double const lowest = u * std::cos((theta - 12.566370614359172) / 3.0) - shift;
      // The two roots of smaller magnitude carry the rounding of the
      // largest, big, and may even come out as one: they are taken from
      // the quadratic left after dividing out big (polished first), whose
      // roots have the sum -b/a - big and the product -d/(a big) (c/a for
      // big = 0, which only d = 0 allows).
      double const big = polished(original, std::fabs(highest) >= std::fabs(lowest) ? highest : lowest);
      double const sum = -b / a - big;
      double const product = big == 0.0 ? c / a : -d / a / big;
      double const disc = std::max(sum * sum - 4.0 * product, 0.0);
      double const half = (sum + std::copysign(std::sqrt(disc), sum)) / 2.0;
      putRoot(roots, 0, big);
      putRoot(roots, 1, half);
      putRoot(roots, 2, half == 0.0 ? 0.0 : product / half);
      return 3;
    }
    // Both signs of the radical give the same real root; the one that
    // matches the sign of Delta1 adds magnitudes instead of cancelling
    // them.  The radical comes from Delta1 and Delta0, not from the
    // rounded Delta: near a triple root Delta is all rounding noise while
    // Delta1^2 - 4 Delta0^3 keeps the size of the true value.  Rounding
    // can leave that radicand at or below 0 (roots closer than it
    // resolves); with Delta1 = 0 as well, T3 = 0 and the root is the
    // cluster centre -b/(3a).
    double const delta1 = 2.0 * b * b * b - 9.0 * a * b * c + 27.0 * a * a * d;
    double const radicand = delta1 * delta1 - 4.0 * delta0 * delta0 * delta0;
    double const radical = std::copysign(std::sqrt(std::max(radicand, 0.0)), delta1);
    double const t3 = (delta1 + radical) / 2.0;
    if (t3 == 0.0) {
      putRoot(roots, 0, -b / (3.0 * a));
      return 1;
    }
    double const t = cubeRoot(t3);
    putRoot(roots, 0, -(b + t + delta0 / t) / (3.0 * a));
    return 1;
  }

  if (std::fabs(b) > eps) {
    double const disc = c * c - 4.0 * b * d;
    if (std::fabs(disc) < eps) {
      putRoot(roots, 0, -c / (2.0 * b));
      return 1;
    }
    if (disc > 0.0) {
      double const root = std::sqrt(disc);
      putRoot(roots, 0, (root - c) / (2.0 * b));
      putRoot(roots, 1, (-c - root) / (2.0 * b));
      return 2;
    }
    return 0;
  }

  if (std::fabs(c) > eps) {
    putRoot(roots, 0, -d / c);
    return 1;
  }
  return 0;
}

}  // namespace

int cubicEquationSolver(std::span<double> roots, double a, double b, double c, double d) {
  Cubic const original{a, b, c, d};
  int const count = closedFormRoots(roots, original);
  for (int i = 0; i < count; ++i) roots[i] = polished(original, roots[i]);
  // Only three distinct real roots give three; they come from the largest down.
  if (count == 3) std::sort(roots.begin(), roots.begin() + 3, std::greater<>());
  return count;
}

int quadraticEquationSolver(double const& a, double const& b, double const& c, std::span<double> roots) {
  double const disc = b * b - 4.0 * a * c;
  if (disc < 0.0) return 0;
  if (disc > 0.0) {
    double const sign = b > 0.0 ? 1.0 : -1.0;
    double const q = -(b + sign * std::sqrt(disc)) / 2.0;
    double r0 = q / a;
    double r1 = c / q;
    if (r0 > r1) std::swap(r0, r1);
    putRoot(roots, 0, r0);
    putRoot(roots, 1, r1);
    return 2;
  }
  putRoot(roots, 0, -b / (2.0 * a));
  return 1;
}

bool solveQuadratic(double a2, double a1, double a0, double& re1, double& im1, double& re2, double& im2) {
  double const disc = a1 * a1 - 4.0 * a2 * a0;
  if (disc > 0.0) {
    double const sign = a1 > 0.0 ? 1.0 : -1.0;
    double const q = -(a1 + sign * std::sqrt(disc)) / 2.0;
    double r1 = q / a2;
    double r2 = a0 / q;
    if (r1 > r2) std::swap(r1, r2);
    re1 = r1;
    re2 = r2;
    im1 = 0.0;
    im2 = 0.0;
    return true;
  }
  if (disc < 0.0) {
    double const re = -a1 / (2.0 * a2);
    double const w = std::sqrt(-disc) / (2.0 * std::fabs(a2));
    re1 = re;
    re2 = re;
    im1 = -w;
    im2 = w;
    return false;
  }
  double const re = -a1 / (2.0 * a2);
  re1 = re;
  re2 = re;
  im1 = 0.0;
  im2 = 0.0;
  return true;
}
