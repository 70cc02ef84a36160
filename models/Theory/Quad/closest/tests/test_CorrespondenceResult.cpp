// The correspondence result: the side searched by the projection (ties to
// the left), the record of the nearest sampled point with its signs text
// and text form, the order against the host's record and result, the
// correspondents within the relative tolerance (a target on the curve
// included), the empty case that touches nothing, store and geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "closest/CorrespondenceResult.h"
#include "results/Result.h"
#include "scene/ActualObjects.h"
#include "tests/LociTestSupport.h"

namespace {

using Vec = VecMat::DVec<2>;
using Curves = std::list<std::list<ClassShockPoint<2>>>;

// The four coordinates are the left state (lx, ly) then the right state (rx, ry); the tests use
// the speed to tell which segment a record or host result came from.
ClassShockPoint<2> pair(double lx, double ly, double rx, double ry, double speed = 0) {
  ClassShockPoint<2> p;
  p.coords = VecMat::DVec<4>{lx, ly, rx, ry};
  p.shockSpeed = speed;
  return p;
}

// Counts its makes and checks that the record came first.
struct HostResult : Result {
  // Holds a reference to the fixture's hostRecord, so make() sees the record as the correspondence
  // result left it, and the expectation fails if the host is made before the record is valid.
  explicit HostResult(ShockWaveRecord const& r) : record(r) {}
  void make() override {
    ++makes;
    EXPECT_TRUE(record.valid);
  }
  std::string const& name() const override {
    static std::string const text = "host result";
    return text;
  }
  ShockWaveRecord const& record;
  int makes = 0;
};

// Member order matters: curves come before the correspondence built on them, hostRecord before the
// host bound to it, and everything result takes before result. The cases change curves, point,
// sense and projection after construction and expect make() to see the change.
struct Fixture {
  Fixture()
      : correspondence(curves),
        host(hostRecord),
        result(settings.law, settings.scales, correspondence, sense, projection, attributes, point, hostRecord,
               host) {}
  locitest::Settings settings;
  Curves curves;
  Correspondence<2, ClassShockPoint<2>> correspondence;
  Sense sense = Sense::Forward;
  Projection projection = Projection::Left;
  CurveAttributes attributes{0};
  Vec point{0.0, 0.0};
  ShockWaveRecord hostRecord;
  HostResult host;
  CorrespondenceResult<Correspondence<2, ClassShockPoint<2>>, ClassShockPoint<2>> result;
};

TEST(CorrespondenceResult, ProjectionChoosesTheSideAndTiesGoLeft) {
  struct Case {
    char const* name;
    Projection projection;
    Vec target;
    bool left;
    double speed;  // identifies the component of the record
  };
  std::vector<Case> const cases = {
      {"left only", Projection::Left, {1, 0.9}, true, 1},
      {"right only", Projection::Right, {1, 0.9}, false, 2},
      {"both: the right is nearer", Projection::Both, {1, 0.9}, false, 2},
      {"both: an exact tie goes left", Projection::Both, {1, 0.5}, true, 1},
  };
  for (Case const& k : cases) {
    SCOPED_TRACE(k.name);
    Fixture f;
    // Component 0 has left states on y = 0 and right states on y = 5; component 1 has left states
    // on y = 3 and right states on y = 1. For target (1, 0.9) the left search finds distance 0.9
    // (speed 1), while the right one finds 0.1 (speed 2), which also wins under Both. At (1, 0.5)
    // both sides are 0.5 away, and the tie keeps the left.
    f.curves = {{pair(0, 0, 0, 5, 1), pair(2, 0, 2, 5, 1)}, {pair(0, 3, 0, 1, 2), pair(2, 3, 2, 1, 2)}};
    f.projection = k.projection;
    f.point = k.target;
    f.result.make();
    EXPECT_TRUE(f.result.ok());
    EXPECT_EQ(f.result.leftSide(), k.left);
    EXPECT_EQ(f.result.shockWave().shockSpeed, k.speed);
    EXPECT_EQ(f.host.makes, 1);
    EXPECT_EQ(f.hostRecord.shockSpeed, k.speed);
    // The correspondent is the other side's state at the foot (1, .).
    ASSERT_EQ(f.result.correspondents().size(), 1u);
    EXPECT_DOUBLE_EQ(f.result.correspondents()[0].data_[0], 1);
    // A left foot at x = 1 pairs with its right state (1, 5); a right foot pairs with its left
    // state (1, 3).
    EXPECT_DOUBLE_EQ(f.result.correspondents()[0].data_[1], k.speed == 1 ? 5 : 3);
  }
}

TEST(CorrespondenceResult, RecordOfTheNearestSampledPoint) {
  struct Case {
    char const* name;
    Sense sense;
    double target;
    std::array<Eigenvalue, 4> speeds;
    std::string signs;
    Vec first;
  };
  std::vector<Case> const cases = {
      {"near the start, real pairs", Sense::Forward, 0.4, {{{1, 0}, {-1, 0}, {2, 0}, {-3, 0}}}, "+-+-", {0, 0}},
      {"past the middle takes the next point",
       Sense::Forward,
       0.6,
       {{{1, 0}, {-1, 0}, {2, 0}, {-3, 0}}},
       "+-+-",
       {1, 0}},
      {"a complex pair", Sense::Forward, 0.4, {{{1, 2}, {1, -2}, {-1, 0}, {0, 0}}}, "+.-0", {0, 0}},
      {"sense 1 swaps the states", Sense::Backward, 0.4, {{{0, 0}, {-1, 0}, {1, 1}, {1, -1}}}, "0-+.", {5, 7}},
  };
  for (Case const& k : cases) {
    SCOPED_TRACE(k.name);
    Fixture f;
    // Two sampled points share right y = 7: a target x below 0.5 is nearer a (first state (0, 0)),
    // above 0.5 nearer b (first state (1, 0)). For Backward the first state is a's right state (5,
    // 7).
    ClassShockPoint<2> a = pair(0, 0, 5, 7, 0.5), b = pair(1, 0, 6, 7, 0.5);
    for (std::size_t i = 0; i < 4; ++i) a.speeds[i] = b.speeds[i] = k.speeds[i];
    a.viscSignsType = b.viscSignsType = static_cast<ViscSignsType>(3);
    f.curves = {{a, b}};
    f.sense = k.sense;
    f.point = Vec{k.target, 1.0};
    f.result.make();
    ShockWaveRecord const& r = f.result.shockWave();
    EXPECT_TRUE(r.valid);
    // Each speed adds one character to the signs text; in these cases a pair with imaginary parts
    // of opposite sign shows as "+" then ".".
    EXPECT_EQ(r.viscSigns, k.signs);
    EXPECT_EQ(r.viscSignsType, 3);
    EXPECT_EQ(r.sense, static_cast<int>(k.sense));
    EXPECT_EQ(r.leftEigenvalues[0].im, k.speeds[0].im);
    EXPECT_EQ(r.rightEigenvalues[1].re, k.speeds[3].re);
    EXPECT_EQ(r.firstState.data_[0], k.first.data_[0]);
    EXPECT_EQ(r.firstState.data_[1], k.first.data_[1]);
  }
  ShockWaveRecord r;
  r.firstState = Vec{5.0, 7.0};
  r.secondState = Vec{0.0, 0.5};
  r.shockSpeed = 0.25;
  r.sense = 1;
  r.viscSignsType = 54;
  r.viscSigns = "+.-0";
  r.leftEigenvalues = {Eigenvalue{1, 2}, Eigenvalue{1, -2}};
  r.rightEigenvalues = {Eigenvalue{-1, 0}, Eigenvalue{0, 0}};
  std::ostringstream os;
  // For sense 1 the left state printed is secondState and the right is firstState, and only real
  // parts of the eigenvalues appear, so {1, 2} and {1, -2} print as "1 1".
  os << r;
  EXPECT_EQ(os.str(),
            "left state = 0 0.5, right state = 5 7, shock speed = 0.25, sense = " + enumName(Sense::Backward) +
                "\nleft eigenvalues = 1 1, right eigenvalues = -1 0, viscSigns = '+.-0', viscSignsType = '" +
                enumName(static_cast<ViscSignsType>(54)) + "'");
}

TEST(CorrespondenceResult, CorrespondentsWithinTheRelativeTolerance) {
  struct Case {
    char const* name;
    Curves curves;
    Vec target;
    std::size_t count;
  };
  // Target (1, 1) lies at squared distance 1 from y = 0 and from y = 2, so both correspondents
  // count. At distance 1 + sqrt(1 + 3e-6) from the axis the square exceeds 1 times the tolerance
  // factor, leaving one. A target on the curve has distance 0 and still yields its own foot.
  std::vector<Case> const cases = {
      {"two segments at the same distance",
       {{pair(0, 0, 0, 10), pair(2, 0, 2, 10)}, {pair(0, 2, 0, 20), pair(2, 2, 2, 20)}},
       {1, 1},
       2},
      // Squared distances 1 and (1 + 3e-6): outside the factor 1.000002.
      {"a segment farther by a relative 3e-6",
       {{pair(0, 0, 0, 10), pair(2, 0, 2, 10)},
        {pair(0, 1 + std::sqrt(1 + 3e-6), 0, 20), pair(2, 1 + std::sqrt(1 + 3e-6), 2, 20)}},
       {1, 1},
       1},
      {"a target on the curve", {{pair(0, 0, 0, 10), pair(2, 0, 2, 10)}}, {0.5, 0}, 1},
  };
  for (Case const& k : cases) {
    SCOPED_TRACE(k.name);
    Fixture f;
    f.curves = k.curves;
    f.point = k.target;
    f.result.make();
    EXPECT_TRUE(f.result.ok());
    EXPECT_TRUE(f.hostRecord.valid);
    ASSERT_EQ(f.result.correspondents().size(), k.count);
    // The segments are horizontal, so the foot and its right state share the target's x.
    EXPECT_DOUBLE_EQ(f.result.correspondents()[0].data_[0], k.target.data_[0]);
    EXPECT_DOUBLE_EQ(f.result.correspondents()[0].data_[1], 10);
    if (k.count == 2) {
      EXPECT_DOUBLE_EQ(f.result.correspondents()[1].data_[1], 20);
    }
  }
}

TEST(CorrespondenceResult, NoSegmentTouchesNothingAndStoreNeedsAValidRecord) {
  Fixture f;
  // One empty component and one of a single point give no segment to search.
  f.curves = {{}, {pair(1, 1, 2, 2)}};
  f.hostRecord.shockSpeed = 9;
  // The current state and speed are preset to 7 so the first store(true) can show that a failed
  // make leaves them unchanged.
  CurrentStateSpeed<2>::setState(Vec{7.0, 7.0});
  CurrentStateSpeed<2>::setSpeed(7.0);
  f.result.make();
  EXPECT_FALSE(f.result.ok());
  EXPECT_FALSE(f.result.shockWave().valid);
  EXPECT_EQ(f.host.makes, 0);
  EXPECT_EQ(f.hostRecord.shockSpeed, 9);
  grafon::Space const stateSpace("Quad state space: (u, v)-space", 2);
  EXPECT_EQ(f.result.geomObj(stateSpace).actual(), nullptr);
  f.result.store(true);
  auto const& values = CurrentStateSpeed<2>::currentStateSpeedNotifier().values();
  EXPECT_EQ(values[0], 7.0);
  EXPECT_EQ(values[2], 7.0);

  // Target (0.25, 1) is nearest the sampled point (0, 0). store(false) still sets the current
  // state to that left state and the speed to 0.75.
  f.curves = {{pair(0, 0, 3, 4, 0.75), pair(2, 0, 5, 4, 0.75)}};
  f.point = Vec{0.25, 1.0};
  f.result.make();
  f.result.store(false);
  EXPECT_EQ(values[0], 0.0);
  EXPECT_EQ(values[1], 0.0);
  EXPECT_EQ(values[2], 0.75);
}

// Targets far from the curves, or far curves, whose squared distances
// overflow a double: the nearest segment is still the one of geometry
// (worked out by hand for each case), and the record comes from it.
TEST(CorrespondenceResult, FarTargetsFindTheGeometricallyNearestSegment) {
  double const S = 1e200;
  struct Case {
    char const* name;
    Curves curves;
    Vec target;
    double speed;  // identifies the segment of the record
    Vec correspondent;
  };
  // In the first case squared distances near S squared overflow a double: the foot (2.5 S, 0) lies
  // at t = (2.5 S - S) / (2 S) = 0.75, and its right state is (2.5 S, 5 S). In the second case (2,
  // 0) is the nearest end, so its speed 4 and right state (2, 20) are expected.
  std::vector<Case> const cases = {
      // Foot (2.5 S, 0) at t = 0.75 of the first segment, at distance S; the
      // second component is at distance 2 S.
      {"far curves",
       {{pair(S, 0, S, 5 * S, 1), pair(3 * S, 0, 3 * S, 5 * S, 1)},
        {pair(S, 3 * S, 0, 0, 2), pair(3 * S, 3 * S, 0, 0, 2)}},
       {2.5 * S, S},
       1,
       {2.5 * S, 5 * S}},
      // Nearest to (S, S) is the end (2, 0); the other segment ends at (-2, 0).
      {"a far target, curves near the origin",
       {{pair(-2, 0, -2, 10, 3), pair(-1, 0, -1, 10, 3)}, {pair(1, 0, 1, 20, 4), pair(2, 0, 2, 20, 4)}},
       {S, S},
       4,
       {2, 20}},
  };
  for (Case const& k : cases) {
    SCOPED_TRACE(k.name);
    Fixture f;
    f.curves = k.curves;
    f.point = k.target;
    // A successful far search must write nothing to standard error, unlike the failed searches
    // below.
    testing::internal::CaptureStderr();
    f.result.make();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_TRUE(f.result.ok());
    EXPECT_TRUE(f.hostRecord.valid);
    EXPECT_EQ(f.hostRecord.shockSpeed, k.speed);
    EXPECT_EQ(f.host.makes, 1);
    // Every correspondent is finite; the nearest segment's is among them.
    bool nearest = false;
    for (Vec const& y : f.result.correspondents()) {
      EXPECT_TRUE(std::isfinite(y.data_[0]) && std::isfinite(y.data_[1]));
      // The tolerance is relative, 1e-15 of the expected value, because an absolute one would mean
      // nothing at a scale of 1e200.
      nearest = nearest ||
                (std::fabs(y.data_[0] - k.correspondent.data_[0]) <= 1e-15 * std::fabs(k.correspondent.data_[0]) &&
                 std::fabs(y.data_[1] - k.correspondent.data_[1]) <= 1e-15 * std::fabs(k.correspondent.data_[1]));
    }
    EXPECT_TRUE(nearest);
  }
}

// Distances that cannot be compared (a NaN target, curves of NaN states) are
// a failed search: a warning, nothing shown, the host's record, result and
// current state untouched.
TEST(CorrespondenceResult, DistancesThatCannotBeComparedFailTheSearch) {
  double const nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    char const* name;
    Curves curves;
    Vec target;
  };
  std::vector<Case> const cases = {
      {"a NaN target", {{pair(0, 0, 1, 1), pair(1, 0, 2, 1)}}, {nan, 0.5}},
      {"NaN states only", {{pair(nan, nan, 1, 1), pair(nan, 0, 2, 1)}}, {0.5, 0.5}},
  };
  for (Case const& k : cases) {
    SCOPED_TRACE(k.name);
    Fixture f;
    f.curves = k.curves;
    f.point = k.target;
    // Preset values let the test show that the failed search leaves the host's record and the
    // current state alone.
    f.hostRecord.shockSpeed = 9;
    CurrentStateSpeed<2>::setState(Vec{7.0, 7.0});
    CurrentStateSpeed<2>::setSpeed(7.0);
    testing::internal::CaptureStderr();
    f.result.make();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "WARNING: CorrespondenceResult::make(): no closest point was found\n");
    EXPECT_FALSE(f.result.ok());
    EXPECT_FALSE(f.result.shockWave().valid);
    EXPECT_EQ(f.host.makes, 0);
    EXPECT_EQ(f.hostRecord.shockSpeed, 9);
    f.result.store(true);
    auto const& values = CurrentStateSpeed<2>::currentStateSpeedNotifier().values();
    EXPECT_EQ(values[0], 7.0);
    EXPECT_EQ(values[2], 7.0);
  }
  // A NaN segment among finite ones is passed over.
  Fixture f;
  // The segment from the NaN point to (0, 0) cannot be measured, so the finite segment with speed
  // 5 is chosen.
  f.curves = {{pair(nan, nan, 1, 1), pair(0, 0, 3, 3, 5), pair(1, 0, 4, 3, 5)}};
  f.point = Vec{0.25, 1.0};
  f.result.make();
  ASSERT_TRUE(f.result.ok());
  EXPECT_EQ(f.hostRecord.shockSpeed, 5);
}

TEST(CorrespondenceResult, GeometryShowsTheChosenPointAndItsCorrespondents) {
  Fixture f;
  // Target (1, 1) has its foot at (1, 0) on the left states, and its correspondent is the right
  // state (1, 5).
  f.curves = {{pair(0, 0, 0, 5), pair(2, 0, 2, 5)}};
  f.point = Vec{1.0, 1.0};
  f.attributes = CurveAttributes(CurveAttributes::labels);
  f.result.make();
  grafon::Space const stateSpace("Quad state space: (u, v)-space", 2);
  grafon::Scene const scene = locitest::sceneOf(f.result.geomObj(stateSpace));
  // Members come in a fixed order: the chosen point (cyan, label "L", alignment 8), then the
  // correspondent (magenta, label "R", alignment 7).
  ASSERT_EQ(scene.size(), 4u);  // point and label, correspondent and label
  auto it = scene.members().begin();
  auto const chosen = locitest::as<grafon::Point, grafon::ActualPoint>(*it++);
  EXPECT_EQ(chosen.color(), grafon::Color::CYAN);
  auto const label = locitest::as<grafon::Text, grafon::ActualText>(*it++);
  EXPECT_EQ(label.text(), "L");
  EXPECT_EQ(label.alignment(), 8);
  auto const other = locitest::as<grafon::Point, grafon::ActualPoint>(*it++);
  EXPECT_EQ(other.color(), grafon::Color::MAGENTA);
  auto const otherLabel = locitest::as<grafon::Text, grafon::ActualText>(*it++);
  EXPECT_EQ(otherLabel.text(), "R");
  EXPECT_EQ(otherLabel.alignment(), 7);
}

}  // namespace
