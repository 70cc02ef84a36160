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

#include "framework/hugoniot/StarShapedHugoniotImpl.h"
#include "law/QuadConsLaw.h"
#include "tests/LociTestSupport.h"
#include "tests/QuadConsLawTestSupport.h"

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
  explicit Fixture(Params const& p, unsigned long n = 100, Vec const& lo = Vec(-1.0, -1.0),
                   Vec const& hi = Vec(1.0, 1.0))
      : scales({Vec(1.0, 1.0)}, n),
        grid(lo, hi, VecMat::UVec<2>{101, 101}),
        tracer(law, scales, grid, refState, curves),
        params(p) {
    locitest::setParams(law, p);
  }
  Curves const& trace(Vec const& u0) {
    refState = u0;
    tracer.make();
    return curves;
  }
  double hmax() const {
    Vec const lo = grid.lower(), hi = grid.upper();
    return std::hypot(hi[0] - lo[0], hi[1] - lo[1]) / static_cast<double>(scales.n());
  }

  quadtest::StreamCapture out{std::cout};
  QuadConsLaw law;
  Scales<2> scales;
  Grid<2> grid;
  Vec refState;
  Curves curves;
  StarShapedHugoniotImpl tracer;
  Params params;
};

bool onEdge(Vec const& u) { return std::abs(std::abs(u[0]) - 1.0) <= 1e-9 || std::abs(std::abs(u[1]) - 1.0) <= 1e-9; }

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
      bool const found = std::any_of(points.begin(), points.end(),
                                     [&](Vec const& p) { return std::hypot(p[0] - cx, p[1] - cy) <= reach; });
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

// The model's plotting box, (-2, 0)..(3, 3), with the host's N = 100.
Vec const modelLo(-2.0, 0.0), modelHi(3.0, 3.0);

// Cells of an n x n grid over the box where f changes sign at the corners
// and no traced segment passes within two cells: the branches missed.
int missedCells(Fixture const& fx, Vec const& u0, int n = 250) {
  Vec const lo = fx.grid.lower(), hi = fx.grid.upper();
  double const hx = (hi[0] - lo[0]) / n, hy = (hi[1] - lo[1]) / n;
  auto const index = [n](int i, int j) { return static_cast<std::size_t>(i * n + j); };
  std::vector<char> covered(static_cast<std::size_t>(n * n), 0);
  auto const mark = [&](double x, double y) {
    int const i = static_cast<int>(std::floor((x - lo[0]) / hx)), j = static_cast<int>(std::floor((y - lo[1]) / hy));
    for (int a = std::max(i - 2, 0); a <= std::min(i + 2, n - 1); ++a)
      for (int b = std::max(j - 2, 0); b <= std::min(j + 2, n - 1); ++b) covered[index(a, b)] = 1;
  };
  for (auto const& comp : fx.curves) {
    for (auto p = comp.begin(); std::next(p) != comp.end(); ++p) {
      Vec const a = p->coords_, b = std::next(p)->coords_;
      int const steps = 1 + static_cast<int>(std::hypot((b[0] - a[0]) / hx, (b[1] - a[1]) / hy) * 4);
      for (int k = 0; k <= steps; ++k) {
        double const w = static_cast<double>(k) / steps;
        mark(a[0] + w * (b[0] - a[0]), a[1] + w * (b[1] - a[1]));
      }
    }
  }
  std::vector<double> f(static_cast<std::size_t>((n + 1) * (n + 1)));
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j <= n; ++j)
      f[static_cast<std::size_t>(i * (n + 1) + j)] = cubicF(fx.params, u0, lo[0] + i * hx, lo[1] + j * hy);
  int misses = 0;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      std::size_t const c = static_cast<std::size_t>(i * (n + 1) + j);
      double const corners[4] = {f[c], f[c + 1], f[c + static_cast<std::size_t>(n + 1)],
                                 f[c + static_cast<std::size_t>(n + 2)]};
      bool const pos = std::any_of(corners, corners + 4, [](double v) { return v > 0; });
      bool const neg = std::any_of(corners, corners + 4, [](double v) { return v < 0; });
      if (pos && neg && !covered[index(i, j)]) ++misses;
    }
  }
  return misses;
}

// Four laws (the default one, a near-symmetric one, an Unbounded one and a
// generic one), each at random reference states in the box and at states
// where branches beside an asymptote or across a corner are easy to lose.
TEST(StarShapedHugoniot, NoBranchInTheBoxIsMissedAtManyReferenceStates) {
  std::mt19937_64 rng(19);
  std::uniform_real_distribution<double> unitU(modelLo[0], modelHi[0]), unitV(modelLo[1], modelHi[1]);
  struct Law {
    std::string name;
    Params params;
    std::vector<Vec> states;
  };
  std::vector<Law> laws = {
      {"default",
       locitest::withViscosity(quadtest::dukeFlux(-1, 0.001, 0.25)),
       {Vec(0.819231, 0.916957), Vec(-1.809714, 2.628656), Vec(1.629247, 0.67927)}},
      {"near symmetric", locitest::withViscosity(quadtest::dukeFlux(-1, 1e-7, 0.25)), {}},
      {"Unbounded", locitest::withViscosity(quadtest::unboundedFlux(3, -0.5, 0.05)), {}},
      {"generic", quadtest::randomParams(rng), {}},
  };
  for (Law& law : laws)
    for (int k = 0; k < 75; ++k) law.states.emplace_back(unitU(rng), unitV(rng));
  for (Law const& law : laws) {
    Fixture fx(law.params, 100, modelLo, modelHi);
    for (Vec const& u0 : law.states) {
      SCOPED_TRACE(law.name + " at " + std::to_string(u0[0]) + " " + std::to_string(u0[1]));
      fx.trace(u0);
      EXPECT_EQ(missedCells(fx, u0), 0);
      for (auto const& comp : fx.curves)
        for (auto const& p : comp) ASSERT_LE(std::abs(normalisedResidual(law.params, u0, p.coords_)), 1e-9);
    }
  }
}

// The default law: a branch between an asymptote and the first angle
// sampled, and a corner piece (the corner (-2, 0)) far shorter than the
// sample step.
TEST(StarShapedHugoniot, BranchesBesideAnAsymptoteAndInACornerAreTraced) {
  Fixture fx(locitest::withViscosity(quadtest::dukeFlux(-1, 0.001, 0.25)), 100, modelLo, modelHi);
  auto const nearest = [&](Vec const& q) {
    double best = 1e9;
    for (auto const& comp : fx.curves)
      for (auto const& p : comp) best = std::min(best, std::hypot(p.coords_[0] - q[0], p.coords_[1] - q[1]));
    return best;
  };
  // (1.0950, 1.3947) lies on the locus of this state: its cross product is
  // 0 to the digits given.
  Vec const u0(0.819231, 0.916957), onBranch(1.0950, 1.3947);
  EXPECT_LT(std::abs(normalisedResidual(fx.params, u0, onBranch)), 1e-3);
  fx.trace(u0);
  EXPECT_LT(nearest(onBranch), fx.hmax());

  // Near the corner the locus of (1.629247, 0.67927) cuts the bottom edge
  // at u = -1.9958354 and the left edge at v = 0.0010150 (sign changes of
  // f along the edges): one component between the two.
  Vec const corner(1.629247, 0.67927);
  double const bottom = -1.9958354, left = 0.0010150;
  EXPECT_LT(cubicF(fx.params, corner, bottom - 1e-7, 0.0) * cubicF(fx.params, corner, bottom + 1e-7, 0.0), 0.0);
  EXPECT_LT(cubicF(fx.params, corner, -2.0, left - 1e-7) * cubicF(fx.params, corner, -2.0, left + 1e-7), 0.0);
  fx.trace(corner);
  std::size_t pieces = 0;
  for (auto const& comp : fx.curves) {
    bool const atCorner = std::all_of(
        comp.begin(), comp.end(), [](auto const& p) { return std::hypot(p.coords_[0] + 2.0, p.coords_[1]) < 0.01; });
    if (!atCorner) continue;
    ++pieces;
    // Either way round: one end on each edge.
    Vec const a = comp.front().coords_[1] == 0.0 ? comp.front().coords_ : comp.back().coords_;
    Vec const b = comp.front().coords_[1] == 0.0 ? comp.back().coords_ : comp.front().coords_;
    EXPECT_NEAR(a[0], bottom, 1e-7);
    EXPECT_EQ(a[1], 0.0);
    EXPECT_EQ(b[0], -2.0);
    EXPECT_NEAR(b[1], left, 1e-7);
  }
  EXPECT_EQ(pieces, 1u);
}

// The narrow loop of locitest::narrowHugoniotLoopLaw through U0 = (0.2,
// 1.2), narrower than the base angle step.  Along a ray U0 + r e the cross
// product (F(U) - F(U0)) x (U - U0) is r^2 times a polynomial of degree 1
// in r, whose root the test finds from two values: the loop's points, and
// its tip the farthest of them.
Params const& narrowLoopLaw = locitest::narrowHugoniotLoopLaw;
Vec const narrowLoopState(0.2, 1.2);

std::vector<Vec> narrowLoopPoints() {
  Params const& p = narrowLoopLaw;
  Vec const& u0 = narrowLoopState;
  auto const J = quadtest::jacobian(p, u0[0], u0[1]);
  // The eigen-directions: angles where r_perp . DF(U0) r = 0, a quadratic
  // in tan t: J10 + (J11 - J00) tan t - J01 tan^2 t = 0.
  double const a = -J[1], b = J[3] - J[0], c = J[2];
  double const d = std::sqrt(b * b - 4 * a * c);
  double t1 = std::atan((-b - d) / (2 * a)), t2 = std::atan((-b + d) / (2 * a));
  if (t1 > t2) std::swap(t1, t2);
  EXPECT_LT(t2 - t1, 0.004);
  std::vector<Vec> loop;
  constexpr int rays = 4000;
  for (int k = 1; k < rays; ++k) {
    double const t = t1 + (t2 - t1) * k / rays;
    double const cs = std::cos(t), sn = std::sin(t);
    auto g = [&](double r) { return cubicF(p, u0, u0[0] + r * cs, u0[1] + r * sn) / (r * r); };
    double const g1 = g(1.0), g2 = g(2.0);
    double const r = 1.0 - g1 / (g2 - g1);
    loop.emplace_back(u0[0] + r * cs, u0[1] + r * sn);
  }
  return loop;
}

TEST(StarShapedHugoniot, ANarrowLoopThroughTheReferenceStateIsTracedToItsTip) {
  std::vector<Vec> const loop = narrowLoopPoints();
  Vec tip = narrowLoopState;
  for (Vec const& q : loop)
    if (std::hypot(q[0] - 0.2, q[1] - 1.2) > std::hypot(tip[0] - 0.2, tip[1] - 1.2)) tip = q;
  EXPECT_NEAR(tip[0], 0.32, 0.01);
  EXPECT_NEAR(tip[1], 1.63, 0.01);

  Fixture fx(narrowLoopLaw, Scales<2>::defaultSampleCount, modelLo, modelHi);
  fx.trace(narrowLoopState);
  auto const nearest = [&](Vec const& q) {
    double best = 1e9;
    for (auto const& comp : fx.curves) {
      for (auto p = comp.begin(); p != comp.end(); ++p) {
        auto const next = std::next(p);
        Vec const a = p->coords_, b = next == comp.end() ? a : next->coords_;
        double const vx = b[0] - a[0], vy = b[1] - a[1], h = vx * vx + vy * vy;
        double const w = h > 0 ? std::clamp(((q[0] - a[0]) * vx + (q[1] - a[1]) * vy) / h, 0.0, 1.0) : 0.0;
        best = std::min(best, std::hypot(a[0] + w * vx - q[0], a[1] + w * vy - q[1]));
      }
    }
    return best;
  };
  double worst = 0;
  for (Vec const& q : loop) worst = std::max(worst, nearest(q));
  EXPECT_LT(worst, 1e-3);
  EXPECT_EQ(missedCells(fx, narrowLoopState), 0);
  for (auto const& comp : fx.curves)
    for (auto const& q : comp)
      ASSERT_LE(std::abs(normalisedResidual(narrowLoopLaw, narrowLoopState, q.coords_)), 1e-9);
}

// F = (u^2 / 2, v^2 / 2): (F(U) - F(U0)) x (U - U0) = du dv (u0 - v0 + (du - dv) / 2),
// three lines: v = v0, u = u0 and u - v = v0 - u0.  Its quadratic parts
// h4 = h7 = 0 leave the cubic in tan t without its root at t = pi / 2.
TEST(StarShapedHugoniot, SeparableFluxGivesItsThreeLines) {
  Params p{};
  p[0] = 1;
  p[7] = 1;
  p[10] = 1;
  p[13] = 1;
  Fixture fx(p, 100, modelLo, modelHi);
  std::mt19937_64 rng(5);
  std::uniform_real_distribution<double> unitU(-1.9, 2.9), unitV(0.1, 2.9);
  std::vector<Vec> states{Vec(0.5, 1.5)};
  for (int k = 0; k < 40; ++k) states.emplace_back(unitU(rng), unitV(rng));
  for (Vec const& u0 : states) {
    SCOPED_TRACE(std::to_string(u0[0]) + " " + std::to_string(u0[1]));
    fx.trace(u0);
    auto const count = [&](auto const& onLine) {
      return std::count_if(fx.curves.begin(), fx.curves.end(), [&](auto const& comp) {
        return std::all_of(comp.begin(), comp.end(), [&](auto const& q) { return onLine(q.coords_); });
      });
    };
    EXPECT_EQ(count([&](Vec const& u) { return u[0] == u0[0]; }), 1);
    EXPECT_EQ(count([&](Vec const& u) { return u[1] == u0[1]; }), 1);
    // u - v runs over [-5, 3] in the box.
    double const c = u0[1] - u0[0];
    if (c > -4.9 && c < 2.9) {
      EXPECT_GE(count([&](Vec const& u) { return std::abs(u[0] - u[1] - c) < 1e-9; }), 1);
    }
    EXPECT_EQ(missedCells(fx, u0), 0);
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
