// The Bogdanov-Takens locus: the closed form against det(DF - sigma I) = 0
// and tr(B^-1 (DF - sigma I)) = 0 computed from the flux, its sampling of
// the half-turn, the samples left out at coincidence angles, the identity
// viscosity (the coincidence envelope), the geometry in state spaces and
// wave manifolds, the stored JSON form, and the grid form against the
// closed form.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "grafon/Attribute.h"
#include "grafon/Color.h"
#include "loci/BogdanovTakens.h"
#include "loci/QuadBogdanovTakens.h"
#include "results/JSONTable.h"
#include "results/Table.h"
#include "tests/LociTestSupport.h"

namespace {

using locitest::Params;
using locitest::Settings;

// Two- and three-dimensional target spaces for geomObj: the geometry test checks that each vertex
// has the space's dimension and, in the three-dimensional one, a third coordinate.
grafon::Space const stateSpace("Quad state space: (u, v)-space", 2);
grafon::Space const leftWaveMan("left Quad wave manifold: (u_-, v_-, \xCF\x83)-space", 3);

// Forwards every field of s, the sense included, to the closed-form constructor. The geometry test
// changes s.attributes after make and expects geomObj to follow, so the locus must see later
// changes to s.
QuadBogdanovTakens makeLocus(Settings& s) {
  return QuadBogdanovTakens(s.law, s.scales, s.gridValues, s.sense, s.attributes, s.projection, s.interval, s.mode);
}

// Each law is tried at a coarse, a middle and a fine sampling. Each point is checked against both
// conditions computed from the flux alone, and the point count is checked against the base sample
// count.
TEST(BogdanovTakensClosedForm, PointsSatisfyTheConditions) {
  // A fixed seed keeps the three random laws, and so any failure, reproducible.
  std::mt19937_64 rng(108);
  std::vector<Params> laws = {
      locitest::withViscosity(quadtest::dukeFlux(-1, 0.001, 0.25), locitest::skewViscosity),
      locitest::withViscosity(quadtest::dukeFlux(3, -1, 0.001), locitest::skewViscosity),
      locitest::withViscosity(quadtest::unboundedFlux(3, -0.5, 0.05), locitest::skewViscosity),
      quadtest::randomParams(rng),
      quadtest::randomParams(rng),
      quadtest::randomParams(rng),
  };
  for (Params const& p : laws)
    for (unsigned long n : {7ul, 25ul, 1001ul}) {
      // p[10] is the first of the four viscosity entries p[10..13]; the identity-viscosity test
      // sets them to 1, 0, 0, 1.
      SCOPED_TRACE(testing::Message() << "law b00 = " << p[10] << " N = " << n);
      Settings s(n);
      locitest::setParams(s.law, p);
      QuadBogdanovTakens locus = makeLocus(s);
      locus.make();
      // The 2N + 1 base samples, but those at the (at most three) angles of
      // the half-turn where the point is at infinity, and refined ones.
      std::size_t total = 0;
      for (auto const& curve : locus.plCurve())
        for (ClassPoint<2> const& q : curve) {
          auto const r = locitest::bogdanovTakensResiduals(p, q.coords.data_[0], q.coords.data_[1], q.shockSpeed);
          EXPECT_NEAR(r.first, 0.0, 1e-9);
          EXPECT_NEAR(r.second, 0.0, 1e-9);
          ++total;
        }
      // For N = 7 there are 15 base samples, so at least 12 points must remain after the
      // coincidence angles are dropped.
      EXPECT_GE(total, 2 * n + 1 - 3);
    }
}

// With N = 4 the half-turn is sampled at 2N + 1 = 9 angles, pi/8 apart, and none of them lands at
// a coincidence angle of this law.
TEST(BogdanovTakensClosedForm, NineSamplesOverTheHalfTurnForNEqualFour) {
  Settings s(4);
  Params const p = locitest::withViscosity(quadtest::dukeFlux(-1, 0.001, 0.25), locitest::skewViscosity);
  locitest::setParams(s.law, p);
  QuadBogdanovTakens locus = makeLocus(s);
  locus.make();
  auto const& curve = locus.plCurve().front();
  ASSERT_EQ(curve.size(), 9u);
  int i = 0;
  for (ClassPoint<2> const& q : curve) {
    // r at phi_i = i pi/8 - pi/2 is in the kernel of DF - sigma I.
    double const phi = i * std::numbers::pi / 8 - std::numbers::pi / 2;
    auto const J = quadtest::jacobian(p, q.coords.data_[0], q.coords.data_[1]);
    double const c = std::cos(phi), sn = std::sin(phi);
    // Dividing by a scale of the point makes the 1e-12 tolerance relative, so large states or
    // speeds do not fail on rounding alone.
    double const sc = locitest::scaleOf(q.coords.data_[0], q.coords.data_[1], q.shockSpeed);
    EXPECT_NEAR(((J[0] - q.shockSpeed) * c + J[1] * sn) / sc, 0.0, 1e-12) << i;
    EXPECT_NEAR((J[2] * c + (J[3] - q.shockSpeed) * sn) / sc, 0.0, 1e-12) << i;
    ++i;
  }
  // phi = -pi/2 and pi/2 give opposite vectors of one kernel line, so the first and last samples
  // are the same point and the curve closes.
  EXPECT_NEAR(curve.front().coords.data_[0], curve.back().coords.data_[0], 1e-12);
  EXPECT_NEAR(curve.front().coords.data_[1], curve.back().coords.data_[1], 1e-12);
  EXPECT_NEAR(curve.front().shockSpeed, curve.back().shockSpeed, 1e-12);
}

// The direction angle in [0, pi) of the kernel of DF - sigma I at a point.
double kernelAngle(Params const& p, ClassPoint<2> const& q) {
  auto const J = quadtest::jacobian(p, q.coords.data_[0], q.coords.data_[1]);
  double x = J[1], y = q.shockSpeed - J[0];
  // The longer of the two vectors is kept, because a row that is nearly zero gives a direction
  // that is mostly rounding.
  if (std::hypot(x, y) < std::hypot(q.shockSpeed - J[3], J[2])) {
    x = q.shockSpeed - J[3];
    y = J[2];
  }
  double const phi = std::atan2(y, x);
  // Adding pi to a negative angle turns the vector to its opposite, which lies on the same kernel
  // line.
  return phi < 0 ? phi + std::numbers::pi : phi;
}

TEST(BogdanovTakensClosedForm, SamplesAtCoincidenceAnglesAreLeftOut) {
  // Unbounded laws have their coincidence angles at pi/4 and 3pi/4
  // (-3pi/4 and pi/4 on the half-turn); an even N samples both.  There the
  // point is at infinity: no curve goes across.
  struct Row {
    unsigned long n;
    std::size_t points;
  };
  // Rows give N and the least point count. N = 4: 9 samples, two at coincidence angles, leaving 7.
  // N = 10: 21 minus 2 leaves 19. N = 5 (step pi/10) never hits pi/4 or 3pi/4, so all 11 remain. N
  // = 0 asks nothing.
  for (Row const row : std::vector<Row>{{4, 7}, {10, 19}, {5, 11}, {0, 0}}) {
    SCOPED_TRACE(row.n);
    Settings s(row.n);
    Params const p = locitest::withViscosity(quadtest::unboundedFlux(3, -0.5, 0.05), locitest::skewViscosity);
    locitest::setParams(s.law, p);
    QuadBogdanovTakens locus = makeLocus(s);
    locus.make();
    std::size_t total = 0;
    for (auto const& curve : locus.plCurve()) {
      // NaN makes every comparison with the first point false, so no segment is tested before a
      // second point exists.
      double previous = std::nan("");
      for (ClassPoint<2> const& q : curve) {
        auto const r = locitest::bogdanovTakensResiduals(p, q.coords.data_[0], q.coords.data_[1], q.shockSpeed);
        EXPECT_NEAR(r.first, 0.0, 1e-9);
        EXPECT_NEAR(r.second, 0.0, 1e-9);
        double const phi = kernelAngle(p, q);
        // A segment crosses a pole when its end angles lie on opposite sides of it. The jump below
        // pi/2 excludes wrapping through 0 = pi, which is not a crossing.
        for (double pole : {std::numbers::pi / 4, 3 * std::numbers::pi / 4})
          EXPECT_FALSE((previous - pole) * (phi - pole) < 0 && std::fabs(phi - previous) < std::numbers::pi / 2)
              << "a segment from " << previous << " to " << phi;
        previous = phi;
        ++total;
      }
    }
    EXPECT_GE(total, row.points);
  }
}

TEST(BogdanovTakensClosedForm, IdentityViscosityGivesCoincidencePoints) {
  std::mt19937_64 rng(7);
  for (int k = 0; k < 3; ++k) {
    Settings s(9);
    Params p = quadtest::randomParams(rng);
    // Sets B = I, under which the Bogdanov-Takens conditions must reduce to the coincidence
    // conditions checked below.
    p[10] = 1, p[11] = 0, p[12] = 0, p[13] = 1;
    locitest::setParams(s.law, p);
    QuadBogdanovTakens locus = makeLocus(s);
    locus.make();
    for (ClassPoint<2> const& q : locus.plCurve().front()) {
      auto const r = locitest::coincidenceResiduals(p, q.coords.data_[0], q.coords.data_[1], q.shockSpeed);
      EXPECT_NEAR(r.first, 0.0, 1e-9);
      EXPECT_NEAR(r.second, 0.0, 1e-9);
    }
  }
}

TEST(BogdanovTakensGeometry, OnePolylinePerCurveOrTwoInAWaveManifold) {
  Settings s(5);
  locitest::setParams(s.law, locitest::withViscosity(quadtest::dukeFlux(-1, 0.001, 0.25), locitest::skewViscosity));
  QuadBogdanovTakens locus = makeLocus(s);
  // Before make there is nothing to draw, so the scene is empty rather than an error.
  EXPECT_EQ(locitest::sceneOf(locus.geomObj(stateSpace)).size(), 0u);  // not made yet
  locus.make();
  auto const& curve = locus.plCurve().front();
  struct Row {
    grafon::Space const* space;
    unsigned long bits;
    std::size_t polylines;
    bool coloured;
    std::vector<int> attributes;
  };
  // Rows are space, attribute bits, polyline count, colour and attribute codes. Bit 0x01 gives the
  // dark orange colour; the first code is 0 with bit 0x10 set and 4 without. The wave manifold
  // draws two polylines.
  for (Row const& row : std::vector<Row>{{&stateSpace, 0x1f, 1, true, {0, 2}},
                                         {&stateSpace, 0x0e, 1, false, {4, 2}},
                                         {&leftWaveMan, 0x01, 2, true, {4, 2}}}) {
    SCOPED_TRACE(row.space->name());
    s.attributes = CurveAttributes(row.bits);
    grafon::Scene const scene = locitest::sceneOf(locus.geomObj(*row.space));
    ASSERT_EQ(scene.size(), 1u);
    grafon::MultiPolyline const lines = locitest::multiPolylineOf(scene.members().front());
    ASSERT_EQ(lines.size(), row.polylines);
    std::size_t k = 0;
    for (grafon::Polyline const& line : lines.polylines()) {
      ASSERT_EQ(line.n_vertices(), curve.size());
      std::size_t i = 0;
      for (ClassPoint<2> const& q : curve) {
        auto const vertex = line.vertex(i++);
        ASSERT_EQ(vertex.size(), row.space->dimension());
        EXPECT_EQ(vertex[0], q.coords.data_[0]);
        EXPECT_EQ(vertex[1], q.coords.data_[1]);
        if (vertex.size() == 3) {
          // In the wave manifold the first polyline lifts each point to its shock speed, and the
          // second lays it flat at the interval's first number.
          EXPECT_EQ(vertex[2], k == 0 ? q.shockSpeed : s.interval.first);
        }
      }
      std::vector<int> codes;
      for (grafon::Attribute const& a : line.attributes()) codes.push_back(a.code());
      EXPECT_EQ(codes, row.attributes);
      EXPECT_EQ(line.color() == grafon::Color::DARKORANGE, row.coloured);
      ++k;
    }
  }
}

TEST(BogdanovTakensStore, TrueAddsOneCurveOfTwoNPlusOnePoints) {
  Settings s(6);
  locitest::setParams(s.law, locitest::withViscosity(quadtest::dukeFlux(-1, 0.001, 0.25), locitest::skewViscosity));
  QuadBogdanovTakens locus = makeLocus(s);
  locus.make();
  // Tables are global and other tests add to them, so only the growth from this count is checked.
  std::size_t const json = JSONTable::table().size();
  locus.store(false);
  EXPECT_EQ(JSONTable::table().size(), json);
  locus.store(true);
  ASSERT_EQ(JSONTable::table().size(), json + 1);
  EXPECT_EQ(JSONTable::table().back().label(), "BogdanovTakens");
  EXPECT_EQ(Table<GeomRepresentable>::tableList().back().first, "BogdanovTakens");
  nlohmann::json const& value = JSONTable::table().back().value();
  EXPECT_EQ(value.size(), 1u);
  ASSERT_EQ(value.at("plCurve_").size(), 1u);
  // N = 6 gives 2N + 1 = 13 points. The stored object holds the curve list alone, with no isolated
  // points.
  EXPECT_EQ(value.at("plCurve_")[0].size(), 13u);
  EXPECT_EQ(locus.name(), "BogdanovTakens");
}

// Distance from (u, v) to the nearest point of a polyline, taken over all its segments. A curve of
// one point has no segment and yields infinity.
double distanceTo(std::list<ClassPoint<2>> const& curve, double u, double v) {
  double best = std::numeric_limits<double>::infinity();
  auto a = curve.begin();
  for (auto b = std::next(a); b != curve.end(); ++a, ++b) {
    double const ax = a->coords.data_[0], ay = a->coords.data_[1];
    double const dx = b->coords.data_[0] - ax, dy = b->coords.data_[1] - ay;
    // t is the projection parameter of (u, v) on segment a-b, clamped to [0, 1] so the nearest
    // point stays on the segment.
    double const t = std::clamp(((u - ax) * dx + (v - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    best = std::min(best, std::hypot(u - ax - t * dx, v - ay - t * dy));
  }
  return best;
}

TEST(BogdanovTakensGridForm, ContourPointsLieOnTheClosedFormCurveWithinACell) {
  // A fine closed form (N = 4001) and 81 grid nodes per side; cell below is the diagonal of one of
  // the 80 intervals across a side of width 4.
  Settings s(4001, 1e-6, 81);
  locitest::setParams(s.law,
                      locitest::withViscosity(quadtest::unboundedFlux(3, -0.5, 0.05), locitest::skewViscosity));
  QuadBogdanovTakens closed = makeLocus(s);
  closed.make();
  // The grid form is built from the same settings, so only the method differs.
  BogdanovTakens<2> grid(s.law, s.scales, s.gridValues, s.sense, s.attributes, s.projection, s.interval, s.mode);
  grid.make();
  double const cell = std::hypot(4.0 / 80, 4.0 / 80);
  std::size_t points = 0;
  for (auto const& curve : grid.plCurve())
    for (ClassPoint<2> const& p : curve) {
      double d = std::numeric_limits<double>::infinity();
      for (auto const& curve : closed.plCurve())
        d = std::min(d, distanceTo(curve, p.coords.data_[0], p.coords.data_[1]));
      // Each contour point of the grid form must lie within one cell diagonal of some closed-form
      // curve.
      EXPECT_LE(d, cell);
      ++points;
    }
  // Requires enough contour points that the distance checks cannot pass vacuously.
  EXPECT_GT(points, 20u);
}

}  // namespace
