// signChangeRoots checked against the mathematics: polynomials multiplied
// out from known factors have their odd-multiplicity roots in the interval
// found, in ascending order, each near its factor's root and with a small
// backward error; roots of even multiplicity, of irreducible quadratics and
// outside the interval are not reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <random>
#include <span>
#include <vector>

#include "numerics/solvers/SignChangeRoots.h"

namespace {

using Coefficients = std::vector<double>;

// p * (x - r), p * (x^2 + b x + c): coefficients of x^0 first.
Coefficients timesRoot(Coefficients const& p, double r) {
  // Multiplying by (x - r) adds each a_k to the coefficient of x^(k+1) and -r a_k to that of x^k,
  // so the result is one entry longer.
  Coefficients q(p.size() + 1, 0.0);
  for (std::size_t k = 0; k < p.size(); ++k) {
    q[k + 1] += p[k];
    q[k] -= r * p[k];
  }
  return q;
}
Coefficients timesQuadratic(Coefficients const& p, double b, double c) {
  // Multiplying by x^2 + b x + c spreads each a_k onto x^(k+2), x^(k+1) and x^k, so the result is
  // two entries longer.
  Coefficients q(p.size() + 2, 0.0);
  for (std::size_t k = 0; k < p.size(); ++k) {
    q[k + 2] += p[k];
    q[k + 1] += b * p[k];
    q[k] += c * p[k];
  }
  return q;
}

double valueAt(Coefficients const& p, double x) {
  double v = 0.0;
  // Horner's rule from the highest coefficient down. The k-- > 0 loop visits size-1 down to 0
  // without unsigned wraparound; empty coefficients give 0.
  for (std::size_t k = p.size(); k-- > 0;) v = v * x + p[k];
  return v;
}
// The rounding of the evaluation: eps sum |a_k| |x|^k.
double noiseAt(Coefficients const& p, double x) {
  double v = 0.0;
  // The same Horner loop on |x| and |a_k| builds sum |a_k| |x|^k.
  for (std::size_t k = p.size(); k-- > 0;) v = v * std::fabs(x) + std::fabs(p[k]);
  return std::numeric_limits<double>::epsilon() * v;
}

std::vector<double> rootsOf(Coefficients const& p, double lo, double hi) {
  // One slot per coefficient covers the degree, with at least one slot even when there are no
  // coefficients. The vector is then cut to the count returned.
  std::vector<double> roots(std::max<std::size_t>(p.size(), 1), 0.0);
  roots.resize(signChangeRoots(p, lo, hi, roots));
  return roots;
}

struct Factors {
  std::vector<double> roots;                          // with repetition
  std::vector<std::pair<double, double>> quadratics;  // x^2 + b x + c, b^2 < 4c
  // Multiplies the whole product, so it ends up as the leading coefficient.
  double scale = 1.0;
};

Coefficients expand(Factors const& f) {
  // Starts from the constant scale and multiplies in every linear factor, then every quadratic.
  Coefficients p{f.scale};
  for (double r : f.roots) p = timesRoot(p, r);
  for (auto const& [b, c] : f.quadratics) p = timesQuadratic(p, b, c);
  return p;
}

TEST(SignChangeRoots, TableOfFactoredPolynomials) {
  struct Case {
    char const* name;
    Factors factors;
    double lo, hi;
    std::vector<double> expected;
    double tolerance;
  };
  std::vector<Case> const cases = {
      {"two simple roots", {{0.3, -0.5}, {}, 1}, -1, 1, {-0.5, 0.3}, 1e-15},
      {"roots at both ends and inside", {{-1, 0, 1}, {}, 1}, -1, 1, {-1, 0, 1}, 0.0},
      {"a double root does not change sign", {{0.5, 0.5, -0.2}, {}, 1}, -1, 1, {-0.2}, 1e-15},
      {"a triple root does", {{0.5, 0.5, 0.5}, {}, 1}, -1, 1, {0.5}, 1e-5},
      {"an irreducible quadratic has none", {{0.7}, {{0, 1}}, 1}, -1, 1, {0.7}, 1e-15},
      {"only the roots in the interval", {{-2, 0.25, 3}, {}, 1}, -1, 1, {0.25}, 1e-15},
      {"none in the interval", {{-3, 2}, {}, 1}, -1, 1, {}, 0.0},
      {"a double root away from the extremum's rounding", {{-0.3, -0.3, 0.6, 0.9}, {}, 3}, -1, 1, {0.6, 0.9}, 1e-15},
      {"a close pair", {{0.1, 0.1 + 1e-7}, {}, 1}, -1, 1, {0.1, 0.1 + 1e-7}, 1e-8},
      {"eight simple roots",
       {{-0.9, -0.65, -0.4, -0.1, 0.15, 0.4, 0.6, 0.95}, {}, 1},
       -1,
       1,
       {-0.9, -0.65, -0.4, -0.1, 0.15, 0.4, 0.6, 0.95},
       1e-12},
      {"tiny scale", {{0.3, -0.5}, {}, 1e-30}, -1, 1, {-0.5, 0.3}, 1e-15},
      {"huge scale", {{0.3, -0.5}, {}, 1e30}, -1, 1, {-0.5, 0.3}, 1e-15},
      {"a linear one", {{0.625}, {}, 1}, 0, 1, {0.625}, 0.0},
      {"a point interval on a root", {{0.5, -0.5}, {}, 1}, 0.5, 0.5, {0.5}, 0.0},
  };
  // The triple root's 1e-5 tolerance allows for the cube-root loss at a triple root:
  // (2.2e-16)^(1/3) is about 6e-6.
  for (Case const& k : cases) {
    SCOPED_TRACE(k.name);
    Coefficients const p = expand(k.factors);
    std::vector<double> const roots = rootsOf(p, k.lo, k.hi);
    // A fatal failure returns from the whole test, so the cases after it go unchecked.
    ASSERT_EQ(roots.size(), k.expected.size());
    EXPECT_TRUE(std::is_sorted(roots.begin(), roots.end()));
    for (std::size_t i = 0; i < roots.size(); ++i) {
      EXPECT_NEAR(roots[i], k.expected[i], k.tolerance);
      // Backward check: the residual at each root must stay within 8 times the rounding of
      // evaluating p there.
      EXPECT_LE(std::fabs(valueAt(p, roots[i])), 8 * noiseAt(p, roots[i]));
    }
  }
}

TEST(SignChangeRoots, NoRootsWithoutAPolynomialOrAnInterval) {
  double const nan = std::numeric_limits<double>::quiet_NaN();
  double const inf = std::numeric_limits<double>::infinity();
  struct Case {
    char const* name;
    Coefficients p;
    double lo, hi;
  };
  std::vector<Case> const cases = {
      {"zero polynomial", {0, 0, 0}, -1, 1},   {"nonzero constant", {2}, -1, 1},
      {"no coefficients", {}, -1, 1},          {"a NaN coefficient", {-0.5, nan, 1}, -1, 1},
      {"an infinite end", {-0.5, 1}, -inf, 1}, {"an inverted interval", {-0.5, 1}, 1, -1},
      {"a NaN end", {-0.5, 1}, nan, 1},
  };
  for (Case const& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_TRUE(rootsOf(k.p, k.lo, k.hi).empty());
  }
  // Zero leading coefficients lower the degree: (x - 0.25) with three more.
  EXPECT_EQ(rootsOf({-0.25, 1, 0, 0, 0}, -1, 1), std::vector<double>{0.25});
}

TEST(SignChangeRoots, RandomPolynomialsOfEveryDegree) {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  for (std::size_t degree = 1; degree <= maxSignChangeDegree; ++degree)
    for (int trial = 0; trial < 200; ++trial) {
      SCOPED_TRACE(testing::Message() << "degree " << degree << " trial " << trial);
      // Real roots in [-1.5, 1.5] at least 0.05 apart; the rest of the
      // degree in irreducible quadratics.
      Factors f;
      // Scale 2^e with e truncated toward zero from (-20, 20), so the leading coefficient lies
      // between about 1e-6 and 1e6.
      f.scale = std::ldexp(1.0, static_cast<int>(20 * unit(rng)));
      // The real count has the parity of the degree and is at most the degree, so the remainder
      // fills exactly with quadratics. For degree 5 it is 1, 3 or 5.
      std::size_t const real = degree % 2 + 2 * std::uniform_int_distribution<std::size_t>(0, degree / 2)(rng);
      while (f.roots.size() < real) {
        // Rejection sampling: at most eight roots 0.05 apart always fit in [-1.5, 1.5].
        double const r = 1.5 * unit(rng);
        bool const apart =
            std::all_of(f.roots.begin(), f.roots.end(), [&](double x) { return std::fabs(x - r) >= 0.05; });
        if (apart) f.roots.push_back(r);
      }
      for (std::size_t k = real; k < degree; k += 2) {
        // With im >= 0.05 the discriminant 4re^2 - 4(re^2 + im^2) = -4im^2 is negative, so the
        // factor has no real root.
        double const re = unit(rng), im = 0.05 + std::fabs(unit(rng));
        f.quadratics.push_back({-2 * re, re * re + im * im});
      }
      Coefficients const p = expand(f);
      std::vector<double> expected;
      for (double r : f.roots)
        if (r >= -1 && r <= 1) expected.push_back(r);
      std::sort(expected.begin(), expected.end());
      std::vector<double> const roots = rootsOf(p, -1, 1);
      ASSERT_EQ(roots.size(), expected.size());
      for (std::size_t i = 0; i < roots.size(); ++i) {
        EXPECT_NEAR(roots[i], expected[i], 1e-9);
        EXPECT_LE(std::fabs(valueAt(p, roots[i])), 8 * noiseAt(p, roots[i]));
      }
    }
}

TEST(SignChangeRootsDeathTest, TheRootsSpanMustHoldTheDegree) {
  Coefficients const p{0.1, -1.1, 1};  // (x - 0.1)(x - 1)
  // One slot for a polynomial of degree 2.
  std::vector<double> roots(1);
  EXPECT_DEATH(signChangeRoots(p, -2, 2, roots), "no room for every root");
  // Degree maxSignChangeDegree + 1 with room for every root, so only the degree check can stop the
  // program.
  Coefficients const tooHigh(maxSignChangeDegree + 2, 1.0);
  std::vector<double> room(maxSignChangeDegree + 1);
  EXPECT_DEATH(signChangeRoots(tooHigh, -2, 2, room), "above maxSignChangeDegree");
}

}  // namespace
