// The closest point of classified shock points: a table of geometric cases
// on hand-made curves (ends, interior feet, ties, a later component, a
// degenerate last segment, a lone point, a NaN vertex), a property test
// against a brute-force distance, the side searched by sense and
// projection, the failure path with its messages, and store.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <typeinfo>
#include <vector>

#include "closest/ClassShockClosestPoint.h"
#include "framework/classification/SecBifClassification.h"
#include "framework/state/CurrentStateSpeed.h"
#include "lines/QuadTransBdryLines.h"
#include "notifier/InfoMessage.h"
#include "scene/Handles.h"
#include "tests/LociTestSupport.h"

namespace {

using Curves = std::list<std::list<ClassShockPoint<2>>>;
using Vec = VecMat::DVec<2>;
using locitest::Params;

// A shock point whose left state is (x, y) and right state (x + 10, -y),
// with speed x + y, speeds k + (x, y) and the type 7.
ClassShockPoint<2> shockPoint(double x, double y) {
  ClassShockPoint<2> p;
  p.coords = VecMat::DVec<4>{x, y, x + 10, -y};
  p.shockSpeed = x + y;
  // Eigenvalue k is (k + x, k + y), so both of its parts are affine in the left state;
  // GeometricCases checks speeds[5] against 5 + x and 5 + y at the foot found.
  for (std::size_t k = 0; k < p.speeds.size(); ++k) p.speeds[k] = {k + x, k + y};
  p.viscSignsType = static_cast<ViscSignsType>(7);
  p.viscSigns = "+-+-";
  return p;
}

// One component whose vertices have the given pairs as left states; an empty vector gives an empty
// component, which the failure cases use.
std::list<ClassShockPoint<2>> polyline(std::vector<std::array<double, 2>> const& xy) {
  std::list<ClassShockPoint<2>> comp;
  for (auto const& p : xy) comp.push_back(shockPoint(p[0], p[1]));
  return comp;
}

struct Fixture {
  // Members are built in declaration order, so closest, declared last, is handed curves, scales,
  // target, result, sense and projection already constructed; the tests change these after
  // construction and expect each make() to see the new values.
  Fixture() : closest("Transitional Boundary Lines", &curves, scales, target, result, sense, projection) {}
  locitest::Settings settings;
  Scales<2>& scales = settings.scales;
  Curves curves;
  Vec target{0.0, 0.0};
  Vec result{0.0, 0.0};
  Sense sense = Sense::Forward;
  Projection projection = Projection::Left;
  ClassShockClosestPoint<SecBifClassification> closest;
};

// A quiet NaN for vertices and targets whose distances cannot be compared.
double const nan = std::numeric_limits<double>::quiet_NaN();

TEST(ClosestPointSearch, GeometricCases) {
  struct Case {
    char const* name;
    Curves curves;
    Vec target;
    Vec point;
    double distance;
    double t;
  };
  // Traced: target (-1, 1) on (0,0)-(1,0) has l = -1 <= 0, so the end A at distance sqrt 2; target
  // (0.5, 2) has l = 0.5, h = 1, t = 0.5, distance 2; (0.75, 0.875) is 0.875 from the first
  // component and 0.125 from the second. The short-segment case expects the vertex (1, 0) at t = 0
  // and distance exactly 2, not the end 1e-7 nearer, which the 1e-15 tolerance tells apart; the
  // NaN case expects the first vertex (0, 0).
  std::vector<Case> const cases = {
      {"before the first point", {polyline({{0, 0}, {1, 0}, {2, 0}})}, {-1, 1}, {0, 0}, std::sqrt(2.0), 0},
      {"beyond the end", {polyline({{0, 0}, {1, 0}, {2, 0}})}, {3, 1}, {2, 0}, std::sqrt(2.0), 1},
      {"interior foot", {polyline({{0, 0}, {1, 0}, {2, 0}})}, {0.5, 2}, {0.5, 0}, 2, 0.5},
      {"equidistant: the first in walk order",
       {polyline({{0, 0}, {1, 0}}), polyline({{0, 2}, {1, 2}})},
       {0.25, 1},
       {0.25, 0},
       1,
       0.25},
      {"a nearer second component",
       {polyline({{0, 0}, {1, 0}}), polyline({{0, 1}, {1, 1}})},
       {0.75, 0.875},
       {0.75, 1},
       0.125,
       0.75},
      {"a last segment shorter than 1e-6", {polyline({{0, 0}, {1, 0}, {1 + 1e-7, 0}})}, {3, 0}, {1, 0}, 2, 0},
      {"a lone first point", {polyline({{5, 5}}), polyline({})}, {5, 6}, {5, 5}, 1, 0},
      {"a NaN vertex gives no candidate",
       {polyline({{0, 0}, {nan, nan}, {2, 0}})},
       {1, 1},
       {0, 0},
       std::sqrt(2.0),
       0},
  };
  // A fresh Fixture per case, so no curves or result carry over between cases.
  for (Case const& k : cases) {
    SCOPED_TRACE(k.name);
    Fixture f;
    f.curves = k.curves;
    f.target = k.target;
    f.closest.make();
    EXPECT_TRUE(f.closest.found());
    EXPECT_NEAR(f.closest.minDistance(), k.distance, 1e-15);
    EXPECT_NEAR(f.closest.parameter(), k.t, 1e-15);
    EXPECT_NEAR(f.closest.actualSolutionPoint().data_[0], k.point.data_[0], 1e-15);
    EXPECT_NEAR(f.closest.actualSolutionPoint().data_[1], k.point.data_[1], 1e-15);
    // Exact equality: the host's result vector must hold the very point reported.
    EXPECT_EQ(f.result.data_[0], f.closest.actualSolutionPoint().data_[0]);
    EXPECT_EQ(f.result.data_[1], f.closest.actualSolutionPoint().data_[1]);
    // The interpolated shock point: every field affine along the segment.
    ClassShockPoint<2> const s = f.closest.solution();
    // shockPoint makes every field affine in (x, y), so the interpolated solution must equal
    // shockPoint(x, y) at the foot; the x + 10 coordinate and the speeds get 1e-14 because their
    // magnitude is larger.
    double const x = k.point.data_[0], y = k.point.data_[1];
    EXPECT_NEAR(s.coords.data_[0], x, 1e-15);
    EXPECT_NEAR(s.coords.data_[1], y, 1e-15);
    EXPECT_NEAR(s.coords.data_[2], x + 10, 1e-14);
    EXPECT_NEAR(s.coords.data_[3], -y, 1e-15);
    EXPECT_NEAR(s.shockSpeed, x + y, 1e-15);
    EXPECT_NEAR(s.speeds[5].re, 5 + x, 1e-14);
    EXPECT_NEAR(s.speeds[5].im, 5 + y, 1e-14);
    EXPECT_EQ(s.viscSignsType, static_cast<ViscSignsType>(7));
    EXPECT_EQ(s.viscSigns, k.name == std::string("a lone first point") ? "+-+-" : "????");
  }
}

// Brute-force reference kept apart from the code under test: the projection parameter is clamped
// to [0, 1], a zero-length segment falls back to t = 0, the distance of its start, and the
// distance comes from hypot, not from squares.
double segmentDistance(Vec const& p, std::array<double, 2> const& a, std::array<double, 2> const& b) {
  double const vx = b[0] - a[0], vy = b[1] - a[1];
  double const h = vx * vx + vy * vy;
  double t = h > 0 ? ((p.data_[0] - a[0]) * vx + (p.data_[1] - a[1]) * vy) / h : 0;
  t = std::fmin(1, std::fmax(0, t));
  return std::hypot(a[0] + t * vx - p.data_[0], a[1] + t * vy - p.data_[1]);
}

TEST(ClosestPointSearch, DistanceIsTheBruteForceMinimumAndThePointLiesOnTheCurves) {
  // Fixed seed, so every trial is reproducible; 1 to 4 components of 2 to 20 points, so each
  // component has at least one segment.
  std::mt19937_64 rng(133);
  std::uniform_real_distribution<double> coord(-1, 1);
  std::uniform_int_distribution<int> points(2, 20), comps(1, 4);
  for (int trial = 0; trial < 300; ++trial) {
    Fixture f;
    std::vector<std::vector<std::array<double, 2>>> raw(comps(rng));
    for (auto& comp : raw) {
      comp.resize(points(rng));
      for (auto& p : comp) p = {coord(rng), coord(rng)};
      f.curves.push_back(polyline(comp));
    }
    // Target coordinates in [-1.5, 1.5], wider than the curves' [-1, 1], so some targets lie
    // outside the curves' box.
    f.target = Vec{1.5 * coord(rng), 1.5 * coord(rng)};
    f.closest.make();
    double best = 1e300;
    for (auto const& comp : raw)
      for (std::size_t i = 0; i + 1 < comp.size(); ++i)
        best = std::fmin(best, segmentDistance(f.target, comp[i], comp[i + 1]));
    ASSERT_NEAR(f.closest.minDistance(), best, 1e-12) << "trial " << trial;
    // The written result must lie on some segment within 1e-12 and be as far from the target as
    // the brute-force minimum; together these make it a nearest point.
    double onCurve = 1e300;
    for (auto const& comp : raw)
      for (std::size_t i = 0; i + 1 < comp.size(); ++i)
        onCurve = std::fmin(onCurve, segmentDistance(f.result, comp[i], comp[i + 1]));
    ASSERT_LT(onCurve, 1e-12) << "trial " << trial;
    ASSERT_NEAR(std::hypot(f.result.data_[0] - f.target.data_[0], f.result.data_[1] - f.target.data_[1]), best,
                1e-12);
  }
}

TEST(ClosestPointSearch, SenseAndProjectionChooseTheStatesSearched) {
  struct Case {
    Sense sense;
    Projection projection;
    bool left;
  };
  // Only Forward with Left and Backward with Right expect the left-state answer; the other four
  // pairs expect the right-side one.
  std::vector<Case> const cases = {
      {Sense::Forward, Projection::Left, true},   {Sense::Backward, Projection::Right, true},
      {Sense::Forward, Projection::Right, false}, {Sense::Backward, Projection::Left, false},
      {Sense::Forward, Projection::Both, false},  {Sense::Both, Projection::Both, false}};
  for (Case const& k : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(k.sense) << " " << static_cast<int>(k.projection));
    Fixture f;
    f.sense = k.sense;
    f.projection = k.projection;
    // Target (11, 0): the nearest left state is (2, 1), at sqrt 82, and the nearest right state
    // (11, -1), at 1, so the result's coordinates show which side was searched; with both sides
    // the right one wins by being nearer.
    f.curves = {polyline({{0, 1}, {2, 1}})};  // left states on v = 1, right states (10..12, -1)
    f.target = Vec{11.0, 0.0};
    f.closest.make();
    EXPECT_DOUBLE_EQ(f.result.data_[0], k.left ? 2.0 : 11.0);
    EXPECT_DOUBLE_EQ(f.result.data_[1], k.left ? 1.0 : -1.0);
  }
}

// Far targets and far curves, whose distances overflow a double or round
// alike: the point found is the nearest one of geometry (worked out by hand),
// with its distance.  A NaN target gives distances that cannot be compared:
// a failed search with its warnings, never an arbitrary point.
TEST(ClosestPointSearch, FarAndNonFiniteTargets) {
  // S squared, 1e400, overflows a double, and near S the squared distances to nearby vertices
  // round to the same double, so these cases depend on the wide and exact comparisons.
  double const S = 1e200;
  struct Case {
    char const* name;
    Curves curves;
    Vec target;
    Vec point;
    double distance;
  };
  // From (S, S) the squared distance to (x, y) is about 2S^2 - 2S(x + y), so the vertex with the
  // largest x + y wins: (2, 0) on the first curve, and (4, 3) over every point of (0,0)-(0,1).
  std::vector<Case> const cases = {
      {"far curves, interior foot", {polyline({{S, 0}, {3 * S, 0}, {5 * S, 0}})}, {2.5 * S, S}, {2.5 * S, 0}, S},
      {"a far target: the end nearest it", {polyline({{0, 0}, {1, 0}, {2, 0}})}, {S, S}, {2, 0}, std::sqrt(2.0) * S},
      {"a far target: a later component",
       {polyline({{0, 0}, {0, 1}}), polyline({{3, 3}, {4, 3}})},
       {S, S},
       {4, 3},
       std::sqrt(2.0) * S},
  };
  for (Case const& k : cases) {
    SCOPED_TRACE(k.name);
    Fixture f;
    f.curves = k.curves;
    f.target = k.target;
    // No warning may be written for these far cases; stderr is captured to check that.
    testing::internal::CaptureStderr();
    f.closest.make();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_TRUE(f.closest.found());
    // Relative tolerance, since the distances are of order S.
    EXPECT_NEAR(f.closest.minDistance(), k.distance, 1e-15 * k.distance);
    EXPECT_EQ(f.result.data_[0], k.point.data_[0]);
    EXPECT_EQ(f.result.data_[1], k.point.data_[1]);
  }

  Fixture f;
  f.curves = {polyline({{0, 0}, {1, 0}})};
  // A NaN coordinate makes every distance NaN; result is preset to tell an untouched vector from a
  // written one.
  f.target = Vec{nan, 1.0};
  f.result = Vec{0.5, 0.5};
  testing::internal::CaptureStderr();
  f.closest.make();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "WARNING: Transitional Boundary Lines closest point: no solution found\nWARNING: no closest point was "
            "found\n");
  EXPECT_FALSE(f.closest.found());
  EXPECT_EQ(f.result.data_[0], 0.5);
  EXPECT_EQ(f.result.data_[1], 0.5);
}

TEST(ClosestPointSearch, AnEmptyCurveSetWarnsAndTheStoreLeavesStateAndSpeed) {
  Fixture f;
  // A set whose single component is empty: no segment at all, which gives a different warning from
  // the NaN case.
  f.curves = {polyline({})};
  f.target = Vec{0.25, -0.5};
  testing::internal::CaptureStderr();
  f.closest.make();
  std::string const err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err,
            "WARNING: Transitional Boundary Lines closest point: the curve searched is empty\nWARNING: no "
            "closest point was found; target "
            "curve is empty\n");
  EXPECT_FALSE(f.closest.found());
  // minDistance keeps its initial largest double when nothing was found.
  EXPECT_EQ(f.closest.minDistance(), 1.7976931348623157e308);
  EXPECT_EQ(f.result.data_[0], 0.25);
  EXPECT_EQ(f.result.data_[1], -0.5);

  // The target is no result: the state and speed stay as they were.
  CurrentStateSpeed<2>::setState(Vec{7.0, -7.0});
  CurrentStateSpeed<2>::setSpeed(3.0);
  f.closest.store(true);
  auto const& values = CurrentStateSpeed<2>::currentStateSpeedNotifier().values();
  EXPECT_EQ(values[0], 7.0);
  EXPECT_EQ(values[1], -7.0);
  EXPECT_EQ(values[2], 3.0);
  EXPECT_TRUE(CurrentStateSpeed<2>::isSpeedSet_());
  EXPECT_TRUE(f.closest.markers().points().empty());
}

// A failed search after a found one keeps the found state and speed, for
// both kinds of failure (an empty set, no candidate).
TEST(ClosestPointSearch, AFailedSearchKeepsTheStateOfTheSearchBefore) {
  // The two failures: an empty component, and a segment whose every coordinate is NaN; each runs
  // after a successful search so the kept state is known.
  for (Curves const& failing : {Curves{polyline({})}, Curves{polyline({{nan, nan}, {nan, nan}})}}) {
    Fixture f;
    f.curves = {polyline({{0, 0}, {1, 0}})};
    f.target = Vec{0.5, 1.0};
    f.closest.make();
    ASSERT_TRUE(f.closest.found());
    // Stores state (0.5, 0) and speed 0.5: the foot of (0.5, 1) on (0,0)-(1,0) and its x + y.
    f.closest.store(true);
    f.curves = failing;
    f.target = Vec{0.1, 0.9};
    testing::internal::CaptureStderr();
    f.closest.make();
    // The warnings are captured only to keep them off the output; their text is checked in the
    // tests above.
    testing::internal::GetCapturedStderr();
    ASSERT_FALSE(f.closest.found());
    f.closest.store(true);
    auto const& values = CurrentStateSpeed<2>::currentStateSpeedNotifier().values();
    EXPECT_EQ(values[0], 0.5);
    EXPECT_EQ(values[1], 0.0);
    EXPECT_EQ(values[2], 0.5);
  }
}

TEST(ClosestPointSearch, StoreSetsStateAndSpeedOfTheFoundPointOnlyWhenAsked) {
  Fixture f;
  f.curves = {polyline({{0, 0}, {1, 0}})};
  f.target = Vec{0.5, 1.0};
  f.closest.make();
  ASSERT_TRUE(f.closest.found());
  ASSERT_EQ(f.closest.markers().points().size(), 1u);
  CurrentStateSpeed<2>::setState(Vec{7.0, 7.0});
  CurrentStateSpeed<2>::setSpeed(7.0);
  // store(false) must not touch the preset sevens; values is a reference, so the later reads see
  // what store(true) writes.
  f.closest.store(false);
  auto const& values = CurrentStateSpeed<2>::currentStateSpeedNotifier().values();
  EXPECT_EQ(values[0], 7.0);
  EXPECT_EQ(values[2], 7.0);
  f.closest.store(true);
  EXPECT_EQ(values[0], 0.5);
  EXPECT_EQ(values[1], 0.0);
  EXPECT_EQ(values[2], 0.5);  // the interpolated shock speed x + y

  // A copy searches with its own interpolatable.
  ClassShockClosestPoint<SecBifClassification> copy(f.closest);
  f.target = Vec{0.25, 1.0};
  copy.make();
  EXPECT_EQ(f.result.data_[0], 0.25);

  grafon::Space const stateSpace("Quad state space: (u, v)-space", 2);
  // With both projections the geometry must turn on both plot flags.
  f.projection = Projection::Both;
  f.closest.geomObj(stateSpace);
  EXPECT_TRUE(ShockPointMarkerSet<2>::doPlotLeft());
  EXPECT_TRUE(ShockPointMarkerSet<2>::doPlotRight());
}

TEST(ClosestPointSearch, OnTheTransitionalLinesTheInterpolatedPointIsAShock) {
  locitest::Settings s;
  // A quadratic flux with viscosity, whose transitional boundary lines in the box [-1, 1]^2 give
  // real curves to search.
  Params const law = locitest::withViscosity(quadtest::dukeFlux(-1, 0.001, 0.25));
  locitest::setParams(s.law, law);
  Boundary<2> box(Vec{-1.0, -1.0}, Vec{1.0, 1.0});
  QuadTransitionalRegion region = QuadTransitionalRegion::All;
  QuadTransBdryLines lines(s.law, s.scales, box, s.sense, s.projection, s.attributes, region);
  lines.make();
  ASSERT_FALSE(lines.plCurve().empty());
  Vec target{0.3, 0.2}, result{0.0, 0.0};
  Sense sense = Sense::Forward;
  Projection projection = Projection::Left;
  ClassShockClosestPoint<SecBifClassification> closest("Transitional Boundary Lines", &lines.plCurve(), s.scales,
                                                       target, result, sense, projection);
  for (Vec const t : {Vec{0.3, 0.2}, Vec{-0.7, 0.9}, Vec{0.0, -0.4}}) {
    target = t;
    closest.make();
    ASSERT_TRUE(closest.found());
    ClassShockPoint<2> const p = closest.solution();
    double const* x = p.coords.data_;
    // Rankine-Hugoniot check: F(right) - F(left) must equal sigma times the jump, with a tolerance
    // that grows with |sigma| and the jump size.
    auto const Fm = quadtest::flux(law, x[0], x[1]), Fp = quadtest::flux(law, x[2], x[3]);
    double const jump = std::hypot(x[2] - x[0], x[3] - x[1]);
    double const sigma = p.shockSpeed;
    EXPECT_LE(std::hypot(Fp[0] - Fm[0] - sigma * (x[2] - x[0]), Fp[1] - Fm[1] - sigma * (x[3] - x[1])),
              1e-12 * (1 + std::fabs(sigma) * jump));
    // Running the search again from the found point finds it again.
    Vec const found = result;
    target = found;
    closest.make();
    EXPECT_LE(closest.minDistance(), 1e-12);
  }
}

}  // namespace
