// The plotter base of the piecewise-linear loci: the side rule over sense,
// projection and wave-manifold names, its symmetry, the shared zero
// reference state of each instance, and the dressing that does nothing.
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "concept/ClassInflPoint.h"
#include "concept/ClassPoint.h"
#include "concept/ClassShockPoint.h"
#include "concept/ConsPoint.h"
#include "grafon/Space.h"
#include "locus/PLCurvePlotter.h"
#include "scene/ActualObjects.h"
#include "scene/Handles.h"

namespace {

// The state-space name marks no wave manifold, so the sense and projection table decides the
// sides.
std::string const stateSpace = "Quad state space: (u, v)-space";
std::string const leftWaveMan = "left Quad wave manifold: (u_-, v_-, \xCF\x83)-space";
std::string const rightWaveMan = "right Quad wave manifold: (u_+, v_+, \xCF\x83)-space";
std::string const torsWaveMan = "TORS Quad wave manifold: (\xCF\x86, t, Y)-space";

// A locus that only answers the plotter's questions.
template <class P>
class Locus : public PLCurvePlotter<2, P> {
 public:
  using typename PLCurvePlotter<2, P>::Curves;

  // The integers are cast as they come, so tests can pass a value with no named enumerator, such
  // as 7. The base gets nullptr.
  Locus(int sense, int projection)
      : PLCurvePlotter<2, P>(nullptr),
        sense_(static_cast<Sense>(sense)),
        projection_(static_cast<Projection>(projection)) {}

  // The curves stay empty; plotSides does not need any.
  Curves const& plCurve() const override { return curves_; }
  Curves& plCurve() override { return curves_; }
  Projection const& projection() const override { return projection_; }
  Sense const& sense() const override { return sense_; }

 private:
  Sense sense_;
  Projection projection_;
  Curves curves_;
};

struct Sides {
  bool isWaveManifold, left, right, other;
  bool operator==(Sides const&) const = default;
};

std::ostream& operator<<(std::ostream& os, Sides const& s) {
  return os << "{wave " << s.isWaveManifold << ", left " << s.left << ", right " << s.right << ", other " << s.other
            << "}";
}

// The rule's answer with every flag preset to the given value: run with
// both presets, a flag the rule does not write shows.
template <class P = ClassPoint<2>>
Sides sidesOf(int sense, int projection, std::string const& space, bool preset) {
  Sides s{preset, preset, preset, preset};
  // A temporary locus answers through the four references, and the flags it does not write keep
  // their preset.
  Locus<P>(sense, projection).plotSides(space, s.isWaveManifold, s.left, s.right, s.other);
  return s;
}

TEST(PLCurvePlotterSides, StateSpaceTableLeavesOtherAsTheCallerSetIt) {
  struct Case {
    int s, p;
    bool left, right;
  };
  // Each row gives sense, projection, left and right. For example, sense 0 with projection 1 draws
  // only the right side. Any sense with projection 2 draws both, and sense 7 behaves like sense 3.
  std::vector<Case> const table = {
      {0, 0, true, false},  {0, 1, false, true},  {0, 2, true, true},  //
      {1, 0, false, true},  {1, 1, true, false},  {1, 2, true, true},  //
      {2, 0, true, true},   {2, 1, true, true},   {2, 2, true, true},  //
      {3, 0, false, false}, {3, 1, false, false}, {3, 2, true, true},  //
      {7, 0, false, false}, {7, 1, false, false}, {7, 2, true, true},
  };
  for (Case const& c : table) {
    for (bool preset : {false, true}) {
      SCOPED_TRACE(testing::Message() << "sense " << c.s << " projection " << c.p << " preset " << preset);
      EXPECT_EQ(sidesOf(c.s, c.p, stateSpace, preset), (Sides{false, c.left, c.right, preset}));
      // A space of no recognised kind follows the same rule.
      EXPECT_EQ(sidesOf(c.s, c.p, "some plot", preset), (Sides{false, c.left, c.right, preset}));
    }
  }
}

// Swapping sense and projection gives the same answer for every value from 0 to 3. For example (1,
// 0) and (0, 1) both draw only the right side.
TEST(PLCurvePlotterSides, RuleIsSymmetricInSenseAndProjection) {
  for (int s = 0; s < 4; ++s)
    for (int p = 0; p < 4; ++p) {
      Sides const a = sidesOf(s, p, stateSpace, false);
      Sides const b = sidesOf(p, s, stateSpace, false);
      EXPECT_EQ(a, b) << s << " " << p;
    }
}

TEST(PLCurvePlotterSides, WaveManifoldNameDecidesWhateverTheSenseAndProjection) {
  struct Case {
    std::string space;
    bool left, right, other;
  };
  std::vector<Case> const table = {
      {leftWaveMan, true, false, false},
      {rightWaveMan, false, true, false},
      {torsWaveMan, false, false, true},
  };
  for (Case const& c : table)
    for (int s : {0, 1, 2, 3})
      for (int p : {0, 1, 2})
        for (bool preset : {false, true}) {
          SCOPED_TRACE(testing::Message() << c.space << " sense " << s << " projection " << p);
          // A wave-manifold name sets exactly one of left, right and other, and writes all four
          // flags, overwriting both presets.
          EXPECT_EQ(sidesOf(s, p, c.space, preset), (Sides{true, c.left, c.right, c.other}));
        }
}

// Two-state point types take the same rule.
TEST(PLCurvePlotterSides, SameRuleForEveryPointType) {
  // The rule depends only on sense, projection and name, not on whether a point type holds one
  // state or two.
  EXPECT_EQ(sidesOf<ConsPoint<4>>(0, 1, stateSpace, false), (Sides{false, false, true, false}));
  EXPECT_EQ(sidesOf<ClassShockPoint<2>>(1, 1, stateSpace, false), (Sides{false, true, false, false}));
  EXPECT_EQ(sidesOf<ConsPoint<3>>(3, 0, rightWaveMan, false), (Sides{true, false, true, false}));
  EXPECT_EQ(sidesOf<ClassInflPoint<2>>(2, 0, torsWaveMan, false), (Sides{true, false, false, true}));
}

TEST(PLCurvePlotter, EachInstanceSharesOneZeroReferenceState) {
  Locus<ClassPoint<2>> const a(0, 0), b(2, 1);
  // Two instances with different sense and projection return the same object, holding (0, 0).
  EXPECT_EQ(&a.refState(), &b.refState());
  EXPECT_EQ(a.refState(), VecMat::DVec<2>(0.0, 0.0));

  Locus<ConsPoint<4>> const c(0, 0);
  Locus<ClassShockPoint<2>> const d(0, 0);
  EXPECT_EQ(c.refState(), VecMat::DVec<2>(0.0, 0.0));
  // The pointers are compared as void const* because the reference states of different point types
  // have different types. Each point type has its own shared state.
  EXPECT_NE(static_cast<void const*>(&c.refState()), static_cast<void const*>(&a.refState()));
  EXPECT_NE(static_cast<void const*>(&d.refState()), static_cast<void const*>(&c.refState()));
}

TEST(PLCurvePlotter, DefaultDressingLeavesThePolylineAsItWas) {
  grafon::Space const space(stateSpace, 2);
  grafon::Polyline polyline(space, 2);
  Locus<ConsPoint<3>> const locus(0, 0);
  locus.dressComp({ConsPoint<3>(), ConsPoint<3>()}, polyline);
  grafon::Polyline const& seen = polyline;
  // The default dressing adds no attributes and sets no colour.
  EXPECT_TRUE(seen.attributes().empty());
  EXPECT_FALSE(static_cast<grafon::ActualPolyline const&>(*seen.actual()).color_set());
}

}  // namespace
