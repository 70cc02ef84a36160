// Space-name tests and the current state and speed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <tessik/PubSub.h>
#include "framework/state/CurrentStateSpeed.h"
#include "space/SpaceType.h"

namespace {

// Independent predicates: plain substring tests, the dot of "state vs.
// speed" matching any one character but a line end.
bool contains(std::string const& name, std::string const& word) { return name.find(word) != std::string::npos; }

// Finds each "state vs" and accepts it when the next byte exists, is not \n or \r, and is followed
// by " speed". For example, "state vsX speed" matches, "state vs\n speed" does not, and
// "state-vs.-speed" never contains the head.
bool containsStateVsSpeed(std::string const& name) {
  const std::string head = "state vs", tail = " speed";
  // The search resumes at at + 1, so a rejected occurrence does not hide a later one. In "state
  // vs\r speed, state vs. speed" the first hit fails at \r and the second matches.
  for (std::size_t at = name.find(head); at != std::string::npos; at = name.find(head, at + 1)) {
    const std::size_t dot = at + head.size();
    // Any one byte but \n and \r ...
    bool const any = dot < name.size() && name[dot] != '\n' && name[dot] != '\r';
    // When any is true, dot + 1 is at most the size, so compare's start position stays in range.
    if (any && name.compare(dot + 1, tail.size(), tail) == 0) return true;
  }
  return false;
}

// The field order matches the columns of TheTableByHand.
struct Expected {
  bool state, wave, vsSpeed, charPath, left, right, mapped;
};

// The side flags count only inside a wave manifold, so "right state space" has none. A name is
// mapped when it is a wave manifold naming neither side.
Expected expectedFor(std::string const& n) {
  bool const wave = contains(n, "wave manifold");
  return {contains(n, "state space"),
          wave,
          containsStateVsSpeed(n),
          contains(n, "space-time"),
          wave && contains(n, "left"),
          wave && contains(n, "right"),
          wave && !contains(n, "left") && !contains(n, "right")};
}

// A function-local static keeps one fixed order. TheTableByHand pairs its rows with these names by
// index, so adding a name needs a row there too.
std::vector<std::string> const& names() {
  static const std::vector<std::string> list{
      "Quad state space: (u, v)-space",
      "Quad parameter space: (a, b)-space",
      "left Quad wave manifold: (u_-, v_-, σ)-space",
      "right Quad wave manifold: (u_+, v_+, σ)-space",
      "Quad state vs. speed space: (σ, u)-space",
      "Quad state vs. speed space: (σ, v)-space",
      "Quad space-time: (x, t)-space for family 1",
      "Quad space-time: (x, t)-space for family 2",
      "TORS Quad wave manifold: (φ, t, Y)-space",
      "state vsX speed",
      "state-vs.-speed",
      "state vs\n speed",
      "state vs\r speed, state vs. speed",
      "right state space",
      "wave manifold left and right",
      "",
  };
  return list;
}

}  // namespace

// Checks every library predicate against the independent substring model above, name by name.
TEST(SpaceType, EveryTestOnEveryName) {
  for (std::string const& n : names()) {
    const Expected e = expectedFor(n);
    SCOPED_TRACE(n);
    EXPECT_EQ(SpaceType::isStateSpace(n), e.state);
    EXPECT_EQ(SpaceType::isWaveManifold(n), e.wave);
    EXPECT_EQ(SpaceType::isStateVsSpeed(n), e.vsSpeed);
    EXPECT_EQ(SpaceType::isCharPath(n), e.charPath);
    EXPECT_EQ(SpaceType::isLeftWaveMan(n), e.left);
    EXPECT_EQ(SpaceType::isRightWaveMan(n), e.right);
    EXPECT_EQ(SpaceType::isMappedWaveManifold(n), e.mapped);
  }
}

// Row i is checked against names()[i]. The fifteenth row, "wave manifold left and right", sets
// both left and right but not mapped; the tenth, "state vsX speed", counts as state vs. speed.
TEST(SpaceType, TheTableByHand) {
  auto const& n = names();
  // state, wave, vs speed, char path, left, right, mapped
  const std::vector<std::vector<bool>> table{
      {1, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 1, 0, 0}, {0, 1, 0, 0, 0, 1, 0},
      {0, 0, 1, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0, 0}, {0, 0, 0, 1, 0, 0, 0}, {0, 0, 0, 1, 0, 0, 0},
      {0, 1, 0, 0, 0, 0, 1}, {0, 0, 1, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0},
      {0, 0, 1, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 1, 1, 0}, {0, 0, 0, 0, 0, 0, 0}};
  // Stops the test when the table and the name list differ in length, before indexing past either.
  ASSERT_EQ(table.size(), n.size());
  for (std::size_t i = 0; i < n.size(); ++i) {
    SCOPED_TRACE(n[i]);
    const std::vector<bool> got{SpaceType::isStateSpace(n[i]),        SpaceType::isWaveManifold(n[i]),
                                SpaceType::isStateVsSpeed(n[i]),      SpaceType::isCharPath(n[i]),
                                SpaceType::isLeftWaveMan(n[i]),       SpaceType::isRightWaveMan(n[i]),
                                SpaceType::isMappedWaveManifold(n[i])};
    EXPECT_EQ(got, table[i]);
  }
}

TEST(SpaceType, WaveManSideGivesExactlyOneFlag) {
  for (std::string const& n : names()) {
    SCOPED_TRACE(n);
    // right and other start true, so a waveManSide that leaves them unset breaks the one-flag sum.
    bool left = false, right = true, other = true;
    SpaceType::waveManSide(n, left, right, other);
    EXPECT_EQ(int(left) + int(right) + int(other), 1);
    EXPECT_EQ(left, SpaceType::isLeftWaveMan(n));
    // Left wins when both sides are named: "wave manifold left and right" gives left only. Names
    // that are not wave manifolds give other.
    EXPECT_EQ(right, !left && SpaceType::isRightWaveMan(n));
  }
  bool l, r, o;
  SpaceType::waveManSide("left Quad wave manifold: (u_-, v_-, σ)-space", l, r, o);
  EXPECT_TRUE(l && !r && !o);
  SpaceType::waveManSide("TORS Quad wave manifold: (φ, t, Y)-space", l, r, o);
  EXPECT_TRUE(!l && !r && o);
  SpaceType::waveManSide("right Quad wave manifold: (u_+, v_+, σ)-space", l, r, o);
  EXPECT_TRUE(!l && r && !o);
}

// The checks below expect the defaults Forward and swap mode 1.
TEST(SpaceType, HostStaticsAreValid) {
  ASSERT_NE(SpaceType::sense_ptr(), nullptr);
  ASSERT_NE(SpaceType::swapStates_ptr(), nullptr);
  EXPECT_EQ(SpaceType::sense_ptr(), SpaceType::sense_ptr());
  EXPECT_EQ(*SpaceType::sense_ptr(), Sense::Forward);
  EXPECT_EQ(*SpaceType::swapStates_ptr(), 1);
}

TEST(SpaceType, IsVerticalTruthTable) {
  Sense& sense = *SpaceType::sense_ptr();
  int& mode = *SpaceType::swapStates_ptr();
  // Sense and mode are process-wide, so they are saved and restored at the end. EXPECT failures do
  // not return early, so the restore always runs.
  const Sense savedSense = sense;
  int const savedMode = mode;
  // expected[m][s][r]
  bool const expected[4][2][2] = {{{true, false}, {false, true}},   // m = 0: s == r
                                  {{false, true}, {false, true}},   // m = 1: s != r when not s
                                  {{true, false}, {true, false}},   // m = 2: s != r when s
                                  {{false, true}, {true, false}}};  // m = 3: s != r
  for (int m = 0; m < 4; ++m)
    for (int s = 0; s < 2; ++s)
      for (int r = 0; r < 2; ++r) {
        mode = m;
        sense = s ? Sense::Backward : Sense::Forward;
        const std::string name =
            r ? "right Quad wave manifold: (u_+, v_+, σ)-space" : "Quad state space: (u, v)-space";
        // In mode 3, in mode 2 with Backward and in mode 1 with Forward the result is s != r;
        // otherwise it is s == r. Example: m=1, s=0, r=1 gives s != r, true, as in
        // expected[1][0][1].
        bool const formula = (m == 3 || (m == 2 && s) || (m == 1 && !s)) ? (s != r) : (s == r);
        SCOPED_TRACE("m=" + std::to_string(m) + " s=" + std::to_string(s) + " r=" + std::to_string(r));
        EXPECT_EQ(SpaceType::isVertical(name), expected[m][s][r]);
        EXPECT_EQ(expected[m][s][r], formula);
      }
  // Mode 3 inverts mode 0; a sense other than Backward counts as not 1.
  for (Sense sv : {Sense::Forward, Sense::Backward, Sense::Both, Sense::Unset})
    for (char const* n : {"right", "left"}) {
      // Both and Unset behave like Forward here. Mode 3 must give the opposite of mode 0 for every
      // sense and both side words.
      sense = sv;
      mode = 0;
      bool const zero = SpaceType::isVertical(n);
      mode = 3;
      EXPECT_EQ(SpaceType::isVertical(n), !zero);
    }
  sense = savedSense;
  mode = savedMode;
}

// ---- current state and speed

namespace {
// Counts notifications and remembers their publisher. It subscribes on construction, and the
// destructor inherited from Subscriber unlinks it, so the shared notifiers carry no stale
// subscriber after a test.
struct Counting : Subscriber {
  explicit Counting(Publisher& p) { subscribe(p); }
  void receive(Publisher& p) override {
    ++count;
    last = &p;
  }
  int count = 0;
  Publisher* last = nullptr;
};
}  // namespace

TEST(CurrentStateSpeed, TwoDimensionalSetters) {
  // There is one storage per dimension. values() holds the state followed by the speed (indices 0
  // and 1, then 2), and the two notifiers view that same array, the speed one at offset 2.
  auto& storage = CurrentStateSpeed<2>::currentStateSpeedNotifier();
  EXPECT_EQ(&storage, &CurrentStateSpeed<2>::currentStateSpeedNotifier());
  EXPECT_EQ(storage.stateNotifier().size(), 2u);
  EXPECT_EQ(storage.speedNotifier().size(), 1u);
  EXPECT_EQ(storage.stateNotifier().values().data(), storage.values().data());
  EXPECT_EQ(storage.speedNotifier().values().data(), storage.values().data() + 2);
  Counting state(storage.stateNotifier());
  Counting speed(storage.speedNotifier());

  // Setting the state notifies only the state subscribers; speed.count stays 0.
  CurrentStateSpeed<2>::setState(VecMat::DVec<2>(0.25, -3.5));
  EXPECT_TRUE(CurrentStateSpeed<2>::isStateSet_());
  EXPECT_EQ(storage.values()[0], 0.25);
  EXPECT_EQ(storage.values()[1], -3.5);
  EXPECT_EQ(state.count, 1);
  EXPECT_EQ(state.last, &storage.stateNotifier());
  EXPECT_EQ(speed.count, 0);

  CurrentStateSpeed<2>::setSpeed(1.75);
  EXPECT_TRUE(CurrentStateSpeed<2>::isSpeedSet_());
  EXPECT_EQ(storage.values()[2], 1.75);
  EXPECT_EQ(speed.count, 1);
  EXPECT_EQ(state.count, 1);

  // Clearing writes NaN into the speed slot and still notifies the speed subscribers (count 2).
  // The state and its flag are untouched.
  CurrentStateSpeed<2>::clearSpeed();
  EXPECT_FALSE(CurrentStateSpeed<2>::isSpeedSet_());
  EXPECT_TRUE(std::isnan(storage.values()[2]));
  EXPECT_EQ(speed.count, 2);
  EXPECT_EQ(speed.last, &storage.speedNotifier());
  EXPECT_EQ(state.count, 1);
  EXPECT_TRUE(CurrentStateSpeed<2>::isStateSet_());
  EXPECT_EQ(storage.values()[0], 0.25);  // the state stays
}

TEST(CurrentStateSpeed, ThreeDimensionalSetters) {
  auto& storage = CurrentStateSpeed<3>::currentStateSpeedNotifier();
  // The two storages have different types, so they are compared as void* addresses.
  EXPECT_NE(static_cast<void*>(&storage), static_cast<void*>(&CurrentStateSpeed<2>::currentStateSpeedNotifier()));
  Counting state(storage.stateNotifier());
  Counting speed(storage.speedNotifier());
  // Dimension 2 may already hold a state from an earlier test. Recording it first shows that the
  // dimension-3 calls leave that flag alone.
  bool const before2 = CurrentStateSpeed<2>::isStateSet_();
  // The speed may be set before the state. For dimension 3 it sits at index 3, after the three
  // state values.
  CurrentStateSpeed<3>::setSpeed(2.0);
  EXPECT_EQ(speed.count, 1);
  CurrentStateSpeed<3>::setState(VecMat::DVec<3>(1.0, 2.0, 3.0));
  EXPECT_TRUE(CurrentStateSpeed<3>::isStateSet_());
  EXPECT_EQ(storage.values()[2], 3.0);
  EXPECT_EQ(storage.values()[3], 2.0);
  EXPECT_EQ(state.count, 1);
  CurrentStateSpeed<3>::clearSpeed();
  EXPECT_TRUE(std::isnan(storage.values()[3]));
  EXPECT_FALSE(CurrentStateSpeed<3>::isSpeedSet_());
  EXPECT_EQ(speed.count, 2);
  EXPECT_EQ(state.count, 1);
  EXPECT_EQ(CurrentStateSpeed<2>::isStateSet_(), before2);  // separate flags
}

TEST(CurrentStateSpeed, NotifierTextForms) {
  auto& storage = CurrentStateSpeed<2>::currentStateSpeedNotifier();
  CurrentStateSpeed<2>::setState(VecMat::DVec<2>(1.0, 2.0));
  CurrentStateSpeed<2>::setSpeed(-0.5);
  std::ostringstream os;
  storage.stateNotifier().insert(os);
  storage.speedNotifier().insert(os);
  // The expected state text gives the value count, 2, before the values 1 and 2. The speed text
  // has only its value.
  EXPECT_EQ(os.str(), "Current State: 2 1 2\nCurrent Speed: -0.5\n");
}
