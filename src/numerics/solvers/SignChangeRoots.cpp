#include "numerics/solvers/SignChangeRoots.h"

#include <array>
#include <cmath>
#include <limits>

#include <tessik/Check.h>

namespace {

// a_0 + a_1 x + ... + a_degree x^degree, a_degree != 0.
struct Polynomial {
  std::array<double, maxSignChangeDegree + 1> a{};
  std::size_t degree = 0;

  double value(double x) const {
    double p = a[degree];
    for (std::size_t k = degree; k-- > 0;) p = p * x + a[k];
    return p;
  }
  // p(x) and p'(x) by one Horner pass.
  void valueAndSlope(double x, double& p, double& dp) const {
    p = a[degree];
    dp = 0.0;
    for (std::size_t k = degree; k-- > 0;) {
      dp = dp * x + p;
      p = p * x + a[k];
    }
  }
  // The rounding of value(x): eps sum |a_k| |x|^k.
  double noise(double x) const {
    double const ax = std::fabs(x);
    double v = std::fabs(a[degree]);
    for (std::size_t k = degree; k-- > 0;) v = v * ax + std::fabs(a[k]);
    return std::numeric_limits<double>::epsilon() * v;
  }
  Polynomial derivative() const {
    Polynomial d;
    d.degree = degree - 1;
    for (std::size_t k = 1; k <= degree; ++k) d.a[k - 1] = static_cast<double>(k) * a[k];
    return d;
  }
};

// A Newton step below this many ulp of the root ends the narrowing.
constexpr double newtonResolution = 4 * std::numeric_limits<double>::epsilon();
// A value of p at an extremum below this many times the rounding of its
// evaluation is taken as 0.
constexpr double extremumZeroTolerance = 4;
// Steps of the narrowing at most; bisection alone needs fewer than 2100 to
// bring any bracket of doubles down to two neighbours.
constexpr int maxNarrowingSteps = 2200;

// The root of p in the bracket (a, b), on which p is monotone with the signs
// fa at a and fb at b, opposite: from the secant point, Newton steps kept
// inside the bracket (a step that would leave it, or would not halve the
// step before last, is a bisection).  A linear p has its root directly.
double narrowed(Polynomial const& p, double a, double b, double fa, double fb) {
  double x = a - fa * (b - a) / (fb - fa);
  if (!(x > a && x < b)) x = a + (b - a) / 2;
  if (p.degree == 1) {
    double const root = -p.a[0] / p.a[1];
    if (root > a && root < b) return root;
    return x;
  }
  double step = b - a;
  double lastStep = step;
  double fx = 0.0, slope = 0.0;
  p.valueAndSlope(x, fx, slope);
  for (int k = 0; k < maxNarrowingSteps; ++k) {
    if (fx == 0.0) return x;
    if ((fx < 0.0) == (fa < 0.0)) {
      a = x;
    } else {
      b = x;
    }
    double const middle = a + (b - a) / 2;
    if (!(middle > a && middle < b)) return x;
    double const newton = x - fx / slope;
    bool const bisect = !(newton > a && newton < b) || std::fabs(2 * fx) > std::fabs(lastStep * slope);
    lastStep = step;
    double const next = bisect ? middle : newton;
    step = next - x;
    x = next;
    if (!bisect && std::fabs(step) <= newtonResolution * std::fabs(x)) return x;
    p.valueAndSlope(x, fx, slope);
  }
  return x;
}

int signOf(double v) { return (v > 0.0) - (v < 0.0); }

// The sign-change roots of p (degree >= 1) in [lo, hi] into out, ascending.
std::size_t rootsOf(Polynomial const& p, double lo, double hi, double* out) {
  // The ends of the monotone pieces: lo, the extrema of p inside, hi.
  std::array<double, maxSignChangeDegree + 1> nodes{};
  std::size_t n = 0;
  nodes[n++] = lo;
  if (p.degree >= 2) {
    std::array<double, maxSignChangeDegree> extrema{};
    std::size_t const m = rootsOf(p.derivative(), lo, hi, extrema.data());
    for (std::size_t i = 0; i < m; ++i)
      if (extrema[i] > nodes[n - 1] && extrema[i] < hi) nodes[n++] = extrema[i];
  }
  if (hi > lo) nodes[n++] = hi;

  // A value at an extremum within the rounding of its evaluation is a zero
  // of p there, a root of even or odd multiplicity.
  std::array<double, maxSignChangeDegree + 1> values{};
  for (std::size_t i = 0; i < n; ++i) {
    values[i] = p.value(nodes[i]);
    bool const extremum = i > 0 && i + 1 < n;
    if (extremum && std::fabs(values[i]) <= extremumZeroTolerance * p.noise(nodes[i])) values[i] = 0.0;
  }

  std::size_t count = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (values[i] == 0.0) {
      bool const end = i == 0 || i + 1 == n;
      int left = 0, right = 0;
      for (std::size_t j = i; j-- > 0 && left == 0;) left = signOf(values[j]);
      for (std::size_t j = i + 1; j < n && right == 0; ++j) right = signOf(values[j]);
      if (end || (left != 0 && right != 0 && left != right)) out[count++] = nodes[i];
      continue;
    }
    if (i + 1 < n && values[i + 1] != 0.0 && (values[i] < 0.0) != (values[i + 1] < 0.0))
      out[count++] = narrowed(p, nodes[i], nodes[i + 1], values[i], values[i + 1]);
  }
  return count;
}

}  // namespace

std::size_t signChangeRoots(std::span<double const> coefficients, double lo, double hi, std::span<double> roots) {
  TESSIK_CHECK(coefficients.size() <= maxSignChangeDegree + 1, "the degree is above maxSignChangeDegree");
  if (!std::isfinite(lo) || !std::isfinite(hi) || !(lo <= hi)) return 0;
  Polynomial p;
  for (std::size_t k = 0; k < coefficients.size(); ++k) {
    if (!std::isfinite(coefficients[k])) return 0;
    p.a[k] = coefficients[k];
    if (coefficients[k] != 0.0) p.degree = k;
  }
  if (p.degree == 0) return 0;
  TESSIK_CHECK(roots.size() >= p.degree, "the roots span has no room for every root of the polynomial");
  return rootsOf(p, lo, hi, roots.data());
}
