// The coincidence locus: the closed form against the conditions disc DF = 0
// and sigma = tr DF / 2 computed from the flux, its sampling counts, the
// degenerate law's isolated point on both sides of its boundary, the
// drawable curves, the geometry in each kind of space, the dressing, the
// stored JSON form, the traces, and the grid form against the closed form.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <tessik/Debug.h>
#include "grafon/Attribute.h"
#include "grafon/Color.h"
#include "loci/Coincidence.h"
#include "loci/QuadCoincidence.h"
#include "loci/tests/LocusChecks.h"
#include "results/JSONTable.h"
#include "results/Table.h"
#include "space/SpaceType.h"
#include "tests/LociTestSupport.h"

namespace {

using locitest::Params;
using locitest::Settings;

grafon::Space const stateSpace("Quad state space: (u, v)-space", 2);
grafon::Space const leftWaveMan("left Quad wave manifold: (u_-, v_-, \xCF\x83)-space", 3);
// This space has no shock-point map enrolled; the geometry test uses it to check the exception and
// its exact message.
grafon::Space const unmappedWaveMan("coincidence test wave manifold without a map", 3);

// A law's label for the failure trace, and its parameters.
struct Law {
  char const* name;
  Params params;
};

std::vector<Law> nonDegenerateLaws() {
  // A fixed seed keeps the two random laws reproducible.
  std::mt19937_64 rng(12);
  return {
      {"default", locitest::withViscosity(quadtest::dukeFlux(-1, 0.001, 0.25))},
      {"unbounded", locitest::withViscosity(quadtest::unboundedFlux(3, -0.5, 0.05))},
      {"unbounded, skew viscosity",
       locitest::withViscosity(quadtest::unboundedFlux(3, -0.5, 0.05), locitest::skewViscosity)},
      {"random", quadtest::randomParams(rng)},
      {"random", quadtest::randomParams(rng)},
  };
}

TEST(CoincidenceClosedForm, PointsSatisfyTheConditionsAndEachGapHoldsItsBaseSamples) {
  for (Law const& law : nonDegenerateLaws())
    for (unsigned long n : {10ul, 37ul}) {
      SCOPED_TRACE(testing::Message() << law.name << " N = " << n);
      Settings s(n);
      locitest::setParams(s.law, law.params);
      QuadCoincidence locus(s.law, s.scales, s.gridValues, s.attributes, s.projection, s.interval, s.mode);
      locus.make();
      // At least two angles are needed to bound one gap.
      ASSERT_GE(locus.angles().size(), 2u);
      // Each gap between consecutive angles yields at least one curve.
      EXPECT_GE(locus.plCurve().size(), locus.angles().size() - 1);
      // Laws with a real ellipse have no isolated point; that case is tested below.
      EXPECT_TRUE(locus.isolatedCoincidencePoints().empty());
      // Where nothing needs refining a gap has its floor(gap / h) - 1 base
      // samples, of which those in the box are stored; refinement only adds
      // points.
      double const h = 0.1 * std::numbers::pi / static_cast<double>(n);
      std::size_t base = 0, total = 0;
      for (auto a = locus.angles().begin(), b = std::next(a); b != locus.angles().end(); ++a, ++b)
        for (double i = 1; i < std::floor((b->phi() - a->phi()) / h); ++i) {
          // The closed-form point at each base angle, computed independently of the locus, decides
          // whether that sample falls in the box.
          locuscheck::Point const at = locuscheck::coincidencePointOf(law.params, a->phi() + i * h);
          // The box test compares |u| and |v| with the upper bounds only, so it takes the box as
          // symmetric about the origin.
          if (std::fabs(at.u) <= s.grid.upper()[0] && std::fabs(at.v) <= s.grid.upper()[1]) ++base;
        }
      for (auto const& curve : locus.plCurve())
        for (ClassPoint<2> const& p : curve) {
          auto const r =
              locitest::coincidenceResiduals(law.params, p.coords.data_[0], p.coords.data_[1], p.shockSpeed);
          EXPECT_NEAR(r.first, 0.0, 1e-9);
          EXPECT_NEAR(r.second, 0.0, 1e-9);
          ++total;
        }
      // Refinement and curve ends may add points, so only a lower bound is asserted.
      EXPECT_GE(total, base);
    }
}

TEST(CoincidenceClosedForm, DefaultLawAtTenSamplesIsOneClosedCurve) {
  // No setParams here: the law is the one Settings holds on construction.
  Settings s(10);
  QuadCoincidence locus(s.law, s.scales, s.gridValues, s.attributes, s.projection, s.interval, s.mode);
  locus.make();
  ASSERT_EQ(locus.plCurve().size(), 1u);
  // The 98 base samples and the ends phi = 0 and pi, one and the same point:
  // the curve closes there.
  auto const& curve = locus.plCurve().front();
  EXPECT_EQ(curve.size(), 100u);
  EXPECT_NEAR(curve.front().coords.data_[0], curve.back().coords.data_[0], 1e-12);
  EXPECT_NEAR(curve.front().coords.data_[1], curve.back().coords.data_[1], 1e-12);
  // The closing end is checked to 1e-12, tighter than elsewhere, since both ends share one point.
  auto const r = locitest::coincidenceResiduals(locitest::paramsOf(s.law), curve.front().coords.data_[0],
                                                curve.front().coords.data_[1], curve.front().shockSpeed);
  EXPECT_NEAR(r.first, 0.0, 1e-12);
  EXPECT_NEAR(r.second, 0.0, 1e-12);
}

TEST(CoincidenceClosedForm, LocusWithinTheResolutionOfTheOriginIsOneIsolatedPoint) {
  struct Row {
    char const* name;
    quadtest::Flux10 flux;
    double scaleLength;
    bool isolated;
  };
  // Duke (3, -1, 0.001) has |Delta| = 0.004 and a coincidence ellipse
  // 8u^2 - 12uv + 5v^2 = 4e-6 about the origin (semi-axes below 0.0036);
  // the default law |Delta| = 2.000001 and an ellipse through (0, 0.25).
  // The last flux has DF(0, 0) = [[0.625, 0.001], [-0.001, 0]], disc 0.39:
  // its small |Delta| does not make the origin a coincidence point.
  std::vector<Row> const table = {
      {"duke, length 1", quadtest::dukeFlux(3, -1, 0.001), 1.0, true},
      {"duke, length 0.041", quadtest::dukeFlux(3, -1, 0.001), 0.041, true},
      {"duke, length 0.039", quadtest::dukeFlux(3, -1, 0.001), 0.039, false},
      {"default, length 20.00002", quadtest::dukeFlux(-1, 0.001, 0.25), 20.00002, false},
      {"default, length 20", quadtest::dukeFlux(-1, 0.001, 0.25), 20.0, false},
      {"shifted d1, length 1", {3, -1, 1, 0.625, 0.001, -1, 1, 0, -0.001, 0}, 1.0, false},
  };
  for (Row const& row : table) {
    SCOPED_TRACE(row.name);
    // The second Settings argument is the scale length that decides whether the ellipse is
    // resolved or collapses to one point.
    Settings s(10, row.scaleLength);
    locitest::setParams(s.law, locitest::withViscosity(row.flux));
    QuadCoincidence locus(s.law, s.scales, s.gridValues, s.attributes, s.projection, s.interval, s.mode);
    locus.make();
    // For Duke (3, -1, 0.001) the change from a point to a curve lies between lengths 0.041 and
    // 0.039.
    if (row.isolated) {
      EXPECT_TRUE(locus.plCurve().empty());
      EXPECT_TRUE(locus.drawnCurves().empty());
      ASSERT_EQ(locus.isolatedCoincidencePoints().size(), 1u);
      ClassPoint<2> const& p = locus.isolatedCoincidencePoints().front();
      EXPECT_EQ(p.coords.data_[0], 0.0);
      EXPECT_EQ(p.coords.data_[1], 0.0);
      EXPECT_DOUBLE_EQ(p.shockSpeed, (row.flux[3] + row.flux[9]) / 2);  // tr DF(0, 0) / 2
    } else {
      EXPECT_TRUE(locus.isolatedCoincidencePoints().empty());
      ASSERT_FALSE(locus.plCurve().empty());
      for (auto const& curve : locus.plCurve())
        for (ClassPoint<2> const& p : curve) {
          auto const r = locitest::coincidenceResiduals(locitest::withViscosity(row.flux), p.coords.data_[0],
                                                        p.coords.data_[1], p.shockSpeed);
          // Only the discriminant condition is checked on these curves.
          EXPECT_NEAR(r.first, 0.0, 1e-9);
        }
    }
  }
}

TEST(CoincidenceClosedForm, DrawableCurvesMirrorTheCurvesAfterEveryMake) {
  // A small scale length keeps the default law's ellipse a curve.
  Settings s(10, 0.01);
  QuadCoincidence locus(s.law, s.scales, s.gridValues, s.attributes, s.projection, s.interval, s.mode);
  auto expectMirrored = [&] {
    ASSERT_EQ(locus.drawnCurves().size(), locus.plCurve().size());
    auto drawn = locus.drawnCurves().begin();
    for (auto const& curve : locus.plCurve()) {
      ASSERT_EQ(drawn->size(), curve.size());
      auto q = drawn->begin();
      for (ClassPoint<2> const& p : curve) {
        double const u = p.coords.data_[0], v = p.coords.data_[1];
        // Each drawn point copies (u, v) twice into four coordinates and keeps the speed, type 7
        // and signs "0000".
        EXPECT_EQ(q->coords, (VecMat::DVec<4>{u, v, u, v}));
        EXPECT_EQ(q->shockSpeed, p.shockSpeed);
        EXPECT_EQ(static_cast<int>(q->viscSignsType), 7);
        EXPECT_EQ(q->viscSigns, "0000");
        ++q;
      }
      ++drawn;
    }
  };
  locus.make();
  ASSERT_FALSE(locus.plCurve().empty());
  expectMirrored();
  // With the first scale set to (1, 0) and the Duke law, the second make yields an isolated point
  // and no curve. The check then proves the drawn curves from the first make were cleared.
  s.scales.scales().front() = VecMat::DVec<2>(1.0, 0.0);
  locitest::setParams(s.law, locitest::withViscosity(quadtest::dukeFlux(3, -1, 0.001)));  // one point now
  locus.make();
  EXPECT_TRUE(locus.plCurve().empty());
  expectMirrored();
}

// Counts the polylines inside each member of a scene, since each member is itself a scene.
std::size_t polylineCount(grafon::Scene const& scene) {
  std::size_t n = 0;
  for (grafon::GeomObj const& member : scene.members()) n += locitest::sceneOf(member).size();
  return n;
}

TEST(CoincidenceGeometry, SidesFollowTheSpaceSenseAndProjection) {
  Settings s(10);
  locitest::setParams(s.law, locitest::withViscosity(quadtest::unboundedFlux(3, -0.5, 0.05)));
  QuadCoincidence locus(s.law, s.scales, s.gridValues, s.attributes, s.projection, s.interval, s.mode);
  locus.make();
  std::size_t const curves = locus.plCurve().size();
  // The unbounded law at N = 10 splits into three curves.
  ASSERT_EQ(curves, 3u);

  grafon::Scene both = locitest::sceneOf(locus.geomObj(stateSpace));
  EXPECT_EQ(polylineCount(both), 2 * curves);  // the locus' own sense is 2

  // The left wave manifold gives one member holding one polyline per curve, lifted to each point's
  // shock speed.
  grafon::Scene left = locitest::sceneOf(locus.geomObj(leftWaveMan));
  ASSERT_EQ(left.size(), 1u);
  grafon::Scene const inner = locitest::sceneOf(left.members().front());
  ASSERT_EQ(inner.size(), curves);
  grafon::Polyline const first = locitest::polylineOf(inner.members().front());
  ClassPoint<2> const& p = locus.plCurve().front().front();
  auto const vertex = first.vertex(0);
  EXPECT_EQ(vertex[0], p.coords.data_[0]);
  EXPECT_EQ(vertex[1], p.coords.data_[1]);
  EXPECT_EQ(vertex[2], p.shockSpeed);

  // Drawing in a space without an enrolled map throws std::logic_error; the message, trailing
  // newline included, is compared exactly.
  try {
    (void)locus.geomObj(unmappedWaveMan);
    ADD_FAILURE() << "no exception";
  } catch (std::logic_error const& e) {
    EXPECT_STREQ(e.what(),
                 "ShockPointMap for spaceName 'coincidence test wave manifold without a map' is not enrolled\n");
  }
}

TEST(CoincidenceGeometry, DegenerateLawDrawsOneMarkerOrTwoInAWaveManifold) {
  Settings s(10, 1.0);
  locitest::setParams(s.law, locitest::withViscosity(quadtest::dukeFlux(3, -1, 0.001)));
  QuadCoincidence locus(s.law, s.scales, s.gridValues, s.attributes, s.projection, s.interval, s.mode);
  locus.make();
  // The isolated point draws as one marker in state space.
  EXPECT_EQ(locitest::sceneOf(locus.geomObj(stateSpace)).size(), 1u);
  grafon::Scene const wave = locitest::sceneOf(locus.geomObj(leftWaveMan));
  ASSERT_EQ(wave.size(), 2u);
  // The second marker stands at the interval's first number.
  grafon::MultiPolyline const second = locitest::multiPolylineOf(wave.members().back());
  EXPECT_EQ(second.polylines().front().vertex(0)[2], s.interval.first);
}

// Colour follows bit 0x01, as in rows 0x0f and 0x10. The first attribute code is 0 when bit 0x10
// is set and 4 otherwise, and the second is always 2.
TEST(CoincidenceGeometry, DressColoursByTheFirstSwitchAndAddsTheLineStyles) {
  Settings s(10);
  QuadCoincidence locus(s.law, s.scales, s.gridValues, s.attributes, s.projection, s.interval, s.mode);
  struct Row {
    unsigned long bits;
    bool coloured;
    std::vector<int> attributes;
  };
  for (Row const& row :
       std::vector<Row>{{0x1f, true, {0, 2}}, {0x0f, true, {4, 2}}, {0x10, false, {0, 2}}, {0x00, false, {4, 2}}}) {
    SCOPED_TRACE(row.bits);
    // A new polyline for each row, so attributes from earlier rows do not pile up.
    grafon::Polyline polyline(stateSpace, 2);
    locus.dress({}, CurveAttributes(row.bits), polyline);
    grafon::Polyline const& view = polyline;
    std::vector<int> codes;
    for (grafon::Attribute const& a : view.attributes()) codes.push_back(a.code());
    EXPECT_EQ(codes, row.attributes);
    EXPECT_EQ(view.color() == grafon::Color::SADDLEBROWN, row.coloured);
  }
}

TEST(CoincidenceStore, FalseAddsNothingTrueAddsTheJsonForm) {
  Settings s(10, 1.0);
  locitest::setParams(s.law, locitest::withViscosity(quadtest::dukeFlux(3, -1, 0.001)));
  QuadCoincidence locus(s.law, s.scales, s.gridValues, s.attributes, s.projection, s.interval, s.mode);
  locus.make();
  // Both global tables are counted first, because store(true) must add one entry to each.
  std::size_t const tables = Table<GeomRepresentable>::tableList().size(), json = JSONTable::table().size();
  locus.store(false);
  EXPECT_EQ(Table<GeomRepresentable>::tableList().size(), tables);
  EXPECT_EQ(JSONTable::table().size(), json);
  locus.store(true);
  ASSERT_EQ(JSONTable::table().size(), json + 1);
  EXPECT_EQ(Table<GeomRepresentable>::tableList().back().first, "Coincidence");
  EXPECT_EQ(JSONTable::table().back().label(), "Coincidence");
  nlohmann::json const& value = JSONTable::table().back().value();
  // The degenerate law stores both the empty curve list and its single isolated point, hence two
  // keys.
  EXPECT_EQ(value.size(), 2u);
  EXPECT_EQ(value.at("plCurve_"), nlohmann::json::array());
  ASSERT_EQ(value.at("isolatedCoincidencePoints_").size(), 1u);
  EXPECT_EQ(value.at("isolatedCoincidencePoints_")[0].at("shockSpeed"), 0.0);
  EXPECT_EQ(locus.name(), "Coincidence");
}

TEST(CoincidenceTrace, HoopyDoopyLinesOnlyWhenTheNameIsSet) {
  // N = 1 gives step h = pi/10, so the first traced sample is at phi = 0.314159, where cos =
  // 0.951057 and sin = 0.309017, in the one gap from 0 to pi.
  Settings s(1);
  QuadCoincidence locus(s.law, s.scales, s.gridValues, s.attributes, s.projection, s.interval, s.mode);
  testing::internal::CaptureStderr();
  locus.make();
  // Without the debug name, make writes nothing to stderr.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  Debug::add("HoopyDoopy", "");
  testing::internal::CaptureStderr();
  locus.make();
  std::string const text = testing::internal::GetCapturedStderr();
  // Removing the name keeps later makes from tracing.
  Debug::remove("HoopyDoopy");
  EXPECT_NE(text.find("loop: curr->phi, next->phi = 0 3.14159\n"), std::string::npos) << text;
  EXPECT_NE(text.find("phi, c, s, u_e, v_e = 0.314159 0.951057 0.309017 "), std::string::npos) << text;
}

// Distance from a point to a polyline.
double distanceTo(std::list<ClassPoint<2>> const& curve, double u, double v) {
  double best = std::numeric_limits<double>::infinity();
  auto a = curve.begin();
  for (auto b = std::next(a); b != curve.end(); ++a, ++b) {
    double const ax = a->coords.data_[0], ay = a->coords.data_[1];
    double const dx = b->coords.data_[0] - ax, dy = b->coords.data_[1] - ay;
    // Clamping t to [0, 1] keeps the foot of the perpendicular on segment a-b; beyond an end, the
    // end itself is nearest.
    double const t = std::clamp(((u - ax) * dx + (v - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    best = std::min(best, std::hypot(u - ax - t * dx, v - ay - t * dy));
  }
  return best;
}

TEST(CoincidenceGridForm, ContourPointsLieOnTheClosedFormCurveWithinACell) {
  // A very fine closed form, so that its polyline is close to the true curve at the scale of a
  // grid cell.
  Settings s(2000, 1e-6, 81);
  locitest::setParams(s.law, locitest::withViscosity(quadtest::unboundedFlux(3, -0.5, 0.05)));
  QuadCoincidence closed(s.law, s.scales, s.gridValues, s.attributes, s.projection, s.interval, s.mode);
  closed.make();
  Coincidence<2> grid(s.law, s.scales, s.gridValues, s.attributes, s.projection, s.interval, s.mode);
  grid.make();
  double const cell = std::hypot(4.0 / 80, 4.0 / 80);
  std::size_t points = 0;
  for (auto const& curve : grid.plCurve())
    for (ClassPoint<2> const& p : curve) {
      double d = std::numeric_limits<double>::infinity();
      for (auto const& c : closed.plCurve()) d = std::min(d, distanceTo(c, p.coords.data_[0], p.coords.data_[1]));
      EXPECT_LE(d, cell);
      auto const r = locitest::coincidenceResiduals(locitest::paramsOf(s.law), p.coords.data_[0], p.coords.data_[1],
                                                    p.shockSpeed);
      // The grid points' speeds meet sigma = tr DF / 2 to 1e-12, while their positions only lie
      // within a cell of the curve.
      EXPECT_NEAR(r.second, 0.0, 1e-12);
      ++points;
    }
  EXPECT_GT(points, 20u);
  // The grid form also keeps its drawable curves in step with its curves.
  EXPECT_EQ(grid.drawnCurves().size(), grid.plCurve().size());
}

}  // namespace
