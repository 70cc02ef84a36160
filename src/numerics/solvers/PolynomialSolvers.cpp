#include "numerics/solvers/PolynomialSolvers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iostream>
#include <utility>

#include <tessik/Check.h>

namespace {

// roots[i] = value, with the room the caller promised checked.
void putRoot(std::span<double> roots, std::size_t i, double value) {
  TESSIK_CHECK(i < roots.size(), "the roots span has no room for every root reported");
  roots[i] = value;
}

double cubeRoot(double x) {
  return x >= 0.0 ? std::pow(x, 0.3333333333333333) : -std::pow(-x, 0.3333333333333333);
}

}  // namespace

int cubicEquationSolver(std::span<double> roots, double a, double b, double c, double d) {
  constexpr double eps = 1e-30;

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
    double const delta = 18.0 * a * b * c * d - 4.0 * b * b * b * d + b * b * c * c -
                         4.0 * a * c * c * c - 27.0 * a * a * d * d;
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
      putRoot(roots, 0, u * std::cos(theta / 3.0) - shift);
      putRoot(roots, 1, u * std::cos((theta - 6.283185307179586) / 3.0) - shift);
      putRoot(roots, 2, u * std::cos((theta - 12.566370614359172) / 3.0) - shift);
      return 3;
    }
    // Both signs of the radical give the same real root; the one that
    // matches the sign of Delta1 adds magnitudes instead of cancelling
    // them (and so never gives T3 = 0).
    double const delta1 = 2.0 * b * b * b - 9.0 * a * b * c + 27.0 * a * a * d;
    double const radical = std::copysign(std::fabs(a) * std::sqrt(-27.0 * delta), delta1);
    double const t3 = (delta1 + radical) / 2.0;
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
