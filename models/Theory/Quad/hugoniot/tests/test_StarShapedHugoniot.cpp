// The star-shaped Hugoniot tracer on Quad laws, checked against the
// Rankine-Hugoniot condition written from the flux formulas: every point on
// the locus, every branch found (sign changes of the cubic on a fine grid),
// components clipped onto the box edge, U0 never emitted, and the degenerate
// laws (linear flux, zero flux, a line inside the locus).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <list>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/LociTestSupport.h"
#include "law/QuadConsLaw.h"
#include "tests/QuadConsLawTestSupport.h"
#include "framework/hugoniot/StarShapedHugoniotImpl.h"

namespace {

using Vec = VecMat::DVec<2>;
using quadtest::Params;
using Curves = StarShapedHugoniotImpl::Curves;

// (F1(U) - F1(U0)) dv - (F2(U) - F2(U0)) du, from the formulas.
double cubicF(Params const& p, Vec const& u0, double u, double v) {
  auto const f = quadtest::flux(p, u, v);
  auto const f0 = quadtest::flux(p, u0[0], u0[1]);
  return (f[0] - f0[0]) * (v - u0[1]) - (f[1] - f0[1]) * (u - u0[0]);
}

double normalisedResidual(Params const& p, Vec const& u0, Vec const& u) {
  double const d2 = (u[0] - u0[0]) * (u[0] - u0[0]) + (u[1] - u0[1]) * (u[1] - u0[1]);
  return cubicF(p, u0, u[0], u[1]) / d2;
}

struct Fixture {
  explicit Fixture(Params const& p, unsigned long n = 100)
      : scales({Vec(1.0, 1.0)}, n), grid(Vec(-1.0, -1.0), Vec(1.0, 1.0), VecMat::UVec<2>{101, 101}),
        tracer(law, scales, grid, refState, curves), params(p) {
    locitest::setParams(law, p);
  }
  Curves const& trace(Vec const& u0) {
    refState = u0;
    tracer.make();
    return curves;
  }
  double hmax() const { return std::sqrt(8.0) / static_cast<double>(scales.n()); }

  quadtest::StreamCapture out{std::cout};
  QuadConsLaw law;
  Scales<2> scales;
  Grid<2> grid;
  Vec refState;
  Curves curves;
  StarShapedHugoniotImpl tracer;
  Params params;
};

bool onEdge(Vec const& u) {
  return std::abs(std::abs(u[0]) - 1.0) <= 1e-9 || std::abs(std::abs(u[1]) - 1.0) <= 1e-9;
}

// Residual, box, edges, spacing, U0 left out.
void checkCurves(Fixture const& fx, Vec const& u0, bool endsOnEdge, double spacingFactor = 1.0) {
  for (auto const& comp : fx.curves) {
    ASSERT_GE(comp.size(), 2u);
    if (endsOnEdge) {
      EXPECT_TRUE(onEdge(comp.front().coords_)) << comp.front().coords_;
      EXPECT_TRUE(onEdge(comp.back().coords_)) << comp.back().coords_;
    }
    Vec prev = comp.front().coords_;
    for (auto const& p : comp) {
      Vec const& u = p.coords_;
      EXPECT_LE(std::abs(normalisedResidual(fx.params, u0, u)), 1e-9) << u;
      EXPECT_TRUE(u[0] >= -1 - 1e-12 && u[0] <= 1 + 1e-12 && u[1] >= -1 - 1e-12 && u[1] <= 1 + 1e-12) << u;
      EXPECT_GT(std::hypot(u[0] - u0[0], u[1] - u0[1]), 1e-12);
      EXPECT_LE(std::hypot(u[0] - prev[0], u[1] - prev[1]), spacingFactor * fx.hmax() * (1 + 1e-9)) << u;
      EXPECT_EQ(p.soln(), 0u);
      EXPECT_EQ(p.dir(), 0);
      prev = u;
    }
  }
}

// Every cell of a 200 x 200 grid where f changes sign has a traced point
// within the cell diagonal plus hmax; returns the count of misses.
int completenessMisses(Fixture const& fx, Vec const& u0) {
  constexpr int n = 200;
  double const h = 2.0 / n;
  std::vector<Vec> points;
  for (auto const& comp : fx.curves)
    for (auto const& p : comp) points.push_back(p.coords_);
  double const reach = std::sqrt(2.0) * h + fx.hmax();
  int misses = 0;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      double const x = -1 + i * h, y = -1 + j * h;
      double const f[4] = {cubicF(fx.params, u0, x, y), cubicF(fx.params, u0, x + h, y),
                           cubicF(fx.params, u0, x, y + h), cubicF(fx.params, u0, x + h, y + h)};
      bool const pos = std::any_of(f, f + 4, [](double v) { return v > 0; });
      bool const neg = std::any_of(f, f + 4, [](double v) { return v < 0; });
      if (!(pos && neg)) continue;
      double const cx = x + h / 2, cy = y + h / 2;
      bool const found = std::any_of(points.begin(), points.end(), [&](Vec const& p) {
        return std::hypot(p[0] - cx, p[1] - cy) <= reach;
      });
      if (!found) ++misses;
    }
  }
  return misses;
}

struct LawCase {
  std::string name;
  Params params;
  Vec u0;
};

std::vector<LawCase> lawCases() {
  using locitest::withViscosity;
  std::vector<LawCase> cases = {
      {"default", withViscosity(quadtest::dukeFlux(-1, 0.001, 0.25)), Vec(0.5, 0.25)},
      {"default at origin", withViscosity(quadtest::dukeFlux(-1, 0.001, 0.25)), Vec(0.0, 0.0)},
      {"near symmetric", withViscosity(quadtest::dukeFlux(-1, 1e-7, 0.25)), Vec(0.437549, 0.258957)},
      {"Duke b = 0", withViscosity(quadtest::dukeFlux(-1, 0, 0.25)), Vec(-0.3, 0.6)},
      {"Unbounded", withViscosity(quadtest::unboundedFlux(-1, 0.3, 0.1)), Vec(0.2, -0.4)},
  };
  std::mt19937_64 rng(20261216);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  for (int k = 0; k < 6; ++k) {
    Params p = quadtest::randomParams(rng);
    cases.push_back({"random " + std::to_string(k), p, Vec(0.9 * unit(rng), 0.9 * unit(rng))});
  }
  return cases;
}

TEST(StarShapedHugoniot, PointsSatisfyRankineHugoniotAndEveryBranchIsFound) {
  for (LawCase const& c : lawCases()) {
    SCOPED_TRACE(c.name);
    Fixture fx(c.params);
    fx.trace(c.u0);
    checkCurves(fx, c.u0, true);
    EXPECT_EQ(completenessMisses(fx, c.u0), 0);
  }
}

TEST(StarShapedHugoniot, DefaultLawHasItsKnownShape) {
  // Duke (-1, 0.001, 0.25) at (0.5, 0.25): the branches through U0 leave it
  // along the eigenvectors of DF(U0), so points come close to U0 on both.
  LawCase const c = lawCases().front();
  Fixture fx(c.params);
  fx.trace(c.u0);
  ASSERT_GE(fx.curves.size(), 2u);
  double nearest = 1e9;
  for (auto const& comp : fx.curves)
    for (auto const& p : comp) nearest = std::min(nearest, std::hypot(p.coords_[0] - 0.5, p.coords_[1] - 0.25));
  EXPECT_LT(nearest, fx.hmax());
}

TEST(StarShapedHugoniot, LineInsideTheLocusIsItsOwnComponent) {
  // Duke b = 0 with v0 = c: the line v = c lies in the locus.
  Fixture fx(locitest::withViscosity(quadtest::dukeFlux(-1, 0, 0.25)));
  Vec const u0(0.3, 0.25);
  fx.trace(u0);
  checkCurves(fx, u0, true, 2.0);
  EXPECT_EQ(completenessMisses(fx, u0), 0);
  bool line = false;
  for (auto const& comp : fx.curves)
    line = line || std::all_of(comp.begin(), comp.end(), [](auto const& p) { return p.coords_[1] == 0.25; });
  EXPECT_TRUE(line);
}

TEST(StarShapedHugoniot, LinearFluxGivesTheEigenLines) {
  // F = A U with A = [[1, 2], [0, 3]]: eigenvectors (1, 0) and (1, 1).
  Params p{};
  p[3] = 1;
  p[4] = 2;
  p[9] = 3;
  p[10] = 1;
  p[13] = 1;
  Fixture fx(p);
  Vec const u0(0.2, -0.1);
  fx.trace(u0);
  ASSERT_EQ(fx.curves.size(), 2u);
  for (auto const& comp : fx.curves) {
    Vec const a = comp.front().coords_, b = comp.back().coords_;
    double const cross = (a[0] - u0[0]) * (b[1] - u0[1]) - (a[1] - u0[1]) * (b[0] - u0[0]);
    EXPECT_NEAR(cross, 0.0, 1e-12);
    bool const horizontal = std::abs(a[1] - u0[1]) < 1e-12;
    bool const diagonal = std::abs((a[1] - u0[1]) - (a[0] - u0[0])) < 1e-12;
    EXPECT_TRUE(horizontal || diagonal) << a;
  }
  checkCurves(fx, u0, true);
  EXPECT_EQ(completenessMisses(fx, u0), 0);
}

TEST(StarShapedHugoniot, ZeroFluxWarnsAndGivesNothing) {
  Params p{};
  p[10] = 1;
  p[13] = 1;
  Fixture fx(p);
  quadtest::StreamCapture err(std::cerr);
  fx.trace(Vec(0.1, 0.1));
  EXPECT_TRUE(fx.curves.empty());
  EXPECT_EQ(err.text(),
            "WARNING: StarShapedHugoniotImpl::make(): every state satisfies the Rankine-Hugoniot condition\n");
}

TEST(StarShapedHugoniot, MakeReplacesTheCurvesForTheStateAtCallTime) {
  Fixture fx(lawCases().front().params);
  fx.curves.push_back({ConsPoint<2>()});
  fx.trace(Vec(0.5, 0.25));
  ASSERT_FALSE(fx.curves.empty());
  for (auto const& comp : fx.curves)
    for (auto const& p : comp) EXPECT_LE(std::abs(normalisedResidual(fx.params, Vec(0.5, 0.25), p.coords_)), 1e-9);
  Vec const other(-0.2, 0.7);
  fx.trace(other);
  checkCurves(fx, other, true);
  // A state that is not finite, or far outside the box: no hang, no curve
  // left from before.
  fx.trace(Vec(std::numeric_limits<double>::quiet_NaN(), 0.0));
  EXPECT_TRUE(fx.curves.empty());
  Vec const far(50.0, -30.0);
  fx.trace(far);
  checkCurves(fx, far, true);
}

TEST(StarShapedHugoniot, ExtremeLawsEndInsideTheBox) {
  // Coefficients of wildly different sizes, some exactly zero: make ends,
  // warns about nothing, and what it gives lies in the box and leaves out U0.
  quadtest::StreamCapture err(std::cerr);
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-150, 150);
  for (int k = 0; k < 200; ++k) {
    Params p = quadtest::randomParams(rng);
    for (int i = 0; i < 10; ++i) {
      int const e = exponent(rng);
      p[static_cast<std::size_t>(i)] = (e % 5 == 0) ? 0.0 : p[static_cast<std::size_t>(i)] * std::pow(10.0, e);
    }
    Fixture fx(p, 20);
    Vec const u0(unit(rng), unit(rng));
    fx.trace(u0);
    for (auto const& comp : fx.curves) {
      ASSERT_GE(comp.size(), 2u);
      for (auto const& q : comp) {
        Vec const& u = q.coords_;
        EXPECT_TRUE(u[0] >= -1 && u[0] <= 1 && u[1] >= -1 && u[1] <= 1) << u;
        EXPECT_GT(std::hypot(u[0] - u0[0], u[1] - u0[1]), 1e-12);
      }
    }
  }
  EXPECT_EQ(err.text(), "");
}

}  // namespace
