// The secondary-bifurcation, double-sonic and transitional boundary lines on
// the laws where part of the quadratic form vanishes or the normal forms
// meet their boundary, made through the model's own objects and box as the
// command-line host makes them.  Each stored pair is checked against the
// flux written out here (finite states, Rankine-Hugoniot, the locus's own
// sonic conditions), and each locus against the pairs found here on fine
// grids of directions and of states: every true in-box branch is stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <list>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "framework/model/IOControl.h"
#include "framework/model/Nerin.h"
#include "model/QuadModel.h"
#include "model/QuadModelExtra.h"
#include "model/QuadModelResults.h"
#include "tests/LociTestSupport.h"

namespace {

using locitest::Params;
using Pair = std::array<double, 4>;  // (U.x, U.y, U'.x, U'.y)
using Vec = std::array<double, 2>;
using Mat = std::array<double, 4>;

constexpr double pi = std::numbers::pi;

struct Law {
  std::string name;
  quadtest::Flux10 flux;
};

std::vector<Law> degenerateLaws() {
  using quadtest::dukeFlux;
  using quadtest::unboundedFlux;
  return {
      {"Duke a = 0", dukeFlux(0, 0.5, 0.1)},
      {"Duke b = 0", dukeFlux(1, 0, 0.1)},
      {"Duke c = 0", dukeFlux(1, 0.5, 0)},
      {"Duke 4a = 3b^2, b = 2", dukeFlux(3, 2, 0.25)},
      {"Duke 4a = 3b^2, b = 1", dukeFlux(0.75, 1, 0.1)},
      {"Duke 4a = 3b^2, b = -1", dukeFlux(0.75, -1, 0.001)},
      {"Duke 4a = 3b^2, b = 0.3", dukeFlux(0.0675, 0.3, 0.1)},
      {"Unbounded a = 0", unboundedFlux(0, 0.5, 0.1)},
      {"Unbounded b = 0", unboundedFlux(1, 0, 0.1)},
      {"Unbounded c = 0", unboundedFlux(1, 0.5, 0)},
      {"Unbounded 4a = 3b^2", unboundedFlux(3, 2, 0.25)},
      {"a1 = a2 = 0", {0, 0.5, 1, 0, 0.2, 0, 1, -0.3, 0.1, 0.4}},
      {"b1 = c1 = b2 = c2 = 0, complex", {1, 0, 0, 0, 1, 0, 0, 0, -1, 0}},
      {"b1 = c1 = b2 = c2 = 0", {1, 0, 0, 0, 0.5, 0.3, 0, 0, 0.2, 1}},
      {"homogeneous", {1, 0.3, -0.5, 0, 0, 0.2, 1, 0.4, 0, 0}},
      {"decoupled Burgers", {1, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
  };
}

std::vector<std::array<double, 4>> const viscosities = {{1, 0, 0, 1}, locitest::skewViscosity};

// ---- The flux written out. ----

Mat minus(Mat J, double sigma) {
  J[0] -= sigma;
  J[3] -= sigma;
  return J;
}
double det(Mat const& m) { return m[0] * m[3] - m[1] * m[2]; }
double viscousTrace(Params const& p, Mat const& X) {
  return (p[13] * X[0] - p[11] * X[2] - p[12] * X[1] + p[10] * X[3]) / (p[10] * p[13] - p[11] * p[12]);
}
Mat jacobianAt(Params const& p, Vec const& U) { return quadtest::jacobian(p, U[0], U[1]); }
Vec along(Vec const& U, Vec const& r, double h) { return {U[0] + h * r[0], U[1] + h * r[1]}; }
Vec direction(double phi) { return {std::cos(phi), std::sin(phi)}; }
double hessianSize(Params const& p) {
  return std::max(
      {std::fabs(p[0]), std::fabs(p[1]), std::fabs(p[2]), std::fabs(p[5]), std::fabs(p[6]), std::fabs(p[7])});
}
// D2F(r, .) as a matrix and D2F(r, r).
Mat hessianAlong(Params const& p, Vec const& r) {
  return {p[0] * r[0] + p[1] * r[1], p[1] * r[0] + p[2] * r[1], p[5] * r[0] + p[6] * r[1], p[6] * r[0] + p[7] * r[1]};
}
Vec curvature(Params const& p, Vec const& r) {
  Mat const M = hessianAlong(p, r);
  return {M[0] * r[0] + M[1] * r[1], M[2] * r[0] + M[3] * r[1]};
}
// r_perp . DF(U) r and r . DF(U) r.
double eigenLineValue(Params const& p, Vec const& r, Vec const& U) {
  Mat const J = jacobianAt(p, U);
  return -r[1] * (J[0] * r[0] + J[1] * r[1]) + r[0] * (J[2] * r[0] + J[3] * r[1]);
}
double speedAlong(Params const& p, Vec const& r, Vec const& U) {
  Mat const J = jacobianAt(p, U);
  return r[0] * (J[0] * r[0] + J[1] * r[1]) + r[1] * (J[2] * r[0] + J[3] * r[1]);
}

// ---- Zeros on fine grids. ----

// The zeros of f on [a, b] from n cells: sign changes (refined by
// bisection), and cells where |f| has a minimum below tiny (double roots,
// refined by ternary search).
std::vector<double> gridZeros(std::function<double(double)> const& f, double a, double b, int n, double tiny) {
  std::vector<double> zeros;
  std::vector<double> x(n + 1), y(n + 1);
  for (int i = 0; i <= n; ++i) {
    x[i] = a + (b - a) * i / n;
    y[i] = f(x[i]);
  }
  for (int i = 0; i < n; ++i) {
    if (y[i] == 0.0) {
      zeros.push_back(x[i]);
    } else if (y[i] * y[i + 1] < 0.0) {
      double lo = x[i], hi = x[i + 1];
      for (int k = 0; k < 80 && lo < hi; ++k) {
        double const mid = (lo + hi) / 2;
        if ((f(mid) < 0) == (y[i] < 0))
          lo = mid;
        else
          hi = mid;
      }
      zeros.push_back((lo + hi) / 2);
    } else if (i > 0 && std::fabs(y[i]) <= std::fabs(y[i - 1]) && std::fabs(y[i]) < std::fabs(y[i + 1]) &&
               std::fabs(y[i]) < tiny) {
      double lo = x[i - 1], hi = x[i + 1];
      for (int k = 0; k < 100; ++k) {
        double const m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
        if (std::fabs(f(m1)) < std::fabs(f(m2)))
          hi = m2;
        else
          lo = m1;
      }
      zeros.push_back((lo + hi) / 2);
    }
  }
  return zeros;
}

// Directions phi in [0, pi) where form(r) vanishes; empty when it vanishes
// at every direction (then the pairs are no lines).
std::vector<double> directionZeros(std::function<double(Vec const&)> const& form) {
  auto const f = [&](double phi) { return form(direction(phi)); };
  double size = 0;
  for (int i = 0; i < 360; ++i) size = std::max(size, std::fabs(f(pi * i / 360)));
  if (size < 1e-14) return {};
  std::vector<double> zeros = gridZeros(f, -1e-3, pi - 1e-3, 40000, 1e-7 * size);
  for (double& z : zeros)
    if (z < 0) z += pi;
  return zeros;
}

bool isFinite(Pair const& x) {
  return std::all_of(x.begin(), x.end(), [](double v) { return std::isfinite(v); });
}

// |F(U') - F(U) - sigma (U' - U)| relative, sigma by least squares.
double rankineHugoniot(Params const& p, Pair const& x, double& sigma) {
  auto const F = quadtest::flux(p, x[0], x[1]);
  auto const G = quadtest::flux(p, x[2], x[3]);
  double const du = x[2] - x[0], dv = x[3] - x[1];
  double const jump = du * du + dv * dv;
  sigma = jump > 0 ? ((G[0] - F[0]) * du + (G[1] - F[1]) * dv) / jump : speedAlong(p, {1, 0}, {x[0], x[1]});
  double const scale = 1 + std::hypot(x[0], x[1]) + std::hypot(x[2], x[3]);
  return std::hypot(G[0] - F[0] - sigma * du, G[1] - F[1] - sigma * dv) / (scale * scale * hessianSize(p));
}
double sonic(Params const& p, Vec const& U, double sigma) {
  double const scale = 1 + std::hypot(U[0], U[1]) + std::fabs(sigma);
  return det(minus(jacobianAt(p, U), sigma)) / (scale * scale * hessianSize(p) * hessianSize(p));
}

// Distance in the four coordinates from x to the chord of a sampled line.
double distanceToLine(std::list<ConsPoint<4>> const& line, Pair const& x) {
  auto const& a = line.front().coords_.data_;
  auto const& b = line.back().coords_.data_;
  double ab = 0, ax = 0;
  for (int k = 0; k < 4; ++k) {
    ab += (b[k] - a[k]) * (b[k] - a[k]);
    ax += (x[k] - a[k]) * (b[k] - a[k]);
  }
  double const t = ab > 0 ? std::clamp(ax / ab, 0.0, 1.0) : 0.0;
  double d = 0;
  for (int k = 0; k < 4; ++k) d += std::pow(a[k] + t * (b[k] - a[k]) - x[k], 2);
  return std::sqrt(d);
}
double distanceToLines(std::list<std::list<ConsPoint<4>>> const& lines, Pair const& x) {
  double best = INFINITY;
  for (auto const& line : lines)
    if (!line.empty()) best = std::min(best, distanceToLine(line, x));
  return best;
}

// Distance from X to the chord of first states of the nearest stored line.
double firstStateDistance(std::list<std::list<ConsPoint<4>>> const& lines, Vec const& X) {
  double best = INFINITY;
  for (auto const& line : lines) {
    if (line.empty()) continue;
    auto const& a = line.front().coords_.data_;
    auto const& b = line.back().coords_.data_;
    double const du = b[0] - a[0], dv = b[1] - a[1];
    double const ab = du * du + dv * dv;
    double const t = ab > 0 ? std::clamp(((X[0] - a[0]) * du + (X[1] - a[1]) * dv) / ab, 0.0, 1.0) : 0.0;
    best = std::min(best, std::hypot(a[0] + t * du - X[0], a[1] + t * dv - X[1]));
  }
  return best;
}

bool inBox(Vec const& U) { return std::fabs(U[0]) <= 1 + 1e-12 && std::fabs(U[1]) <= 1 + 1e-12; }

// States of the eigen-line of r in the box, from a fine grid of the box
// (sign changes of r_perp . DF r along rows and columns); empty when the
// form vanishes everywhere.
std::vector<Vec> eigenLineInBox(Params const& p, Vec const& r) {
  std::vector<Vec> states;
  int const n = 400;
  auto const value = [&](Vec const& U) { return eigenLineValue(p, r, U); };
  double size = 0;
  for (Vec const U : {Vec{-1, -1}, Vec{1, -1}, Vec{-1, 1}, Vec{1, 1}}) size = std::max(size, std::fabs(value(U)));
  if (size < 1e-13 * hessianSize(p)) return {};
  for (int i = 0; i <= n; i += 10) {
    double const y = -1 + 2.0 * i / n;
    for (double x : gridZeros([&](double x) { return value({x, y}); }, -1, 1, n, 0)) states.push_back({x, y});
    for (double x : gridZeros([&](double x) { return value({y, x}); }, -1, 1, n, 0)) states.push_back({y, x});
  }
  return states;
}

// Foot and direction of the eigen-line of r, from three values of its form.
std::optional<std::array<Vec, 2>> eigenLineOf(Params const& p, Vec const& r) {
  double const f0 = eigenLineValue(p, r, {0, 0});
  double const A = eigenLineValue(p, r, {1, 0}) - f0, B = eigenLineValue(p, r, {0, 1}) - f0;
  double const n2 = A * A + B * B;
  if (!(n2 > 1e-24 * hessianSize(p) * hessianSize(p))) return std::nullopt;
  double const n = std::sqrt(n2);
  return std::array<Vec, 2>{Vec{-f0 * A / n2, -f0 * B / n2}, Vec{-B / n, A / n}};
}

// ---- The model as the host makes it. ----

class DegenerateLines : public ::testing::Test {
 protected:
  DegenerateLines()
      : host(model, io),
        results(dynamic_cast<QuadModelResults&>(model.modelResults(host))),
        extra(dynamic_cast<QuadModelExtra&>(model.modelExtra(host, io))) {}

  void setLaw(Params const& p) {
    locitest::setParams(model.law(), p);
    ASSERT_EQ(host.boundary().lower(), (VecMat::DVec<2>{-1.0, -1.0}));
    ASSERT_EQ(host.boundary().upper(), (VecMat::DVec<2>{1.0, 1.0}));
  }

  QuadModel model;
  IOControl io;
  Nerin host;
  QuadModelResults& results;
  QuadModelExtra& extra;
};

template <class F>
void forEachLaw(F const& check) {
  for (Law const& law : degenerateLaws())
    for (auto const& b : viscosities) {
      Params const p = locitest::withViscosity(law.flux, b);
      SCOPED_TRACE(law.name + (b[1] == 0 ? ", B = I" : ", skew B"));
      check(p);
    }
}

Pair coordsOf(ConsPoint<4> const& q) {
  return {q.coords_.data_[0], q.coords_.data_[1], q.coords_.data_[2], q.coords_.data_[3]};
}
Pair coordsOf(ClassShockPoint<2> const& q) {
  return {q.coords.data_[0], q.coords.data_[1], q.coords.data_[2], q.coords.data_[3]};
}

constexpr double pairTolerance = 1e-9;
// A true pair found on the test's grids lies this close to a stored line.
constexpr double branchTolerance = 1e-5;

using Lines = std::list<std::list<ConsPoint<4>>>;
using ClassifiedLines = std::list<std::list<ClassShockPoint<2>>>;

// Runs make with its warnings kept off the test's output.
template <class Make>
void quietly(Make const& make) {
  testing::internal::CaptureStderr();
  make();
  testing::internal::GetCapturedStderr();
}

Lines pairsOf(ClassifiedLines const& curves) {
  Lines lines;
  for (auto const& curve : curves) {
    lines.emplace_back();
    for (ClassShockPoint<2> const& q : curve) {
      ConsPoint<4> point;
      for (std::size_t k = 0; k < 4; ++k) point.coords_.data_[k] = q.coords.data_[k];
      lines.back().push_back(point);
    }
  }
  return lines;
}

// Every stored pair finite, a shock to rounding and meeting the locus's own
// conditions (check, with the pair and its speed); every classified pair a
// pair of the stored lines.
template <class Check>
void checkStoredPairs(Params const& p, Lines const& lines, ClassifiedLines const& classified, Check const& check) {
  for (auto const& line : lines)
    for (ConsPoint<4> const& q : line) {
      Pair const x = coordsOf(q);
      EXPECT_TRUE(isFinite(x));
      if (!isFinite(x)) continue;
      double sigma = 0;
      EXPECT_LT(rankineHugoniot(p, x, sigma), pairTolerance);
      check(x, sigma);
    }
  for (auto const& curve : classified)
    for (auto const& q : curve) EXPECT_LT(distanceToLines(lines, coordsOf(q)), pairTolerance);
}

// ---- Double-sonic lines. ----

TEST_F(DegenerateLines, DoubleSonicPairsAreShocksSonicAtBothStatesAndNoLineIsMissing) {
  forEachLaw([&](Params const& p) {
    setLaw(p);
    quietly([&] { results.modelDoubleSonic().make(); });
    auto const& lines = results.modelUnclassifiedDoubleSonic().plCurve();
    checkStoredPairs(p, lines, results.modelDoubleSonic().classification().plCurve_,
                     [&](Pair const& x, double sigma) {
                       EXPECT_LT(std::fabs(sonic(p, {x[0], x[1]}, sigma)), pairTolerance);
                       EXPECT_LT(std::fabs(sonic(p, {x[2], x[3]}, sigma)), pairTolerance);
                     });

    // The true lines: at a zero of det D2F(r, .), the midpoints P on the
    // eigen-line of r where det(DF(P + r) - sigma(P) I) = 0.
    double const h2 = hessianSize(p) * hessianSize(p);
    for (double phi : directionZeros([&](Vec const& r) { return det(hessianAlong(p, r)) / h2; })) {
      SCOPED_TRACE(testing::Message() << "direction " << phi);
      Vec const r = direction(phi);
      auto const eigen = eigenLineOf(p, r);
      if (!eigen) continue;
      auto const [Q, e] = *eigen;
      auto const partnerSonic = [&](double h) {
        Vec const P = along(Q, e, h);
        double const sigma = speedAlong(p, r, P);
        return sonic(p, along(P, r, 1), sigma);
      };
      double size = 0;
      for (int i = -30; i <= 30; ++i) size = std::max(size, std::fabs(partnerSonic(i)));
      if (size < 1e-7) {
        // Every midpoint on the eigen-line: a line of the locus when the
        // eigen-line runs along r (every pair on it; its states are first
        // states of a stored line), a region otherwise.
        if (std::fabs(e[0] * r[1] - e[1] * r[0]) > 1e-6) continue;
        for (Vec const& X : eigenLineInBox(p, r))
          EXPECT_LT(firstStateDistance(lines, X), branchTolerance) << "state " << X[0] << " " << X[1];
        continue;
      }
      for (double h : gridZeros(partnerSonic, -30, 30, 60000, 0)) {
        Vec const P = along(Q, e, h);
        for (int i = -300; i <= 300; ++i) {
          Vec const X = along(P, r, i / 100.0);
          if (!inBox(X)) continue;
          Pair const x{X[0], X[1], 2 * P[0] - X[0], 2 * P[1] - X[1]};
          EXPECT_LT(distanceToLines(lines, x), branchTolerance * (1 + std::hypot(P[0], P[1])))
              << "pair " << x[0] << " " << x[1] << " " << x[2] << " " << x[3];
        }
      }
    }
  });
}

// The line of the Duke boundary 4a = 3b^2 at b = 2: on u + v = 1/4 the flux
// is constant, (3/32, 0), so every pair of states on it is a shock of speed
// 0, an eigenvalue at both states.
TEST_F(DegenerateLines, DoubleSonicLineWhereTheMidpointSystemIsSingular) {
  Params const p = locitest::withViscosity(quadtest::dukeFlux(3, 2, 0.25));
  setLaw(p);
  testing::internal::CaptureStderr();
  results.modelDoubleSonic().make();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  auto const& lines = results.modelUnclassifiedDoubleSonic().plCurve();
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(lines.front().size(), 2 * host.scales().n());
  for (ConsPoint<4> const& q : lines.front()) {
    Pair const x = coordsOf(q);
    EXPECT_NEAR(x[0] + x[1], 0.25, 1e-14);
    EXPECT_NEAR(x[2] + x[3], 0.25, 1e-14);
    for (Vec const U : {Vec{x[0], x[1]}, Vec{x[2], x[3]}}) {
      auto const F = quadtest::flux(p, U[0], U[1]);
      EXPECT_NEAR(F[0], 3.0 / 32, 1e-14);
      EXPECT_NEAR(F[1], 0.0, 1e-14);
    }
  }
  // The chord of u + v = 1/4 in the box: from (-0.75, 1) to (1, -0.75).
  Pair const front = coordsOf(lines.front().front()), back = coordsOf(lines.front().back());
  EXPECT_NEAR(std::fabs(front[0] - back[0]), 1.75, 1e-14);
  // At (u, 1/4 - u) the eigenvalue 0 is the slow one where the other, the
  // trace 2u + 1/2, is positive: the classified pairs (slow at the first
  // state, fast at the second) are those with u > -1/4 > u'.
  auto const& classified = results.modelDoubleSonic().classification().plCurve_;
  EXPECT_FALSE(classified.empty());
  for (auto const& curve : classified)
    for (ClassShockPoint<2> const& q : curve) {
      Pair const x = coordsOf(q);
      EXPECT_GT(x[0], -0.25 - 1e-9);
      EXPECT_LT(x[2], -0.25 + 1e-9);
    }
  for (ConsPoint<4> const& q : lines.front()) {
    Pair const x = coordsOf(q);
    if (x[0] > -0.24 && x[2] < -0.26) {
      EXPECT_LT(distanceToLines(pairsOf(classified), x), 1e-12);
    }
  }
}

// The decoupled Burgers law F = (u^2/2, v^2/2): along (1, 0) every state
// (x, y) pairs with (2y - x, y), a shock of speed y sonic at both states,
// and likewise along (0, 1): the double-sonic pairs fill the plane, and no
// line stands for them.
TEST_F(DegenerateLines, DoubleSonicPairsFillingARegionGiveNoLineAndSaySo) {
  setLaw(locitest::withViscosity({1, 0, 0, 0, 0, 0, 0, 1, 0, 0}));
  testing::internal::CaptureStderr();
  results.modelDoubleSonic().make();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "WARNING: QuadUnclassifiedDoubleSonic::init(): the double-sonic pairs along the angle 0 fill a region "
            "of the state plane, not a line; no line is drawn for it\n"
            "WARNING: QuadUnclassifiedDoubleSonic::init(): the double-sonic pairs along the angle 1.5708 fill a "
            "region of the state plane, not a line; no line is drawn for it\n");
  EXPECT_TRUE(results.modelUnclassifiedDoubleSonic().plCurve().empty());
  EXPECT_TRUE(results.modelDoubleSonic().classification().plCurve_.empty());
}

// ---- Transitional boundary lines. ----

// r_perp . B^-1 D2F(r, r), relative to the Hessian's size.
double viscousForm(Params const& p, Vec const& r) {
  Vec const q = curvature(p, r);
  double const d = p[10] * p[13] - p[11] * p[12];
  double const y0 = (p[13] * q[0] - p[11] * q[1]) / d, y1 = (-p[12] * q[0] + p[10] * q[1]) / d;
  return (-r[1] * y0 + r[0] * y1) / hessianSize(p);
}

bool isFlat(Params const& p, Vec const& r) {
  Vec const q = curvature(p, r);
  return std::hypot(q[0], q[1]) < 1e-7 * hessianSize(p);
}

TEST_F(DegenerateLines, TransitionalPairsAreSonicShocksAndNoLineIsMissing) {
  forEachLaw([&](Params const& p) {
    setLaw(p);
    QuadTransBdryLines& transitional = extra.lines();
    quietly([&] { transitional.make(); });
    auto const& lines = transitional.lines();
    checkStoredPairs(p, lines, transitional.classification().plCurve_, [&](Pair const& x, double sigma) {
      Vec const plus{x[2], x[3]};
      EXPECT_LT(std::fabs(sonic(p, plus, sigma)), pairTolerance);
      double const jump = std::hypot(x[2] - x[0], x[3] - x[1]);
      if (jump < 1e-9) return;
      Vec const r{(x[2] - x[0]) / jump, (x[3] - x[1]) / jump};
      EXPECT_LT(std::fabs(viscousForm(p, r)), 1e-9);
      // Along a flat direction U+ is sonic for every pair of the eigen-line;
      // the boundary is where the other eigenvalue of B^-1 (DF - sigma I)
      // at U+, its trace, vanishes.
      if (isFlat(p, r)) {
        EXPECT_LT(std::fabs(viscousTrace(p, minus(jacobianAt(p, plus), sigma))) /
                      (hessianSize(p) * (1 + std::hypot(x[2], x[3]) + std::fabs(sigma))),
                  pairTolerance);
      }
    });

    for (double phi : directionZeros([&](Vec const& r) { return viscousForm(p, r); })) {
      SCOPED_TRACE(testing::Message() << "direction " << phi);
      Vec const r = direction(phi);
      auto const eigen = eigenLineOf(p, r);
      if (!eigen) continue;
      auto const [Q, e] = *eigen;
      std::vector<Pair> truePairs;
      if (isFlat(p, r)) {
        // U+ where the trace vanishes on the eigen-line, U- anywhere on it.
        double const sigma = speedAlong(p, r, Q);
        auto const trace = [&](double h) {
          return viscousTrace(p, minus(jacobianAt(p, along(Q, e, h)), sigma)) / hessianSize(p);
        };
        for (double h : gridZeros(trace, -50, 50, 100000, 0)) {
          Vec const plus = along(Q, e, h);
          for (Vec const& minusState : eigenLineInBox(p, r))
            truePairs.push_back({minusState[0], minusState[1], plus[0], plus[1]});
        }
      } else {
        // Midpoint on the eigen-line, U+ = mid + (w/2) r sonic: the sonic
        // determinant over w is affine in w.
        for (int i = -4000; i <= 4000; ++i) {
          Vec const mid = along(Q, e, i / 200.0);
          double const sigma = speedAlong(p, r, mid);
          auto const perW = [&](double w) { return det(minus(jacobianAt(p, along(mid, r, w / 2)), sigma)) / w; };
          double const beta = perW(2) - perW(1), alpha = perW(1) - beta;
          if (!(std::fabs(beta) > 1e-12 * hessianSize(p) * hessianSize(p))) continue;
          double const w = -alpha / beta;
          if (std::fabs(w) < 1e-9) continue;  // no jump: no shock
          Vec const minusState = along(mid, r, -w / 2), plus = along(mid, r, w / 2);
          if (inBox(minusState) || inBox(plus)) truePairs.push_back({minusState[0], minusState[1], plus[0], plus[1]});
        }
      }
      for (Pair const& x : truePairs)
        EXPECT_LT(distanceToLines(lines, x), branchTolerance * (1 + std::hypot(x[2], x[3])))
            << "pair " << x[0] << " " << x[1] << " " << x[2] << " " << x[3];
    }
  });
}

// F = (u^2/2, u^2/2): (1, 1) is an eigenvector of DF = [[u, 0], [u, 0]]
// everywhere, so every pair along it is a shock, of speed (u- + u+)/2,
// sonic at U+ when u- = -u+: the transitional pairs fill the plane.
// Along (0, 1) the flux is constant and every pair is sonic at both states.
TEST_F(DegenerateLines, TransitionalPairsFillingARegionGiveNoLineAndSaySo) {
  setLaw(locitest::withViscosity({1, 0, 0, 0, 0, 1, 0, 0, 0, 0}));
  testing::internal::CaptureStderr();
  extra.lines().make();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "WARNING: QuadTransBdryLines::make_one_transBdry(): the transitional pairs along the angle 1.5708 fill a "
            "region of the state plane, not a line; no line is drawn for it\n"
            "WARNING: QuadTransBdryLines::make_one_transBdry(): the transitional pairs along the angle 0.785398 fill "
            "a region of the state plane, not a line; no line is drawn for it\n");
  EXPECT_TRUE(extra.lines().lines().empty());
  EXPECT_TRUE(extra.lines().classification().plCurve_.empty());
}

// The family built from the flux directly is the closed form's family: on
// ordinary laws both give the same chord of pairs for every viscous angle.
TEST_F(DegenerateLines, TheDirectTransitionalFamilyIsTheClosedFormOne) {
  std::mt19937_64 rng(31);
  int compared = 0;
  for (int k = 0; k < 12; ++k) {
    Params const p = quadtest::randomParams(rng);
    setLaw(p);
    QuadTransBdryLines& transitional = extra.lines();
    quietly([&] { transitional.make(); });
    for (HoopyDoopy::Angle const& angle : transitional.viscAngles()) {
      std::list<ConsPoint<4>> closed, direct;
      quietly([&] {
        closed = transitional.make_one_transBdry(angle);
        direct = transitional.make_direct_transBdry(DirectionForms(model.law().params(), angle.c(), angle.s()));
      });
      ASSERT_EQ(closed.empty(), direct.empty());
      if (closed.empty()) continue;
      ++compared;
      double const size = 1 + std::hypot(coordsOf(closed.front())[0], coordsOf(closed.back())[0]);
      for (ConsPoint<4> const& q : direct) EXPECT_LT(distanceToLine(closed, coordsOf(q)), 1e-9 * size);
      for (ConsPoint<4> const& q : closed) EXPECT_LT(distanceToLine(direct, coordsOf(q)), 1e-9 * size);
    }
  }
  EXPECT_GT(compared, 10);
}

// On the Duke boundary 4a = 3b^2 at b = 1 with B = I, the direction
// (2, -1) has D2F(r, r) = 0 and is the third viscous angle; its line is the
// secondary-bifurcation line of that direction, pair for pair.
TEST_F(DegenerateLines, TransitionalLineOfTheFlatDirectionIsItsSecondaryBifurcation) {
  setLaw(locitest::withViscosity(quadtest::dukeFlux(0.75, 1, 0.1)));
  testing::internal::CaptureStderr();
  extra.lines().make();
  results.modelSecBif().make();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  auto const& lines = extra.lines().lines();
  ASSERT_EQ(lines.size(), 3u);
  // Along (2, -1): u + 2 v is the same at both states of every pair.
  auto const flat = std::find_if(lines.begin(), lines.end(), [](auto const& line) {
    Pair const x = coordsOf(line.front());
    return std::fabs(x[0] + 2 * x[1] - x[2] - 2 * x[3]) < 1e-12;
  });
  ASSERT_NE(flat, lines.end());
  bool matched = false;
  for (auto const& secBif : results.modelUnclassifiedSecBif().plCurve()) {
    if (secBif.empty()) continue;
    Pair const x = coordsOf(secBif.front());
    if (std::fabs((x[2] - x[0]) + 2 * (x[3] - x[1])) > 1e-9 * (1 + std::fabs(x[2] - x[0]))) continue;
    matched = true;
    for (ConsPoint<4> const& q : secBif) EXPECT_LT(distanceToLine(*flat, coordsOf(q)), 1e-12);
    for (ConsPoint<4> const& q : *flat) EXPECT_LT(distanceToLine(secBif, coordsOf(q)), 1e-12);
  }
  EXPECT_TRUE(matched);
}

// Along r the Jacobian moves by M = D2F(r, .); where M = mu I and the
// eigen-line of r is the coincidence line (DF = [[u, v + c], [v - c, u]]
// along (1, 0) on v = c, DF = u I on u = v), DF(P + (w/2) r) - sigma I has
// the double eigenvalue mu w / 2, so U+ is sonic only at w = 0: the line is
// the eigen-line itself, each state paired with itself, across the box.
TEST_F(DegenerateLines, TransitionalLineWithoutJumpIsTheEigenLineAcrossTheBox) {
  struct Case {
    std::string name;
    quadtest::Flux10 flux;
    double phi;  // the viscous angle whose line has no jump
  };
  std::vector<Case> const cases = {
      {"Duke b = 0, c = 0.001", quadtest::dukeFlux(1, 0, 0.001), 0},
      {"Unbounded b = 0, a = -1", quadtest::unboundedFlux(-1, 0, 0.1), 0},
      {"decoupled Burgers", {1, 0, 0, 0, 0, 0, 0, 1, 0, 0}, pi / 4},
  };
  for (Case const& k : cases) {
    SCOPED_TRACE(k.name);
    Params const p = locitest::withViscosity(k.flux);
    setLaw(p);
    Vec const r = direction(k.phi);
    ASSERT_LT(std::fabs(viscousForm(p, r)), 1e-15);
    quietly([&] { extra.lines().make(); });
    Lines zeroJump;
    for (auto const& line : extra.lines().lines()) {
      ASSERT_FALSE(line.empty());
      Pair const x = coordsOf(line.front());
      if (std::hypot(x[2] - x[0], x[3] - x[1]) <= 1e-12) zeroJump.push_back(line);
    }
    ASSERT_EQ(zeroJump.size(), 1u);
    for (ConsPoint<4> const& q : zeroJump.front()) {
      Pair const x = coordsOf(q);
      Vec const U{x[0], x[1]};
      EXPECT_LT(std::hypot(x[2] - x[0], x[3] - x[1]), 1e-12);
      EXPECT_LT(std::fabs(eigenLineValue(p, r, U)) / hessianSize(p), 1e-12);
      EXPECT_LT(std::fabs(sonic(p, U, speedAlong(p, r, U))), 1e-12);
      EXPECT_TRUE(inBox(U));
    }
    std::vector<Vec> const eigenLine = eigenLineInBox(p, r);
    ASSERT_FALSE(eigenLine.empty());
    for (Vec const& U : eigenLine) EXPECT_LT(firstStateDistance(zeroJump, U), branchTolerance);
  }
}

// ---- Secondary-bifurcation lines. ----

TEST_F(DegenerateLines, SecondaryBifurcationPairsAreSingularShocksAndNoLineIsMissing) {
  forEachLaw([&](Params const& p) {
    setLaw(p);
    quietly([&] { results.modelSecBif().make(); });
    auto const& lines = results.modelUnclassifiedSecBif().plCurve();
    checkStoredPairs(p, lines, results.modelSecBif().classification().plCurve_, [&](Pair const& x, double sigma) {
      Vec const second{x[2], x[3]};
      EXPECT_LT(std::fabs(sonic(p, second, sigma)), pairTolerance);
      // Along a flat direction the second state is sonic for every pair;
      // there the other eigenvalue, the trace of DF - sigma I, vanishes.
      double const jump = std::hypot(x[2] - x[0], x[3] - x[1]);
      if (jump > 1e-9 && isFlat(p, {(x[2] - x[0]) / jump, (x[3] - x[1]) / jump})) {
        Mat const J = minus(jacobianAt(p, second), sigma);
        EXPECT_LT(std::fabs(J[0] + J[3]) / (hessianSize(p) * (1 + std::hypot(x[2], x[3]) + std::fabs(sigma))),
                  pairTolerance);
      }
    });

    auto const secBifForm = [&](Vec const& r) {
      Vec const q = curvature(p, r);
      return (-r[1] * q[0] + r[0] * q[1]) / hessianSize(p);
    };
    for (double phi : directionZeros(secBifForm)) {
      SCOPED_TRACE(testing::Message() << "direction " << phi);
      Vec const r = direction(phi);
      bool const flat = isFlat(p, r);
      for (Vec const& X : eigenLineInBox(p, r)) {
        // The partner X + e r: sigma the speed of the midpoint, sonic at the
        // partner (affine in e after dividing by e); along a flat direction
        // the trace of DF - sigma I at the partner vanishes instead.
        auto const perE = [&](double e) {
          double const sigma = speedAlong(p, r, along(X, r, e / 2));
          Mat const J = minus(jacobianAt(p, along(X, r, e)), sigma);
          return (flat ? J[0] + J[3] : det(J) / e) / hessianSize(p);
        };
        double const beta = perE(2) - perE(1), alpha = perE(1) - beta;
        if (!(std::fabs(beta) > 1e-9 * hessianSize(p))) continue;
        Vec const partner = along(X, r, -alpha / beta);
        Pair const x{X[0], X[1], partner[0], partner[1]};
        EXPECT_LT(distanceToLines(lines, x), branchTolerance * (1 + std::hypot(x[2], x[3])))
            << "pair " << x[0] << " " << x[1] << " " << x[2] << " " << x[3];
      }
    }
  });
}

}  // namespace
