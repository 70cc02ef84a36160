// The unclassified Hugoniot loci: make copies the reference state of that
// moment, store always sets the current state and clears the speed and with
// true stores a copy labelled by the curves' state, the standalone locus
// never stores, the state-space scene and its debug traces, the text form
// (golden, round trip, failures) and the traced curves against the
// Rankine-Hugoniot condition.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <sstream>
#include <string>

#include <tessik/Debug.h>

#include "framework/state/CurrentStateSpeed.h"
#include "grafon/Color.h"
#include "grafon/Space.h"
#include "hugoniot/QuadUnclassifiedHugoniot.h"
#include "hugoniot/StandaloneQuadUnclassifiedHugoniot.h"
#include "hugoniot/UnclassifiedHugoniot.h"
#include "law/QuadConsLaw.h"
#include "results/JSONTable.h"
#include "results/Table.h"
#include "scene/ActualObjects.h"
#include "scene/Handles.h"
#include "tests/LociTestSupport.h"
#include "tests/QuadConsLawTestSupport.h"

namespace {

using Vec = VecMat::DVec<2>;
// The two-dimensional (u, v) space that the scene test asks the locus to draw into.
grafon::Space const stateSpace("Quad state space: (u, v)-space", 2);

// Counts the notifications of the publisher it subscribed to when built; the store test expects
// exactly one speed notification.
struct Counting : Subscriber {
  explicit Counting(Publisher& p) { subscribe(p); }
  void receive(Publisher&) override { ++count; }
  int count = 0;
};

// Only the coordinates matter; the zero soln, dir and cube are what the text form prints as
// "0\t0\t0 0".
ConsPoint<2> pt(double u, double v) { return ConsPoint<2>(Vec(u, v), 0, 0, VecMat::UVec<2>()); }

struct Unclassified : ::testing::Test {
  Unclassified() {
    // A state (9, 9) and speed 2.5 set before each test, so a test can see store replace the state
    // and clear the speed.
    CurrentStateSpeed<2>::setState(Vec(9.0, 9.0));
    CurrentStateSpeed<2>::setSpeed(2.5);
  }
  // make at the host point, then a fixed set of curves in place of a trace.
  void makeWith(Vec const& at) {
    // The locus was built on host and sees later changes to it, so host must be set before make().
    host = at;
    locus.make();
    // Two components, of three and two points; the two-point one is what the "short polylines"
    // debug warning reports.
    locus.cCurve_ = {{pt(0.5, 0.5), pt(0.6, 0.7), pt(0.7, 0.9)}, {pt(-0.5, 0.0), pt(-0.6, -0.1)}};
  }
  quadtest::StreamCapture out{std::cout};
  Vec host;
  // Declared after host, so host is constructed before the locus is bound to it; members are
  // initialised in declaration order.
  UnclassifiedHugoniot<2> locus{host};
};

TEST_F(Unclassified, StoreFalseSetsTheStateAndClearsTheSpeedOnly) {
  makeWith(Vec(0.4, 0.2));
  // host is moved after make(), so the stored state (0.4, 0.2) can only come from the state taken
  // at make time.
  host = Vec(0.1, 0.1);
  auto& storage = CurrentStateSpeed<2>::currentStateSpeedNotifier();
  Counting speed(storage.speedNotifier());
  // Table sizes taken before store(false), to show that it adds no rows.
  std::size_t const rows = Table<GeomRepresentable>::tableList().size();
  std::size_t const json = JSONTable::table().size();
  locus.store(false);
  EXPECT_EQ(storage.values()[0], 0.4);
  EXPECT_EQ(storage.values()[1], 0.2);
  // The cleared speed shows up as NaN in the third value.
  EXPECT_TRUE(std::isnan(storage.values()[2]));
  EXPECT_FALSE(CurrentStateSpeed<2>::isSpeedSet_());
  EXPECT_EQ(speed.count, 1);
  EXPECT_EQ(Table<GeomRepresentable>::tableList().size(), rows);
  EXPECT_EQ(JSONTable::table().size(), json);
}

TEST_F(Unclassified, StoreTrueLabelsByTheStateOfTheCurves) {
  makeWith(Vec(0.4, 0.2));
  host = Vec(0.1, 0.1);
  locus.store(true);
  auto const& entry = Table<GeomRepresentable>::tableList().back();
  // The label carries the make-time state 0.4 0.2, not the host's current 0.1 0.1.
  EXPECT_EQ(entry.first, "Unclassified Hugoniot at point: 0.4 0.2");
  auto const* copy = dynamic_cast<UnclassifiedHugoniot<2> const*>(entry.second.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->cCurve_.size(), 2u);
  EXPECT_EQ(copy->actual_refState_, Vec(0.4, 0.2));
  EXPECT_EQ(CurrentStateSpeed<2>::currentStateSpeedNotifier().values()[0], 0.4);
  auto const& stored = JSONTable::table().back();
  EXPECT_EQ(stored.label(), "Unclassified Hugoniot at point: 0.4 0.2");
  // The JSON holds the reference state and each point's coordinates, per component in order.
  EXPECT_EQ(stored.value().dump(),
            R"({"actual_refState_":{"data_":[0.4,0.2]},"cCurve_":[[{"coords_":{"data_":[0.5,0.5]}},)"
            R"({"coords_":{"data_":[0.6,0.7]}},{"coords_":{"data_":[0.7,0.9]}}],)"
            R"([{"coords_":{"data_":[-0.5,0.0]}},{"coords_":{"data_":[-0.6,-0.1]}}]]})");
}

TEST_F(Unclassified, MakeEmptiesTheCurvesAndDrawingLists) {
  makeWith(Vec(0.4, 0.2));
  // A second make() at a new host must drop the old curves and take the new state.
  host = Vec(-0.3, 0.3);
  locus.make();
  EXPECT_TRUE(locus.cCurve_.empty());
  EXPECT_EQ(locus.actual_refState_, Vec(-0.3, 0.3));
  EXPECT_TRUE(locus.elemList().empty());
  EXPECT_TRUE(locus.drawings().empty());
}

TEST_F(Unclassified, StateSpaceScene) {
  auto members = [&] { return locitest::sceneOf(locus.geomObj(stateSpace)).actual_scene().members(); };
  // With no curves the scene is empty, not even the reference point.
  EXPECT_TRUE(members().empty());  // no curves: not even the reference point
  makeWith(Vec(0.4, 0.2));
  quadtest::StreamCapture err(std::cerr);
  auto const plain = members();
  // The reference point, then one polyline per component.
  ASSERT_EQ(plain.size(), 3u);
  auto it = plain.begin();
  grafon::Point const ref = locitest::as<grafon::Point, grafon::ActualPoint>(*it++);
  EXPECT_EQ(ref.coords()[0], 0.4);
  EXPECT_EQ(ref.coords()[1], 0.2);
  EXPECT_EQ(ref.color(), grafon::Color::YELLOW);
  grafon::Polyline const first = locitest::polylineOf(*it++);
  EXPECT_EQ(first.n_vertices(), 3u);
  // Coordinates are flattened u, v per vertex, so index 5 is v of the third vertex (0.7, 0.9).
  EXPECT_EQ(first.coords()[5], 0.9);
  EXPECT_EQ(first.color(), grafon::Color::SALMON);
  EXPECT_EQ(locitest::polylineOf(*it).n_vertices(), 2u);
  EXPECT_EQ(err.take(), "");

  // These debug keys add a warning for the two-point component and extra points in the scene.
  Debug::add("short polylines", "");
  Debug::add("HugoniotPoints", "");
  auto const traced = members();
  Debug::remove("short polylines");
  Debug::remove("HugoniotPoints");
  EXPECT_EQ(err.take(),
            "WARNING: UnclassifiedHugoniot<N>::geomObj(): an UnclassifiedHugoniot<N> object has a 2-point comp:\n"
            "comp.front() = -0.5 0; comp.back() = -0.6 -0.1\n");
  // The five extra members are all cyan points, as many as the 3 + 2 curve points.
  ASSERT_EQ(traced.size(), 3u + 5u);
  int cyan = 0;
  for (auto const& g : traced) {
    auto const point = std::dynamic_pointer_cast<grafon::ActualPoint>(g.actual());
    if (point && grafon::Point(point).color() == grafon::Color::CYAN) ++cyan;
  }
  EXPECT_EQ(cyan, 5);
}

TEST_F(Unclassified, TextFormGoldenAndRoundTrip) {
  makeWith(Vec(0.5, 0.25));
  std::ostringstream os;
  locus.insert(os);
  std::string const text =
      "Unclassified Hugoniot\n# refState: 0.5 0.25\n# n_comps: 2\n"
      "# coords: DVec2\tsoln: int\tdir: int\tcube: IVec2\n"
      "# n_points: 3\n0.5 0.5\t0\t0\t0 0\n0.6 0.7\t0\t0\t0 0\n0.7 0.9\t0\t0\t0 0\n"
      "# n_points: 2\n-0.5 0\t0\t0\t0 0\n-0.6 -0.1\t0\t0\t0 0\n";
  EXPECT_EQ(os.str(), text);
  Vec other(7.0, 7.0);
  // extract must set actual_refState_ while refState_ stays bound to other (7, 7).
  UnclassifiedHugoniot<2> read(other);
  std::istringstream is(text);
  read.extract(is);
  EXPECT_FALSE(is.fail());
  EXPECT_EQ(read.actual_refState_, Vec(0.5, 0.25));
  EXPECT_EQ(read.refState_, Vec(7.0, 7.0));
  std::ostringstream again;
  read.insert(again);
  // Writing the read locus again gives the same text, so the round trip loses nothing.
  EXPECT_EQ(again.str(), text);
}

TEST_F(Unclassified, TextFormFailures) {
  struct Case {
    std::string name, text;
  };
  for (Case const& c : {Case{"no name line", "# refState: 0.5 0.25\n# n_comps: 0\n#\n"},
                        Case{"no state label", "Unclassified Hugoniot\n# n_comps: 0\n#\n"},
                        Case{"unreadable state", "Unclassified Hugoniot\n# refState: x y\n# n_comps: 0\n#\n"}}) {
    SCOPED_TRACE(c.name);
    // Preset curves and state show what a failed extract changes: the curves are emptied and the
    // state stays (3, 4).
    locus.cCurve_ = {{pt(0.1, 0.1), pt(0.2, 0.2)}};
    locus.actual_refState_ = Vec(3.0, 4.0);
    std::istringstream is(c.text);
    locus.extract(is);
    EXPECT_TRUE(is.fail());
    EXPECT_TRUE(locus.cCurve_.empty());
    EXPECT_EQ(locus.actual_refState_, Vec(3.0, 4.0));
  }
}

TEST(StandaloneHugoniot, NeverStoresAndTracesThroughItsOwnState) {
  quadtest::StreamCapture out(std::cout);
  QuadConsLaw law;
  Scales<2> scales({Vec(1.0, 1.0)}, 50);
  Grid<2> grid(Vec(-1.0, -1.0), Vec(1.0, 1.0), VecMat::UVec<2>{101, 101});
  StandaloneQuadUnclassifiedHugoniot standalone(law, scales, grid);
  // The cast reaches the RefStateRef<2> base's refState_ directly.
  static_cast<RefStateRef<2>&>(standalone).refState_ = Vec(0.5, 0.25);
  standalone.make();
  EXPECT_EQ(standalone.actual_refState_, Vec(0.5, 0.25));
  ASSERT_FALSE(standalone.cCurve_.empty());
  locitest::Params const p = locitest::paramsOf(law);
  for (auto const& comp : standalone.cCurve_) {
    for (auto const& q : comp) {
      double const du = q.coords_[0] - 0.5, dv = q.coords_[1] - 0.25;
      auto const f = quadtest::flux(p, q.coords_[0], q.coords_[1]);
      auto const f0 = quadtest::flux(p, 0.5, 0.25);
      // The Rankine-Hugoniot residual: the cross product of F(U) - F(U0) with U - U0, divided by
      // |U - U0|^2, must stay within 1e-9.
      EXPECT_LE(std::abs(((f[0] - f0[0]) * dv - (f[1] - f0[1]) * du) / (du * du + dv * dv)), 1e-9);
    }
  }
  CurrentStateSpeed<2>::setState(Vec(-0.75, 0.5));
  CurrentStateSpeed<2>::setSpeed(1.0);
  std::size_t const rows = Table<GeomRepresentable>::tableList().size();
  std::size_t const json = JSONTable::table().size();
  // Both store calls must leave the state (-0.75, 0.5) and speed 1.0 in place and add no table
  // rows.
  standalone.store(false);
  standalone.store(true);
  auto const& values = CurrentStateSpeed<2>::currentStateSpeedNotifier().values();
  EXPECT_EQ(values[0], -0.75);
  EXPECT_EQ(values[2], 1.0);
  EXPECT_EQ(Table<GeomRepresentable>::tableList().size(), rows);
  EXPECT_EQ(JSONTable::table().size(), json);
}

TEST(QuadUnclassifiedHugoniot, TracesThroughTheHostPointAtMakeTime) {
  quadtest::StreamCapture out(std::cout);
  QuadConsLaw law;
  Scales<2> scales({Vec(1.0, 1.0)}, 50);
  Grid<2> grid(Vec(-1.0, -1.0), Vec(1.0, 1.0), VecMat::UVec<2>{101, 101});
  Vec host(0.5, 0.25);
  QuadUnclassifiedHugoniot locus(law, scales, grid, host);
  locus.make();
  std::size_t const first = locus.cCurve_.size();
  ASSERT_GT(first, 0u);
  host = Vec(-0.2, 0.7);
  // Moving host changes nothing until the next make(), which takes (-0.2, 0.7) as the new
  // reference state.
  EXPECT_EQ(locus.actual_refState_, Vec(0.5, 0.25));
  locus.make();
  EXPECT_EQ(locus.actual_refState_, Vec(-0.2, 0.7));
  locitest::Params const p = locitest::paramsOf(law);
  for (auto const& comp : locus.cCurve_) {
    for (auto const& q : comp) {
      double const du = q.coords_[0] + 0.2, dv = q.coords_[1] - 0.7;
      auto const f = quadtest::flux(p, q.coords_[0], q.coords_[1]);
      auto const f0 = quadtest::flux(p, -0.2, 0.7);
      EXPECT_LE(std::abs(((f[0] - f0[0]) * dv - (f[1] - f0[1]) * du) / (du * du + dv * dv)), 1e-9);
    }
  }
}

}  // namespace
