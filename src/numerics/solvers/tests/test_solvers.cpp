// Polynomial solvers, 2 x 2 eigenproblems and Lax speeds, checked against
// the mathematics: roots satisfy their polynomial to a small backward
// error and Vieta's relations, eigenpairs satisfy A r = lambda r,
// l^T A = lambda l^T (and the pencil forms with B), Lax speeds satisfy the
// least-squares Rankine-Hugoniot relation.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstddef>
#include <functional>
#include <iomanip>
#include <limits>
#include <numbers>
#include <random>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "numerics/solvers/EigenProblem.h"
#include "numerics/solvers/Eigenvalue.h"
#include "numerics/solvers/EigenvaluesExpression.h"
#include "numerics/solvers/PolynomialSolvers.h"
#include "numerics/vecmat/FixedMatrix.h"
#include "numerics/vecmat/FixedVector.h"

namespace {

using VecMat::DVec;
using Mat2 = VecMat::FixedMatrix<double, 2, 2>;
using Complex = std::complex<double>;
using CVec = std::array<Complex, 2>;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// ---------------------------------------------------------------------------
// Cubic

// |p(t)| / (sum_k |c_k|) max(1, |t|)^3 in extended precision: the
// normwise backward error of t as a root of a t^3 + b t^2 + c t + d (the
// relative size of the smallest change of the coefficient vector that
// makes t an exact root, up to a factor of at most 4).
double cubicBackwardError(double a, double b, double c, double d, double t) {
  long double const x = t;
  long double const value = ((a * x + b) * x + c) * x + d;
  long double const m = std::max(1.0L, std::fabs(x));
  long double const scale = (std::fabs(a) + std::fabs(b) + std::fabs(c) + std::fabs(d)) * m * m * m;
  return scale == 0 ? 0.0 : static_cast<double>(std::fabs(value) / scale);
}

struct CubicResult {
  int count;
  std::array<double, 3> roots;
  std::string warning;
};

CubicResult solveCubic(double a, double b, double c, double d) {
  CubicResult r{};
  r.roots.fill(kNaN);
  testing::internal::CaptureStderr();
  r.count = cubicEquationSolver(r.roots, a, b, c, d);
  r.warning = testing::internal::GetCapturedStderr();
  return r;
}

// Coefficients of k (t - r0)(t - r1)(t - r2).
std::array<double, 4> fromRoots(double k, double r0, double r1, double r2) {
  return {k, -k * (r0 + r1 + r2), k * (r0 * r1 + r0 * r2 + r1 * r2), -k * r0 * r1 * r2};
}

TEST(CubicSolverTest, CasesOnEveryBranch) {
  struct Case {
    char const* name;
    double a, b, c, d;
    std::vector<double> roots;  // in the solver's order
    double tolerance;
  };
  std::vector<Case> const cases{
      // One real root (Cardano), both signs of the radicand choice.
      {"t^3 - 1", 1, 0, 0, -1, {1.0}, 1e-15},
      {"t^3 + 1", 1, 0, 0, 1, {-1.0}, 1e-15},
      {"t^3 - 8", 1, 0, 0, -8, {2.0}, 1e-14},
      {"t^3 + t + 10", 1, 0, 1, 10, {-2.0}, 1e-14},
      // Three real roots (trigonometric): largest, middle, smallest.
      {"(t-1)(t-2)(t-3)", 1, -6, 11, -6, {3.0, 2.0, 1.0}, 1e-13},
      {"-(t-1)(t-2)(t-3)", -1, 6, -11, 6, {3.0, 2.0, 1.0}, 1e-13},
      {"t^3 - t", 1, 0, -1, 0, {1.0, 0.0, -1.0}, 1e-15},
      // Exact double roots: the double root first.
      {"(t-0.5)^2 (t-1)", 1, -2, 1.25, -0.25, {0.5, 1.0}, 1e-15},
      {"(t-1)^2 (t+2)", 1, 0, -3, 2, {1.0, -2.0}, 1e-15},
      {"t^2 (t-1)", 1, -1, 0, 0, {0.0, 1.0}, 1e-15},
      // Triple roots: exact ones take the triple-root branch; rounded ones
      // reach the trigonometric branch with p = 0 and still give the root
      // once, never NaN.
      {"t^3", 1, 0, 0, 0, {0.0}, 0.0},
      {"(t+3)^3", 1, 9, 27, 27, {-3.0}, 1e-15},
      {"(t-1)^3", 1, -3, 3, -1, {1.0}, 1e-15},
      {"(t-2)^3", 1, -6, 12, -8, {2.0}, 1e-15},
      {"2 (t-1)^3", 2, -6, 6, -2, {1.0}, 1e-15},
      {"(t-0.5)^3", 1, -1.5, 0.75, -0.125, {0.5}, 1e-15},
      // A negligible leading coefficient: the quadratic, then the linear.
      {"t^2 - 1", 0, 1, 0, -1, {1.0, -1.0}, 0.0},
      {"1e-31 t^3 + t^2 - 1", 1e-31, 1, 0, -1, {1.0, -1.0}, 0.0},
      {"t^2 - 2t + 1", 0, 1, -2, 1, {1.0}, 0.0},
      {"t^2 + 1", 0, 1, 0, 1, {}, 0.0},
      {"2t - 1", 0, 0, 2, -1, {0.5}, 0.0},
      {"5", 0, 0, 0, 5, {}, 0.0},
      // Coefficients that are not numbers have no roots.
      {"NaN t^3 + ...", kNaN, 1, 0, -1, {}, 0.0},
      {"... + NaN", 1, 0, 0, kNaN, {}, 0.0},
      {"inf t^2 ...", 1, kInf, 0, -1, {}, 0.0},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    CubicResult const r = solveCubic(c.a, c.b, c.c, c.d);
    EXPECT_EQ(r.warning, "");
    ASSERT_EQ(r.count, static_cast<int>(c.roots.size()));
    for (int k = 0; k < r.count; ++k) {
      EXPECT_NEAR(r.roots[k], c.roots[k], c.tolerance) << "root " << k;
      EXPECT_LE(cubicBackwardError(c.a, c.b, c.c, c.d, r.roots[k]), 1e-15) << "root " << k;
    }
    for (int k = r.count; k < 3; ++k) EXPECT_TRUE(std::isnan(r.roots[k])) << "slot " << k << " was written";
  }
}

TEST(CubicSolverTest, NegligibleCoefficientsWarnWithBothLines) {
  struct Case {
    double a, b, c, d;
    std::vector<double> roots;
    std::string warning;
  };
  std::string const first =
      "WARNING: cubicEquationSolver(): all coefficients are less than 1e-30 in absolute value\n";
  std::vector<Case> const cases{
      {0,
       0,
       0,
       0,
       {},
       first + "WARNING: cubicEquationSolver(): coeficients are a=0, b=0, c=0, d=0, for a polynomial in the form a "
               "t^3 + b t^2 + c t + d\n"},
      // Still solved after the warning: 1e-31 t (t-1)(t-2).
      {1e-31,
       -3e-31,
       2e-31,
       0,
       {2.0, 1.0, 0.0},
       first + "WARNING: cubicEquationSolver(): coeficients are a=1e-31, b=-3e-31, c=2e-31, d=0, for a polynomial in "
               "the form a t^3 + b t^2 + c t + d\n"},
      // The bound itself warns.
      {0,
       0,
       -1e-30,
       1e-30,
       {1.0},
       first + "WARNING: cubicEquationSolver(): coeficients are a=0, b=0, c=-1e-30, d=1e-30, for a polynomial in the "
               "form a t^3 + b t^2 + c t + d\n"},
      // Just above it does not.
      {0, 0, -std::nextafter(1e-30, 1.0), std::nextafter(1e-30, 1.0), {1.0}, ""},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.warning);
    CubicResult const r = solveCubic(c.a, c.b, c.c, c.d);
    EXPECT_EQ(r.warning, c.warning);
    ASSERT_EQ(r.count, static_cast<int>(c.roots.size()));
    for (int k = 0; k < r.count; ++k) EXPECT_NEAR(r.roots[k], c.roots[k], 1e-14);
  }
}

TEST(CubicSolverTest, RandomCubicsWithThreeSeparatedRealRoots) {
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> root(-10.0, 10.0);
  std::uniform_real_distribution<double> lead(0.1, 10.0);
  int tested = 0;
  while (tested < 3000) {
    std::array<double, 3> r{root(rng), root(rng), root(rng)};
    std::sort(r.begin(), r.end());
    if (r[1] - r[0] < 0.5 || r[2] - r[1] < 0.5) continue;
    ++tested;
    double const k = (rng() & 1 ? 1.0 : -1.0) * lead(rng);
    auto const [a, b, c, d] = fromRoots(k, r[0], r[1], r[2]);
    CubicResult const s = solveCubic(a, b, c, d);
    ASSERT_EQ(s.count, 3) << a << " " << b << " " << c << " " << d;
    // The trigonometric order: descending.
    EXPECT_GE(s.roots[0], s.roots[1]);
    EXPECT_GE(s.roots[1], s.roots[2]);
    for (int i = 0; i < 3; ++i) {
      EXPECT_LE(cubicBackwardError(a, b, c, d, s.roots[i]), 1e-14);
      EXPECT_NEAR(s.roots[i], r[2 - i], 1e-12 * std::max(1.0, std::fabs(r[2 - i])));
    }
    double const e1 = s.roots[0] + s.roots[1] + s.roots[2];
    double const e2 = s.roots[0] * s.roots[1] + s.roots[0] * s.roots[2] + s.roots[1] * s.roots[2];
    double const e3 = s.roots[0] * s.roots[1] * s.roots[2];
    EXPECT_NEAR(e1, -b / a, 1e-10 * (std::fabs(r[0]) + std::fabs(r[1]) + std::fabs(r[2])));
    EXPECT_NEAR(e2, c / a, 1e-10 * std::max(1.0, std::fabs(c / a)) * 10);
    EXPECT_NEAR(e3, -d / a, 1e-10 * std::max(1.0, std::fabs(r[0] * r[1] * r[2])));
  }
}

TEST(CubicSolverTest, RandomCubicsWithOneRealRoot) {
  std::mt19937_64 rng(12);
  std::uniform_real_distribution<double> value(-10.0, 10.0);
  for (int n = 0; n < 3000; ++n) {
    // (t - r)(t^2 + p t + q) with p^2 - 4q <= -1: one real root r.
    double const r = value(rng);
    double const p = value(rng);
    double const q = p * p / 4.0 + 1.0 + std::fabs(value(rng));
    double const k = value(rng);
    if (std::fabs(k) < 0.01) continue;
    double const a = k, b = k * (p - r), c = k * (q - p * r), d = -k * q * r;
    CubicResult const s = solveCubic(a, b, c, d);
    ASSERT_EQ(s.count, 1) << r << " " << p << " " << q;
    EXPECT_NEAR(s.roots[0], r, 1e-12 * std::max(1.0, std::fabs(r)));
    EXPECT_LE(cubicBackwardError(a, b, c, d, s.roots[0]), 1e-14);
  }
}

TEST(CubicSolverTest, NearDoubleRootsGiveAccurateRoots) {
  // (t - r)(t - r - eps)(t - s) with s well apart: under rounding the
  // count may be 1 (the pair lost), 2 or 3, but every root reported is a
  // root to rounding and lies within the sqrt(rounding) reach of a true
  // one.  Families on the edge of the arccos domain, such as
  // (t - 0.1)^2 (t - 1.1), need the clamp.
  std::mt19937_64 rng(13);
  std::uniform_real_distribution<double> value(-5.0, 5.0);
  std::vector<std::array<double, 3>> families{
      {0.1, 0.1, 1.1}, {0.1, 0.1, -2.7}, {0.2, 0.2, -3.3}, {0.2, 0.2, 0.8}, {1.0, 1.0, 2.0}, {2.0, 2.0, 1.0},
  };
  for (double eps : {0.0, 1e-14, 1e-12, 1e-9, 1e-6})
    for (int n = 0; n < 2000;) {
      double const r = value(rng), s = value(rng);
      if (std::fabs(r - s) < 0.5) continue;
      families.push_back({r, r + eps, s});
      ++n;
    }
  int counts[4] = {0, 0, 0, 0};
  for (auto const& f : families) {
    SCOPED_TRACE(testing::Message() << std::setprecision(17) << f[0] << " " << f[1] << " " << f[2]);
    auto const [a, b, c, d] = fromRoots(1.0, f[0], f[1], f[2]);
    CubicResult const s = solveCubic(a, b, c, d);
    ASSERT_GE(s.count, 1);
    ++counts[s.count];
    for (int k = 0; k < s.count; ++k) {
      ASSERT_TRUE(std::isfinite(s.roots[k]));
      EXPECT_LE(cubicBackwardError(a, b, c, d, s.roots[k]), 1e-13);
      double nearest = kInf;
      for (double t : f) nearest = std::min(nearest, std::fabs(s.roots[k] - t) / std::max(1.0, std::fabs(t)));
      EXPECT_LE(nearest, 2e-6);
    }
  }
  // Every outcome occurs; none is an error.
  EXPECT_GT(counts[1], 0);
  EXPECT_GT(counts[2], 0);
  EXPECT_GT(counts[3], 0);
}

TEST(CubicSolverTest, RoundedTripleRootsNeverGiveNaN) {
  // (t - r)^3 and its neighbours with r not exactly representable in the
  // coefficients: the discriminants are rounding noise, any branch may be
  // taken, and the roots are only as good as that noise allows; but the
  // count is at least 1 and no root is NaN or infinite.
  std::mt19937_64 rng(21);
  std::uniform_real_distribution<double> value(-5.0, 5.0);
  for (double eps : {0.0, 1e-12, 1e-9})
    for (int n = 0; n < 2000; ++n) {
      double const r = value(rng);
      for (auto const& f : {std::array<double, 3>{r, r, r + eps}, std::array<double, 3>{r, r + eps, r - eps}}) {
        auto const [a, b, c, d] = fromRoots(1.0, f[0], f[1], f[2]);
        CubicResult const s = solveCubic(a, b, c, d);
        ASSERT_GE(s.count, 1) << std::setprecision(17) << r;
        for (int k = 0; k < s.count; ++k) ASSERT_TRUE(std::isfinite(s.roots[k])) << std::setprecision(17) << r;
      }
    }
}

// ---------------------------------------------------------------------------
// Cubic: roots known in closed form
//
// k (t - z0)(t - z1)(t - z2) with z0 real and z1, z2 both real or a
// conjugate pair, its coefficients computed in quadruple precision and
// rounded once, so that each is within half a unit in the last place of
// the exact one.  A computed root t is compared with the nearest z_i at
// the accuracy the conditioning allows, which follows from the residual:
// |P(t)| <= eps S(|t|), S(x) = sum_k |c_k| x^k, with eps = 16u (u =
// 2^-53: one u of coefficient rounding, up to 7u left by the solver, a
// factor 2 for S taken at |z_i| rather than at |t|).  With z_i the root
// nearest t and e = |t - z_i|, every |t - z_j| >= max(e, |z_i - z_j|/2),
// so e prod_{j != i} max(e, |z_i - z_j|/2) <= eps S/|k|: the bound rho_i
// solves that with equality.  For a simple root it is the first-order
// bound eps S/|P'(z_i)| (up to a factor 2 per neighbour); for a cluster of
// m roots narrower than it, about (eps S/(|k| prod over the rest))^(1/m),
// the eps^(1/m) loss of a multiple root.  Roots are asserted to the
// relative error 1e-12 wherever rho_i allows it, and to rho_i elsewhere.

constexpr double kUnit = 0x1p-53;

struct KnownCubic {
  double k;
  std::array<Complex, 3> z;
  std::array<double, 4> coefficients;
};

KnownCubic knownCubic(double k, double z0, Complex z1, Complex z2) {
  using Quad = __float128;
  // k (t - z0)(t^2 + beta t + gamma), beta = -(z1 + z2), gamma = z1 z2.
  Quad const K = k, r = z0;
  Quad const beta = -(Quad(z1.real()) + Quad(z2.real()));
  Quad const gamma = Quad(z1.real()) * Quad(z2.real()) - Quad(z1.imag()) * Quad(z2.imag());
  return {k,
          {Complex(z0), z1, z2},
          {static_cast<double>(K), static_cast<double>(K * (beta - r)), static_cast<double>(K * (gamma - r * beta)),
           static_cast<double>(-K * r * gamma)}};
}

KnownCubic threeReal(double k, double z0, double z1, double z2) { return knownCubic(k, z0, z1, z2); }

// k (t - r)((t - p)^2 + q^2).
KnownCubic oneReal(double k, double r, double p, double q) { return knownCubic(k, r, {p, q}, {p, -q}); }

// sum_k |c_k| x^k.
double magnitudeSum(std::array<double, 4> const& c, double x) {
  return ((std::fabs(c[0]) * x + std::fabs(c[1])) * x + std::fabs(c[2])) * x + std::fabs(c[3]);
}

// |p(t)| / S(|t|) in extended precision: the componentwise backward error
// of t as a root of the stored coefficients.
double componentwiseBackwardError(std::array<double, 4> const& c, double t) {
  long double const x = t;
  long double const value = ((c[0] * x + c[1]) * x + c[2]) * x + c[3];
  double const scale = magnitudeSum(c, std::fabs(t));
  return scale == 0 ? 0.0 : static_cast<double>(std::fabs(value) / scale);
}

// rho_i above.
double attainableError(KnownCubic const& p, std::size_t i) {
  double const target = 16 * kUnit * magnitudeSum(p.coefficients, std::abs(p.z[i])) / std::fabs(p.k);
  auto const reach = [&](double e) {
    double v = e;
    for (std::size_t j = 0; j < 3; ++j)
      if (j != i) v *= std::max(e, std::abs(p.z[i] - p.z[j]) / 2);
    return v;
  };
  double lo = 0.0, hi = target;
  while (reach(hi) < target) hi *= 2;
  for (int n = 0; n < 100; ++n) {
    double const mid = (lo + hi) / 2;
    (reach(mid) < target ? lo : hi) = mid;
  }
  return hi;
}

double tolerance(KnownCubic const& p, std::size_t i) {
  return std::max(1e-12 * std::abs(p.z[i]), attainableError(p, i));
}

// Solves p and checks every root returned against the nearest known one,
// and its residual; returns the roots.
CubicResult expectKnownRoots(KnownCubic const& p) {
  auto const [a, b, c, d] = p.coefficients;
  CubicResult const s = solveCubic(a, b, c, d);
  EXPECT_EQ(s.warning, "");
  EXPECT_GE(s.count, 1);
  for (int n = 0; n < s.count; ++n) {
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < 3; ++i)
      if (std::abs(s.roots[n] - p.z[i]) < std::abs(s.roots[n] - p.z[nearest])) nearest = i;
    double const distance = std::abs(s.roots[n] - p.z[nearest]);
    if (p.z[nearest].imag() == 0.0) {
      EXPECT_LE(distance, tolerance(p, nearest))
          << "root " << n << " = " << s.roots[n] << ", nearest " << p.z[nearest];
      EXPECT_LE(componentwiseBackwardError(p.coefficients, s.roots[n]), 7 * kUnit) << "root " << n;
    } else {
      // A pair close to the real axis that the rounded discriminant took
      // for real roots: no real point is nearer to it than its imaginary
      // part, and the minimum of |p| on the real axis next to it is
      // within 2/sqrt(3) of that.
      EXPECT_LE(distance, 1.2 * std::fabs(p.z[nearest].imag()) + tolerance(p, nearest))
          << "root " << n << " = " << s.roots[n] << ", nearest " << p.z[nearest];
    }
  }
  return s;
}

// Whether some root of s is the real root p.z[i] to within its tolerance.
bool found(CubicResult const& s, KnownCubic const& p, std::size_t i) {
  for (int n = 0; n < s.count; ++n)
    if (std::fabs(s.roots[n] - p.z[i].real()) <= tolerance(p, i)) return true;
  return false;
}

TEST(CubicSolverTest, ReportedNearTripleRootAndFarApartRoots) {
  // (t - 1)((t - 1)^2 + 1e-8): the rounded Delta once gave 1.0018599.  The
  // root is 1 to within the first-order bound u sum |c_k| / |p'(1)|
  // = 1.1e-16 * 8 / 1e-8 ~ 1e-7.
  CubicResult const near = solveCubic(1, -3, 3.00000001, -1.00000001);
  ASSERT_EQ(near.count, 1);
  EXPECT_NEAR(near.roots[0], 1.0, 1e-7);
  // 1e-8 t^3 + (t - 1)(t - 2): the roots 1 + 1e-8 (1 + O(1e-8)),
  // 2 - 8e-8 (1 + O(1e-7)) and, from their sum -1e8, -1e8 - 3 + 7e-8; the
  // trigonometric form once gave 1.787 and 1.213 for the two small ones.
  CubicResult const far = solveCubic(1e-8, 1, -3, 2);
  ASSERT_EQ(far.count, 3);
  EXPECT_NEAR(far.roots[0], 2 - 8e-8, 2e-12);
  EXPECT_NEAR(far.roots[1], 1 + 1e-8, 1e-12);
  EXPECT_NEAR(far.roots[2], -1e8 - 3, 1e-4);
}

TEST(CubicSolverTest, RootsKnownInClosedForm) {
  // Families of cubics built from their roots.  count: the number of roots
  // every member must give (0: any, where rounding decides the branch);
  // isolated: the indices of the roots that must each be found.
  struct Family {
    std::string name;
    int count;
    std::vector<std::size_t> isolated;
    std::function<KnownCubic(std::mt19937_64&)> make;
  };
  using Rng = std::mt19937_64;
  auto const uniform = [](Rng& rng, double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rng);
  };
  auto const lead = [uniform](Rng& rng) { return (rng() & 1 ? 1.0 : -1.0) * std::pow(10.0, uniform(rng, -3, 3)); };
  // Random sign, magnitude 10^e times 1 .. 10.
  auto const ofSize = [uniform](Rng& rng, int e) {
    return (rng() & 1 ? 1.0 : -1.0) * std::pow(10.0, e + uniform(rng, 0, 1));
  };
  std::vector<Family> families;
  for (double w : {1e-3, 1e-5, 1e-7}) {
    std::string const width = testing::PrintToString(w);
    // r, r + w and s at least 0.5 away: s is always found.
    families.push_back({"pair " + width, 0, {2}, [=](Rng& rng) {
                          double const r = uniform(rng, -10, 10);
                          double s = uniform(rng, -10, 10);
                          if (std::fabs(s - r) < 0.5) s = r + (s < r ? -0.5 : 0.5);
                          return threeReal(lead(rng), r, r + w, s);
                        }});
    // Three real roots within w.
    families.push_back({"triple " + width, 0, {}, [=](Rng& rng) {
                          double const r = uniform(rng, -10, 10);
                          return threeReal(lead(rng), r, r + w * uniform(rng, 0.1, 1), r - w * uniform(rng, 0.1, 1));
                        }});
    // A real root and a complex pair within w of it.
    families.push_back({"one real, pair within " + width, 0, {0}, [=](Rng& rng) {
                          double const r = uniform(rng, -10, 10);
                          return oneReal(lead(rng), r, r + w * uniform(rng, -1, 1), w * uniform(rng, 0.1, 1));
                        }});
  }
  // Magnitudes 10^e .. 10^(e+1) of far-apart exponents; roots of one size
  // stay a factor 1.5 apart.  (Roots all of one size far from 1 are not
  // here: the absolute eps on the scaled discriminant takes them for
  // multiple roots.)
  auto const awayFrom = [](double z, double other) {
    double const ratio = std::fabs(z / other);
    return ratio > 1 / 1.5 && ratio < 1.5 ? 3 * z : z;
  };
  for (std::array<int, 3> e :
       {std::array<int, 3>{-8, 0, 8}, {-8, -4, 0}, {0, 4, 8}, {-4, 0, 4}, {-8, -8, 0}, {0, 8, 8}}) {
    std::string const name = "three real of sizes 1e" + std::to_string(e[0]) + ", 1e" + std::to_string(e[1]) +
                             ", 1e" + std::to_string(e[2]);
    families.push_back({name, 3, {0, 1, 2}, [=](Rng& rng) {
                          double const z0 = ofSize(rng, e[0]);
                          double const z1 = awayFrom(ofSize(rng, e[1]), z0);
                          double const z2 = awayFrom(ofSize(rng, e[2]), z1);
                          return threeReal(lead(rng), z0, z1, z2);
                        }});
  }
  for (std::array<int, 2> e : {std::array<int, 2>{-8, 0}, {0, -8}, {8, 0}, {0, 8}, {-8, 8}, {8, -8}, {-4, 4}}) {
    std::string const name =
        "one real of size 1e" + std::to_string(e[0]) + ", a pair of size 1e" + std::to_string(e[1]);
    families.push_back({name, 1, {0}, [=](Rng& rng) {
                          double const m = std::fabs(ofSize(rng, e[1])), phi = uniform(rng, 0.1, 3.0);
                          return oneReal(lead(rng), ofSize(rng, e[0]), m * std::cos(phi), m * std::sin(phi));
                        }});
  }
  Rng rng(31);
  for (Family const& f : families) {
    SCOPED_TRACE(f.name);
    // A few failing members of a family tell enough.
    auto const reported = [] {
      return testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    };
    int const before = reported();
    for (int n = 0; n < 1000 && reported() - before < 6; ++n) {
      KnownCubic const p = f.make(rng);
      SCOPED_TRACE(testing::Message() << std::setprecision(17) << "k = " << p.k << ", roots " << p.z[0] << " "
                                      << p.z[1] << " " << p.z[2]);
      CubicResult const s = expectKnownRoots(p);
      if (f.count != 0) {
        EXPECT_EQ(s.count, f.count);
      }
      for (std::size_t i : f.isolated) EXPECT_TRUE(found(s, p, i)) << "root " << i << " not found";
    }
  }
}

// ---------------------------------------------------------------------------
// quadraticEquationSolver and solveQuadratic

struct QuadraticResult {
  int count;
  std::array<double, 2> roots;
};

QuadraticResult solveQuadraticEquation(double a, double b, double c) {
  QuadraticResult r{};
  r.roots.fill(kNaN);
  r.count = quadraticEquationSolver(a, b, c, r.roots);
  return r;
}

TEST(QuadraticSolverTest, CasesInAscendingOrder) {
  struct Case {
    char const* name;
    double a, b, c;
    std::vector<double> roots;
  };
  std::vector<Case> const cases{
      {"x^2 - 3x + 2", 1, -3, 2, {1.0, 2.0}},
      {"x^2 - 1 (sgn(0) = -1)", 1, 0, -1, {-1.0, 1.0}},
      {"2x^2 + 3x - 2", 2, 3, -2, {-2.0, 0.5}},
      {"-x^2 + 3x - 2", -1, 3, -2, {1.0, 2.0}},
      {"x^2 - 2x + 1", 1, -2, 1, {1.0}},
      {"x^2 + 1", 1, 0, 1, {}},
      {"x^2 + x + 1", 1, 1, 1, {}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    QuadraticResult const r = solveQuadraticEquation(c.a, c.b, c.c);
    ASSERT_EQ(r.count, static_cast<int>(c.roots.size()));
    for (int k = 0; k < r.count; ++k) EXPECT_DOUBLE_EQ(r.roots[k], c.roots[k]);
    for (int k = r.count; k < 2; ++k) EXPECT_TRUE(std::isnan(r.roots[k]));
  }
}

TEST(QuadraticSolverTest, StableFormKeepsTheSmallRootAccurate) {
  // x^2 - 1e8 x + 1: roots 1e8 and 1e-8 (1 + 1e-16); the textbook formula
  // loses the small one completely.
  QuadraticResult const r = solveQuadraticEquation(1.0, -1e8, 1.0);
  ASSERT_EQ(r.count, 2);
  EXPECT_NEAR(r.roots[0], 1e-8, 1e-8 * 1e-15);
  EXPECT_NEAR(r.roots[1], 1e8, 1e8 * 1e-15);
  QuadraticResult const s = solveQuadraticEquation(1.0, 1e8, 1.0);
  ASSERT_EQ(s.count, 2);
  EXPECT_NEAR(s.roots[0], -1e8, 1e8 * 1e-15);
  EXPECT_NEAR(s.roots[1], -1e-8, 1e-8 * 1e-15);
}

TEST(QuadraticSolverTest, ZeroLeadingCoefficientKeepsIeeeMeaning) {
  // b x = 0 with a = 0: the stable form gives an infinite root and the
  // zero root; as tan(phi) they are the directions pi/2 and 0.
  for (double b : {1.0, -1.0, 3.5}) {
    SCOPED_TRACE(b);
    QuadraticResult const r = solveQuadraticEquation(0.0, b, 0.0);
    ASSERT_EQ(r.count, 2);
    EXPECT_LT(r.roots[0], r.roots[1]);
    std::vector<double> angles;
    for (double t : r.roots) {
      double phi = std::atan2(t, 1.0);
      if (phi < 0) phi += std::numbers::pi;
      angles.push_back(phi);
    }
    std::sort(angles.begin(), angles.end());
    EXPECT_EQ(angles[0], 0.0);
    EXPECT_DOUBLE_EQ(angles[1], std::numbers::pi / 2);
  }
  // b x + c = 0 with a = 0: the finite root is the linear one.
  QuadraticResult const linear = solveQuadraticEquation(0.0, 2.0, 1.0);
  ASSERT_EQ(linear.count, 2);
  EXPECT_EQ(linear.roots[0], -kInf);
  EXPECT_EQ(linear.roots[1], -0.5);
  // A form that vanishes identically: one root that is not a number.
  QuadraticResult const none = solveQuadraticEquation(0.0, 0.0, 0.0);
  ASSERT_EQ(none.count, 1);
  EXPECT_TRUE(std::isnan(none.roots[0]));
}

TEST(SolveQuadraticTest, RealRootsAscendingAndComplexPairsNegativeImaginaryFirst) {
  struct Case {
    double a2, a1, a0;
    bool real;
    Complex first, second;
  };
  std::vector<Case> const cases{
      {1, -3, 2, true, {1, 0}, {2, 0}},
      {-1, 3, -2, true, {1, 0}, {2, 0}},
      {1, 0, -4, true, {-2, 0}, {2, 0}},
      {1, -2, 1, true, {1, 0}, {1, 0}},
      {1, 0, 1, false, {0, -1}, {0, 1}},
      {-1, 0, -1, false, {0, -1}, {0, 1}},
      {2, 2, 1, false, {-0.5, -0.5}, {-0.5, 0.5}},
      {1, -2, 7, false, {1, -std::sqrt(6.0)}, {1, std::sqrt(6.0)}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a2 << " " << c.a1 << " " << c.a0);
    double re1 = kNaN, im1 = kNaN, re2 = kNaN, im2 = kNaN;
    EXPECT_EQ(solveQuadratic(c.a2, c.a1, c.a0, re1, im1, re2, im2), c.real);
    EXPECT_DOUBLE_EQ(re1, c.first.real());
    EXPECT_DOUBLE_EQ(im1, c.first.imag());
    EXPECT_DOUBLE_EQ(re2, c.second.real());
    EXPECT_DOUBLE_EQ(im2, c.second.imag());
  }
}

TEST(SolveQuadraticTest, RandomRootsSatisfyThePolynomial) {
  std::mt19937_64 rng(14);
  std::uniform_real_distribution<double> value(-10.0, 10.0);
  for (int n = 0; n < 5000; ++n) {
    double const a2 = value(rng), a1 = value(rng), a0 = value(rng);
    if (std::fabs(a2) < 1e-3) continue;
    double re1, im1, re2, im2;
    bool const real = solveQuadratic(a2, a1, a0, re1, im1, re2, im2);
    EXPECT_EQ(real, a1 * a1 - 4 * a2 * a0 >= 0);
    Complex const z1{re1, im1}, z2{re2, im2};
    for (Complex z : {z1, z2}) {
      double const scale = std::fabs(a2) * std::norm(z) + std::fabs(a1) * std::abs(z) + std::fabs(a0);
      EXPECT_LE(std::abs((a2 * z + a1) * z + a0), 1e-14 * scale);
    }
    EXPECT_NEAR(std::abs(z1 + z2 + a1 / a2), 0.0, 1e-13 * (std::abs(z1) + std::abs(z2)));
    EXPECT_NEAR(std::abs(z1 * z2 - a0 / a2), 0.0, 1e-13 * std::max(1.0, std::abs(z1 * z2)));
    if (real) {
      EXPECT_LE(re1, re2);
    } else {
      EXPECT_LT(im1, 0.0);
      EXPECT_EQ(im2, -im1);
      EXPECT_EQ(re1, re2);
    }
  }
}

// ---------------------------------------------------------------------------
// Eigenproblems

Mat2 transpose(Mat2 const& A) { return Mat2{A(0, 0), A(1, 0), A(0, 1), A(1, 1)}; }

CVec times(Mat2 const& A, CVec const& x) {
  return {A(0, 0) * x[0] + A(0, 1) * x[1], A(1, 0) * x[0] + A(1, 1) * x[1]};
}

double cnorm(CVec const& x) { return std::sqrt(std::norm(x[0]) + std::norm(x[1])); }

double frobenius(Mat2 const& A) {
  return std::sqrt(A(0, 0) * A(0, 0) + A(0, 1) * A(0, 1) + A(1, 0) * A(1, 0) + A(1, 1) * A(1, 1));
}

CVec rightOf(EigenRecord const& r) {
  return {Complex{r.rightRe[0], r.rightIm[0]}, Complex{r.rightRe[1], r.rightIm[1]}};
}
CVec leftOf(EigenRecord const& r) { return {Complex{r.leftRe[0], r.leftIm[0]}, Complex{r.leftRe[1], r.leftIm[1]}}; }
Complex lambdaOf(EigenRecord const& r) { return {r.eigenvalue.re, r.eigenvalue.im}; }

// |X x - lambda Y x| / ((|X| + |lambda| |Y|) |x|).
double pencilResidual(Mat2 const& X, Mat2 const& Y, Complex lambda, CVec const& x) {
  CVec const Xx = times(X, x);
  CVec const Yx = times(Y, x);
  CVec const diff{Xx[0] - lambda * Yx[0], Xx[1] - lambda * Yx[1]};
  if (cnorm(diff) == 0.0) return 0.0;
  return cnorm(diff) / ((frobenius(X) + std::abs(lambda) * frobenius(Y)) * cnorm(x));
}

Mat2 const kIdentity{1.0, 0.0, 0.0, 1.0};

// Every property a record of the pencil (A, B) must have.
void expectEigenRecord(Mat2 const& A, Mat2 const& B, EigenRecord const& r, bool standard, double tol) {
  Complex const lambda = lambdaOf(r);
  CVec const right = rightOf(r);
  CVec const left = leftOf(r);
  ASSERT_GT(cnorm(right), 0.0);
  ASSERT_GT(cnorm(left), 0.0);
  EXPECT_LE(pencilResidual(A, B, lambda, right), tol) << "A r = lambda B r";
  EXPECT_LE(pencilResidual(transpose(A), transpose(B), lambda, left), tol) << "l^T A = lambda l^T B";
  if (r.eigenvalue.im == 0.0) {
    EXPECT_EQ(r.rightIm, DVec<2>());
    EXPECT_EQ(r.leftIm, DVec<2>());
    if (standard) {
      EXPECT_NEAR(VecMat::norm(r.rightRe), 1.0, 1e-15);
      EXPECT_NEAR(VecMat::dot(r.leftRe, r.rightRe), 1.0, 1e-12 * VecMat::norm(r.leftRe));
    } else {
      EXPECT_NEAR(VecMat::dot(r.leftRe, B * r.rightRe), 1.0,
                  1e-12 * VecMat::norm(r.leftRe) * frobenius(B) * VecMat::norm(r.rightRe));
    }
  } else {
    EXPECT_NEAR(cnorm(right), 1.0, 1e-15);
    EXPECT_NEAR(cnorm(left), 1.0, 1e-15);
  }
}

TEST(EigenProblemTest, EigenvaluesOfSpecialMatrices) {
  struct Case {
    char const* name;
    Mat2 A;
    Complex first, second;
  };
  double const s6 = std::sqrt(6.0);
  std::vector<Case> const cases{
      {"rotation", {0, -1, 1, 0}, {0, -1}, {0, 1}},
      {"rotation back", {0, 1, -1, 0}, {0, -1}, {0, 1}},
      {"complex, second row larger", {1, -2, 3, 1}, {1, -s6}, {1, s6}},
      {"complex, first row larger", {1, -3, 2, 1}, {1, -s6}, {1, s6}},
      {"diagonal", {1, 0, 0, 2}, {1, 0}, {2, 0}},
      {"diagonal, descending", {3, 0, 0, -1}, {-1, 0}, {3, 0}},
      {"upper triangular", {2, 1, 0, 3}, {2, 0}, {3, 0}},
      {"lower triangular", {2, 0, 1, 3}, {2, 0}, {3, 0}},
      {"symmetric", {2, 1, 1, 2}, {1, 0}, {3, 0}},
      {"scalar", {2, 0, 0, 2}, {2, 0}, {2, 0}},
      {"zero", {0, 0, 0, 0}, {0, 0}, {0, 0}},
  };
  EigenProblem<2> const problem;
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Eigenvalue out[2];
    problem.eigenvalues(c.A, out);
    EXPECT_DOUBLE_EQ(out[0].re, c.first.real());
    EXPECT_DOUBLE_EQ(out[0].im, c.first.imag());
    EXPECT_DOUBLE_EQ(out[1].re, c.second.real());
    EXPECT_DOUBLE_EQ(out[1].im, c.second.imag());
    for (int family : {0, 1, 2, -1}) {
      Eigenvalue one{kNaN, kNaN};
      problem.eigenvalue(c.A, family, one);
      EXPECT_EQ(one, out[family == 0 ? 0 : 1]) << "family " << family;
    }
  }
}

TEST(EigenProblemTest, EigenvectorsOnEveryPathOfTheClosedForm) {
  // Real distinct (either row's candidate chosen), real double with M = 0
  // (the (1, 0) fallback), complex with either row's candidate.
  std::vector<Mat2> const matrices{
      {1, 0, 0, 2},  {3, 0, 0, -1},  {2, 1, 0, 3},       {2, 0, 1, 3},       {2, 1, 1, 2},
      {2, 0, 0, 2},  {0, 0, 0, 0},   {0, -1, 1, 0},      {0, 1, -1, 0},      {1, -2, 3, 1},
      {1, -3, 2, 1}, {4, -5, 2, -3}, {1, 1e-3, 1e-3, 1}, {1e6, 1, 1, -1e-6},
  };
  EigenProblem<2> const problem;
  for (Mat2 const& A : matrices) {
    SCOPED_TRACE(testing::Message() << "A = " << A);
    std::vector<EigenRecord> records(5);
    problem.eigenRecords(A, records);
    ASSERT_EQ(records.size(), 2u);
    Eigenvalue out[2];
    problem.eigenvalues(A, out);
    for (int k = 0; k < 2; ++k) {
      EXPECT_EQ(records[k].eigenvalue, out[k]);
      expectEigenRecord(A, kIdentity, records[k], true, 1e-14);
      EigenRecord single;
      problem.eigenRecord(A, k, single);
      EXPECT_EQ(single.eigenvalue, records[k].eigenvalue);
      EXPECT_EQ(single.rightRe, records[k].rightRe);
      EXPECT_EQ(single.leftRe, records[k].leftRe);
    }
  }
}

TEST(EigenProblemTest, CloseEigenvaluesAreResolvedToAboutTheSquareRootOfRounding) {
  // The roots of the characteristic polynomial carry the rounding of its
  // coefficients: a split below about sqrt(eps) |A| is not resolved.
  for (double delta : {1e-3, 1e-5, 1e-7, 1e-9}) {
    SCOPED_TRACE(delta);
    Eigenvalue out[2];
    EigenProblem<2>().eigenvalues(Mat2{1, delta, delta, 1}, out);
    EXPECT_NEAR(out[0].re, 1 - delta, 2e-8);
    EXPECT_NEAR(out[1].re, 1 + delta, 2e-8);
    EXPECT_EQ(out[0].im, 0.0);
  }
}

TEST(EigenProblemTest, DefectiveEigenvalueHasARightVectorButNoNormalisableLeftOne) {
  // A = [[1, 1], [0, 1]]: l . r = 0, so the left vector is not finite.
  Mat2 const A{1, 1, 0, 1};
  EigenRecord r;
  EigenProblem<2>().eigenRecord(A, 0, r);
  EXPECT_EQ(r.eigenvalue, (Eigenvalue{1.0, 0.0}));
  EXPECT_EQ(VecMat::norm(r.rightRe), 1.0);
  EXPECT_LE(pencilResidual(A, kIdentity, 1.0, rightOf(r)), 1e-16);
  EXPECT_FALSE(std::isfinite(r.leftRe[0]) && std::isfinite(r.leftRe[1]));
}

TEST(EigenProblemTest, RandomMatricesSatisfyTheEigenRelations) {
  std::mt19937_64 rng(15);
  std::uniform_real_distribution<double> value(-5.0, 5.0);
  EigenProblem<2> const problem;
  int complexCount = 0;
  for (int n = 0; n < 4000; ++n) {
    Mat2 const A{value(rng), value(rng), value(rng), value(rng)};
    std::vector<EigenRecord> records;
    problem.eigenRecords(A, records);
    ASSERT_EQ(records.size(), 2u);
    Complex const l1 = lambdaOf(records[0]), l2 = lambdaOf(records[1]);
    double const tr = A(0, 0) + A(1, 1);
    double const det = A(0, 0) * A(1, 1) - A(0, 1) * A(1, 0);
    EXPECT_LE(std::abs(l1 + l2 - tr), 1e-14 * frobenius(A));
    EXPECT_LE(std::abs(l1 * l2 - det), 1e-14 * frobenius(A) * frobenius(A));
    if (l1.imag() != 0.0) {
      ++complexCount;
      EXPECT_LT(l1.imag(), 0.0);
      EXPECT_EQ(l2, std::conj(l1));
    } else {
      EXPECT_LE(l1.real(), l2.real());
    }
    for (EigenRecord const& r : records) expectEigenRecord(A, kIdentity, r, true, 1e-14);
  }
  EXPECT_GT(complexCount, 500);
  EXPECT_LT(complexCount, 3500);
}

TEST(EigenProblemTest, PencilSpecialCases) {
  EigenProblem<2> const problem;
  // B = I is the standard problem, exactly.
  for (Mat2 const& A : {Mat2{2, 1, 0, 3}, Mat2{1, -2, 3, 1}, Mat2{0.3, -7, 2, 5}}) {
    Eigenvalue standard[2], pencil[2];
    problem.eigenvalues(A, standard);
    problem.eigenvalues(A, kIdentity, pencil);
    EXPECT_EQ(standard[0], pencil[0]);
    EXPECT_EQ(standard[1], pencil[1]);
  }
  struct Case {
    char const* name;
    Mat2 A, B;
    Complex first, second;
  };
  std::vector<Case> const cases{
      {"B = 2I", {2, 1, 0, 3}, {2, 0, 0, 2}, {1, 0}, {1.5, 0}},
      {"diagonal pencil", {1, 0, 0, 6}, {2, 0, 0, 3}, {0.5, 0}, {2, 0}},
      {"A = 3B: every vector", {3, 6, 9, 12}, {1, 2, 3, 4}, {3, 0}, {3, 0}},
      {"rotation over 2I", {0, -1, 1, 0}, {2, 0, 0, 2}, {0, -0.5}, {0, 0.5}},
      {"triangular B", {1, 0, 0, 1}, {1, 1, 0, 1}, {1, 0}, {1, 0}},
      // -lambda^2 + 5 lambda - 2 = 0.
      {"negative det B", {1, 2, 3, 4}, {0, 1, 1, 0}, {(5 - std::sqrt(17.0)) / 2, 0}, {(5 + std::sqrt(17.0)) / 2, 0}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Eigenvalue out[2];
    problem.eigenvalues(c.A, c.B, out);
    // det(A - lambda B) = 0 at each root.
    for (Eigenvalue const& e : out) {
      Complex const l{e.re, e.im};
      Complex const d = (c.A(0, 0) - l * c.B(0, 0)) * (c.A(1, 1) - l * c.B(1, 1)) -
                        (c.A(0, 1) - l * c.B(0, 1)) * (c.A(1, 0) - l * c.B(1, 0));
      EXPECT_LE(std::abs(d), 1e-14 * std::pow(frobenius(c.A) + std::abs(l) * frobenius(c.B), 2));
    }
    EXPECT_DOUBLE_EQ(out[0].re, c.first.real());
    EXPECT_DOUBLE_EQ(out[0].im, c.first.imag());
    EXPECT_DOUBLE_EQ(out[1].re, c.second.real());
    EXPECT_DOUBLE_EQ(out[1].im, c.second.imag());
    if (std::string(c.name) == "triangular B") continue;  // defective: l^T B r = 0
    std::vector<EigenRecord> records;
    problem.eigenRecords(c.A, c.B, records);
    ASSERT_EQ(records.size(), 2u);
    for (int k = 0; k < 2; ++k) {
      EXPECT_EQ(records[k].eigenvalue, out[k]);
      expectEigenRecord(c.A, c.B, records[k], false, 1e-15);
      EigenRecord single;
      problem.eigenRecord(c.A, c.B, k, single);
      EXPECT_EQ(single.eigenvalue, out[k]);
      EXPECT_EQ(single.rightRe, records[k].rightRe);
      EXPECT_EQ(single.leftIm, records[k].leftIm);
      Eigenvalue one;
      problem.eigenvalue(c.A, c.B, k == 0 ? 0 : 3, one);
      EXPECT_EQ(one, out[k]);
    }
  }
}

TEST(EigenProblemTest, RandomPencilsSatisfyTheEigenRelations) {
  std::mt19937_64 rng(16);
  std::uniform_real_distribution<double> value(-5.0, 5.0);
  std::uniform_real_distribution<double> small(-0.4, 0.4);
  EigenProblem<2> const problem;
  int complexCount = 0;
  for (int n = 0; n < 4000; ++n) {
    Mat2 const A{value(rng), value(rng), value(rng), value(rng)};
    double const scale = 0.5 + std::fabs(value(rng));
    Mat2 const B = scale * (kIdentity + Mat2{small(rng), small(rng), small(rng), small(rng)});
    std::vector<EigenRecord> records;
    problem.eigenRecords(A, B, records);
    ASSERT_EQ(records.size(), 2u);
    Complex const l1 = lambdaOf(records[0]), l2 = lambdaOf(records[1]);
    if (l1.imag() != 0.0) {
      ++complexCount;
      EXPECT_LT(l1.imag(), 0.0);
      EXPECT_EQ(l2, std::conj(l1));
    } else {
      EXPECT_LE(l1.real(), l2.real());
    }
    for (EigenRecord const& r : records) expectEigenRecord(A, B, r, false, 1e-14);
  }
  EXPECT_GT(complexCount, 500);
}

// ---------------------------------------------------------------------------
// Lax speeds

TEST(LaxSpeedTest, LeastSquaresSpeedAndItsSentinel) {
  struct Case {
    DVec<2> jumpF, jumpG;
    double sigma;
  };
  std::vector<Case> const cases{
      {{0, 0}, {0, 0}, 1e8},                                                         // no jump at all
      {{1, 1}, {0, 0}, 1e8},                                                         // no jump in G
      {{2, 4}, {1, 2}, 2.0},                                                         // on the Hugoniot locus
      {{-3, -6}, {1, 2}, -3.0},                                                      // negative, uncapped
      {{-1e12, 0}, {1, 0}, -1e12},                                                   // large negative, uncapped
      {{1, 0}, {0, 1}, 0.0},                                                         // [F] orthogonal to [G]
      {{1e9, 0}, {1, 0}, 1e8},                                                       // above 1e8
      {{1e7, 0}, {1, 0}, 1e7},     {{1, 0}, {1e-5, 0}, 1e5}, {{3, 1}, {1, 1}, 2.0},  // least squares off the locus
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(testing::Message() << c.jumpF << " / " << c.jumpG);
    EXPECT_DOUBLE_EQ(laxShockSpeed(c.jumpF, c.jumpG), c.sigma);
  }
  std::mt19937_64 rng(17);
  std::uniform_real_distribution<double> value(-3.0, 3.0);
  for (int n = 0; n < 1000; ++n) {
    DVec<2> const f{value(rng), value(rng)}, g{value(rng), value(rng)};
    double const sigma = laxShockSpeed(f, g);
    if (sigma == 1e8) continue;
    // The residual of the Rankine-Hugoniot relation is orthogonal to [G].
    EXPECT_NEAR(VecMat::dot(f - sigma * g, g), 0.0, 1e-13 * VecMat::norm(f) * VecMat::norm(g));
  }
}

// G(U) = C U and a quadratic flux F; evaluate has the host law's signature.
struct QuadraticLaw {
  Mat2 C{1.0, 0.0, 0.0, 1.0};
  // F_k = a_k u^2 + b_k u v + c_k v^2 + d_k u + e_k v.
  std::array<double, 5> f0{0.1, -0.2, 0.3, 1.0, 0.5};
  std::array<double, 5> f1{-0.3, 0.4, 0.1, -0.5, 2.0};
  mutable unsigned orderSeen = 99;
  mutable int calls = 0;

  void evaluate(DVec<2>& G, Mat2& DG, VecMat::FixedVector<Mat2, 2>& /*D2G*/, DVec<2>& F, Mat2& DF,
                VecMat::FixedVector<Mat2, 2>& /*D2F*/, DVec<2> const& U, unsigned order) const {
    orderSeen = order;
    ++calls;
    double const u = U[0], v = U[1];
    G = C * U;
    auto value = [&](std::array<double, 5> const& p) {
      return p[0] * u * u + p[1] * u * v + p[2] * v * v + p[3] * u + p[4] * v;
    };
    F = DVec<2>{value(f0), value(f1)};
    if (order >= 1) {
      DG = C;
      DF = Mat2{2 * f0[0] * u + f0[1] * v + f0[3], f0[1] * u + 2 * f0[2] * v + f0[4],
                2 * f1[0] * u + f1[1] * v + f1[3], f1[1] * u + 2 * f1[2] * v + f1[4]};
    }
  }
};

using Expression = EigenvaluesExpression<2, QuadraticLaw>;

static_assert(std::is_same_v<decltype(EigenvaluesExpression<2>::law_), ConsLaw<2> const*>);

// mu is an eigenvalue of X: det(X - mu I) = 0.
void expectEigenvaluesOf(Mat2 const& X, std::array<Eigenvalue, 2> const& eig) {
  for (Eigenvalue const& e : eig) {
    Complex const mu{e.re, e.im};
    Complex const d = (X(0, 0) - mu) * (X(1, 1) - mu) - X(0, 1) * X(1, 0);
    EXPECT_LE(std::abs(d), 1e-13 * std::pow(frobenius(X) + std::abs(mu), 2));
  }
  if (eig[0].im == 0.0)
    EXPECT_LE(eig[0].re, eig[1].re);
  else
    EXPECT_LT(eig[0].im, 0.0);
}

TEST(LaxSpeedTest, ShockBetweenTwoStatesOnAnEigenDirectionHasTheEigenvalueAsSpeed) {
  // For a quadratic F, [F] = DF(midpoint) [U] exactly; with [U] along a
  // real eigenvector r of DF(midpoint) the Lax speed is its eigenvalue.
  QuadraticLaw const law;
  Expression const expression(law);
  std::mt19937_64 rng(18);
  std::uniform_real_distribution<double> value(-2.0, 2.0);
  int tested = 0;
  for (int n = 0; n < 500; ++n) {
    DVec<2> const mid{value(rng), value(rng)};
    DVec<2> G, F;
    Mat2 DG, DF;
    VecMat::FixedVector<Mat2, 2> H;
    law.evaluate(G, DG, H, F, DF, H, mid, 1);
    double const tr = DF(0, 0) + DF(1, 1), det = DF(0, 0) * DF(1, 1) - DF(0, 1) * DF(1, 0);
    double const disc = tr * tr - 4 * det;
    if (disc < 0.1) continue;
    ++tested;
    for (double lambda : {(tr - std::sqrt(disc)) / 2, (tr + std::sqrt(disc)) / 2}) {
      DVec<2> r{DF(0, 1), lambda - DF(0, 0)};
      if (VecMat::norm(r) < 1e-3) r = DVec<2>{lambda - DF(1, 1), DF(1, 0)};
      r /= VecMat::norm(r);
      DVec<2> const UL = mid - 0.01 * r, UR = mid + 0.01 * r;
      std::array<Eigenvalue, 2> eigL, eigR;
      double sigma = kNaN;
      law.orderSeen = 99;
      expression.get_forLaxEntropyConditions(UL, eigL, UR, eigR, sigma);
      EXPECT_EQ(law.orderSeen, 1u);
      EXPECT_NEAR(sigma, lambda, 1e-12 * std::max(1.0, std::fabs(lambda)));
      // The characteristic speeds relative to the shock.
      Mat2 DFL, DFR;
      law.evaluate(G, DG, H, F, DFL, H, UL, 1);
      law.evaluate(G, DG, H, F, DFR, H, UR, 1);
      expectEigenvaluesOf(DFL - sigma * kIdentity, eigL);
      expectEigenvaluesOf(DFR - sigma * kIdentity, eigR);
    }
  }
  EXPECT_GT(tested, 100);
}

TEST(LaxSpeedTest, ReferenceStateFormWithANonTrivialAccumulation) {
  QuadraticLaw law;
  law.C = Mat2{2.0, 0.5, -0.3, 1.5};
  Expression const expression(law);
  std::mt19937_64 rng(19);
  std::uniform_real_distribution<double> value(-2.0, 2.0);
  Mat2 const unread(kNaN);
  for (int n = 0; n < 300; ++n) {
    DVec<2> const U0{value(rng), value(rng)}, U{value(rng), value(rng)};
    DVec<2> G0, F0, G, F;
    Mat2 DG0, DF0, DG, DF;
    VecMat::FixedVector<Mat2, 2> H;
    law.evaluate(G0, DG0, H, F0, DF0, H, U0, 1);
    law.evaluate(G, DG, H, F, DF, H, U, 1);
    std::array<Eigenvalue, 2> eig0, eigU;
    double sigma = kNaN;
    law.calls = 0;
    expression.get_forLaxEntropyConditions(F0, DF0, G0, DG0, unread, U, eig0, eigU, sigma);
    EXPECT_EQ(law.calls, 1);
    DVec<2> const jumpF = F - F0, jumpG = G - G0;
    // Least squares: the residual is orthogonal to [G].
    EXPECT_NEAR(VecMat::dot(jumpF - sigma * jumpG, jumpG), 0.0, 1e-12 * VecMat::norm(jumpF) * VecMat::norm(jumpG));
    expectEigenvaluesOf(DF - sigma * DG, eigU);
    expectEigenvaluesOf(DF0 - sigma * DG0, eig0);
  }
  // No jump: the sentinel speed, and the shifted eigenvalues with it.
  DVec<2> const U{0.3, -0.7};
  DVec<2> G, F;
  Mat2 DG, DF;
  VecMat::FixedVector<Mat2, 2> H;
  law.evaluate(G, DG, H, F, DF, H, U, 1);
  std::array<Eigenvalue, 2> eig0, eigU;
  double sigma = 0.0;
  expression.get_forLaxEntropyConditions(F, DF, G, DG, unread, U, eig0, eigU, sigma);
  EXPECT_EQ(sigma, 1e8);
  expectEigenvaluesOf(DF - 1e8 * DG, eigU);
  EXPECT_EQ(eig0, eigU);
}

TEST(LaxSpeedTest, LinearFluxesGiveTheirSpeedUncapped) {
  for (double k : {-5.0, -1e12, 0.0, 3.0, 1e7, 1e9}) {
    SCOPED_TRACE(k);
    QuadraticLaw law;
    law.f0 = {0, 0, 0, k, 0};
    law.f1 = {0, 0, 0, 0, k};
    Expression const expression(law);
    std::array<Eigenvalue, 2> eigL, eigR;
    double sigma = kNaN;
    expression.get_forLaxEntropyConditions(DVec<2>{0.1, 0.2}, eigL, DVec<2>{-0.4, 0.9}, eigR, sigma);
    double const expected = k > 1e8 ? 1e8 : k;
    EXPECT_DOUBLE_EQ(sigma, expected);
    EXPECT_NEAR(eigL[0].re, k - expected, 1e-9 * std::fabs(k));
    EXPECT_EQ(eigL, eigR);
  }
}

TEST(LaxSpeedTest, CharacteristicSpeedsAreThePencilEigenvalues) {
  QuadraticLaw law;
  law.C = Mat2{1.5, 0.2, 0.4, 0.8};
  Expression const expression(law);
  std::mt19937_64 rng(20);
  std::uniform_real_distribution<double> value(-2.0, 2.0);
  for (int n = 0; n < 300; ++n) {
    DVec<2> const U{value(rng), value(rng)};
    std::array<Eigenvalue, 2> eig;
    law.orderSeen = 99;
    expression.get_eigenvalues(U, eig);
    EXPECT_EQ(law.orderSeen, 1u);
    DVec<2> G, F;
    Mat2 DG, DF;
    VecMat::FixedVector<Mat2, 2> H;
    law.evaluate(G, DG, H, F, DF, H, U, 1);
    for (Eigenvalue const& e : eig) {
      Complex const l{e.re, e.im};
      Complex const d = (DF(0, 0) - l * DG(0, 0)) * (DF(1, 1) - l * DG(1, 1)) -
                        (DF(0, 1) - l * DG(0, 1)) * (DF(1, 0) - l * DG(1, 0));
      EXPECT_LE(std::abs(d), 1e-13 * std::pow(frobenius(DF) + std::abs(l) * frobenius(DG), 2));
    }
  }
}

TEST(LaxSpeedTest, OwnersCallThroughTheMemberPointers) {
  QuadraticLaw const law;
  Expression const expression(law);
  EXPECT_EQ(expression.law_, &law);
  EXPECT_EQ(expression.reserved_, 0);
  DVec<2> const UL{0.1, -0.3}, UR{0.7, 0.4};
  std::array<Eigenvalue, 2> a1, a2, b1, b2;
  double s1 = 0, s2 = 0;
  expression.get_forLaxEntropyConditions(UL, a1, UR, a2, s1);
  (expression.*expression.twoStateForm_)(UL, b1, UR, b2, s2);
  EXPECT_EQ(s1, s2);
  EXPECT_EQ(a1, b1);
  EXPECT_EQ(a2, b2);

  DVec<2> G0, F0;
  Mat2 DG0, DF0;
  VecMat::FixedVector<Mat2, 2> H;
  law.evaluate(G0, DG0, H, F0, DF0, H, UL, 1);
  expression.get_forLaxEntropyConditions(F0, DF0, G0, DG0, Mat2(), UR, a1, a2, s1);
  (expression.*expression.referenceForm_)(F0, DF0, G0, DG0, Mat2(), UR, b1, b2, s2);
  EXPECT_EQ(s1, s2);
  EXPECT_EQ(a1, b1);
  EXPECT_EQ(a2, b2);
}

// ---------------------------------------------------------------------------
// Always-on checks

TEST(SolverDeathTest, RootsSpanMustHoldEveryRootReported) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::array<double, 2> two{};
  EXPECT_DEATH(cubicEquationSolver(two, 1, -6, 11, -6), "check failed: .*no room for every root reported");
  EXPECT_EQ(cubicEquationSolver(two, 0, 1, 0, -1), 2);
  std::array<double, 1> one{};
  EXPECT_DEATH(quadraticEquationSolver(1, -3, 2, one), "check failed: .*no room for every root reported");
  EXPECT_EQ(quadraticEquationSolver(1, -2, 1, one), 1);
}

}  // namespace
