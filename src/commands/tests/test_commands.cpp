// The command classes: what each reads from its argument text (with the
// stream rules of partial and malformed input), that the bound result is
// recomputed, drawn and stored once and in that order, which scene list it
// draws into, and the exact "Command" traces.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "commands/AtTypeCommand.h"
#include "commands/AtTypesCommand.h"
#include "commands/ChoiceCommand.h"
#include "commands/NotifierExtractCommand.h"
#include "enum/QuadTransitionalRegion.h"
#include "grafon/SourceScene.h"
#include "grafon/Space.h"
#include "notifier/NotifierInserter.h"
#include "notifier/tests/StreamCapture.h"
#include "numerics/vecmat/FixedVector.h"
#include "tessik/Debug.h"
#include "tessik/PubSub.h"

namespace {

using VecMat::DVec;

struct Counter : Subscriber {
  explicit Counter(Publisher& p) { subscribe(p); }
  void receive(Publisher&) override { ++count; }
  int count = 0;
};

TEST(NotifierExtractCommand, ReadsWhatTheTextHoldsAndAlwaysNotifiesOnce) {
  struct Case {
    const char* args;
    std::vector<double> expected;
    const char* echo;
  };
  const double a = 7, b = 8, c = 9;
  const std::vector<Case> cases{
      {" 3 3 -1 0.001", {3, -1, 0.001}, "Duke Flux Params: 3 3 -1 0.001\n"},
      {"", {a, b, c}, "Duke Flux Params: 3 7 8 9\n"},
      {" 2 5 6", {5, 6, c}, "Duke Flux Params: 3 5 6 9\n"},
      {" 5 1 2 3 4 5", {1, 2, 3}, "Duke Flux Params: 3 1 2 3\n"},
      {" x", {a, b, c}, "Duke Flux Params: 3 7 8 9\n"},
      {" 3 1 y 2", {1, 0, c}, "Duke Flux Params: 3 1 0 9\n"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(std::string("args '") + test.args + "'");
    double values[3] = {a, b, c};
    Notifier<double> notifier("Duke Flux Params", values, 3, {"a", "b", "c"});
    NotifierInserter<double> echo(notifier);
    Counter counter(notifier);
    NotifierExtractCommand<double> command(notifier);

    StreamCapture out(std::cout);
    command.execute(test.args);
    EXPECT_EQ(out.text(), test.echo);
    EXPECT_EQ(counter.count, 1);
    EXPECT_EQ(std::vector<double>(values, values + 3), test.expected);
  }
}

TEST(NotifierExtractCommand, ReadsAnEnumerationByNameOrIndex) {
  struct Case {
    const char* args;
    QuadTransitionalRegion expected;
  };
  const std::vector<Case> cases{
      {" t1", QuadTransitionalRegion::T1},
      {" 2", QuadTransitionalRegion::T2},
      {" 9", QuadTransitionalRegion::All},
      {" nowhere", QuadTransitionalRegion::All},
      {"", QuadTransitionalRegion::All},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(std::string("args '") + test.args + "'");
    QuadTransitionalRegion region = QuadTransitionalRegion::All;
    Notifier<QuadTransitionalRegion> notifier(&region, 1, {"Transitional Region"}, "");
    Counter counter(notifier);
    NotifierExtractCommand<QuadTransitionalRegion>(notifier).execute(test.args);
    EXPECT_EQ(region, test.expected);
    EXPECT_EQ(counter.count, 1);
  }
}

// Records the calls it receives in order, with the bound point at make().
class Spy : public Result {
 public:
  explicit Spy(const DVec<2>* watched = nullptr) : watched_(watched) {}

  void make() override {
    calls.push_back(watched_ ? "make at " + text(*watched_) : "make");
    if (throwOnMake) throw std::runtime_error("make failed");
  }
  void store(bool flag) override {
    calls.push_back(flag ? "store(true)" : "store(false)");
    std::cerr << "[store]\n";
  }
  grafon::GeomObj geomObj(const grafon::Space& space) const override {
    calls.push_back("draw in " + space.name());
    return grafon::GeomObj();
  }

  mutable std::vector<std::string> calls;
  bool throwOnMake = false;

 private:
  static std::string text(const DVec<2>& p) {
    std::ostringstream os;
    os << p;
    return os.str();
  }
  const DVec<2>* watched_;
};

TEST(AtTypeCommand, ReadsThePointThenMakesDrawsAndStoresOnce) {
  struct Case {
    const char* args;
    DVec<2> expected;
  };
  const std::vector<Case> cases{
      {" 0.3 0.4", {0.3, 0.4}},
      {" 0.5", {0.5, 2.0}},
      {" abc", {0.0, 2.0}},
      {" 0.5 abc", {0.5, 0.0}},
      {"", {1.0, 2.0}},
  };
  grafon::SourceScene scene(grafon::Space("Quad state space: (u, v)-space", 2));
  for (const Case& test : cases) {
    SCOPED_TRACE(std::string("args '") + test.args + "'");
    DVec<2> point(1.0, 2.0);
    Spy result(&point);
    AtTypeCommand<DVec<2>> command(scene, point, result);
    command.execute(test.args);
    EXPECT_EQ(point, test.expected);
    std::ostringstream at;
    at << test.expected;
    EXPECT_EQ(result.calls, (std::vector<std::string>{"make at " + at.str(), "draw in Quad state space: (u, v)-space",
                                                      "store(true)"}));
  }
}

TEST(AtTypeCommand, DrawsIntoItsOwnListOrTheCallersList) {
  grafon::SourceScene first(grafon::Space("first state space", 2));
  grafon::SourceScene second(grafon::Space("second state space", 2));
  DVec<2> point;
  Spy result;

  AtTypeCommand<DVec<2>> own(first, point, result);
  ASSERT_EQ(own.scenes().size(), 1u);
  EXPECT_EQ(&own.scenes()[0], &first);

  grafon::SourceSceneRefList list(first);
  list.push_back(second);
  AtTypeCommand<DVec<2>> shared(list, point, result);
  EXPECT_EQ(&shared.scenes(), &list);
  shared.execute(" 1 1");
  EXPECT_EQ(result.calls, (std::vector<std::string>{"make", "draw in first state space", "draw in second state space",
                                                    "store(true)"}));
}

TEST(AtTypeCommand, PassesExceptionsOnAndStaysUsable) {
  grafon::SourceScene scene(grafon::Space("Quad state space: (u, v)-space", 2));
  DVec<2> point;
  Spy result;
  AtTypeCommand<DVec<2>> command(scene, point, result);
  result.throwOnMake = true;
  EXPECT_THROW(command.execute(" 1 2"), std::runtime_error);
  EXPECT_EQ(result.calls, std::vector<std::string>{"make"});
  result.throwOnMake = false;
  result.calls.clear();
  command.execute(" 3 4");
  EXPECT_EQ(point, DVec<2>(3.0, 4.0));
  EXPECT_EQ(result.calls.size(), 3u);
}

TEST(AtTypesCommand, ReadsBothCornersFromOneLineAndRecomputesOnce) {
  struct Case {
    const char* args;
    DVec<3> lower;
    DVec<3> upper;
  };
  const std::vector<Case> cases{
      {" 0 -1 -2 3 1 2", {0.0, -1.0, -2.0}, {3.0, 1.0, 2.0}},
      {" 0 -1 -2", {0.0, -1.0, -2.0}, {9.0, 9.0, 9.0}},
      {"", {-9.0, -9.0, -9.0}, {9.0, 9.0, 9.0}},
  };
  grafon::SourceScene scene(grafon::Space("TORS Quad wave manifold: (φ, t, Y)-space", 3));
  for (const Case& test : cases) {
    SCOPED_TRACE(std::string("args '") + test.args + "'");
    DVec<3> lower(-9.0), upper(9.0);
    Spy result;
    AtTypesCommand<DVec<3>, DVec<3>> command(scene, result, lower, upper);
    ASSERT_EQ(command.scenes().size(), 1u);
    EXPECT_EQ(&command.scenes()[0], &scene);
    command.execute(test.args);
    EXPECT_EQ(lower, test.lower);
    EXPECT_EQ(upper, test.upper);
    EXPECT_EQ(result.calls, (std::vector<std::string>{"make", "draw in TORS Quad wave manifold: (φ, t, Y)-space",
                                                      "store(true)"}));
  }
}

class CommandTrace : public ::testing::Test {
 protected:
  void SetUp() override { Debug::add("Command", ""); }
  void TearDown() override { Debug::remove("Command"); }
};

TEST_F(CommandTrace, ConstructorAndExecuteBlocks) {
  grafon::SourceScene scene(grafon::Space("Quad state space: (u, v)-space", 2));
  DVec<2> point(0.25, -1.5);
  Spy result;

  StreamCapture err(std::cerr);
  AtTypeCommand<DVec<2>> command(scene, point, result);
  EXPECT_EQ(err.take(),
            "Entering ChoiceCommand constructor\n"
            "T = N6VecMat11FixedVectorIdLm2EEE\n"
            "val_ = 0.25 -1.5\n"
            "Leaving ChoiceCommand constructor\n");

  command.execute(" 0.3 0.4");
  EXPECT_EQ(err.take(),
            "Entering ChoiceCommand::execute()\n"
            "args =  0.3 0.4\n"
            "T = N6VecMat11FixedVectorIdLm2EEE\n"
            "[store]\n"
            "Leaving ChoiceCommand::execute()\n");
}

TEST_F(CommandTrace, TheCornerCommandTracesItsSubCommandsConstructionOnly) {
  grafon::SourceScene scene(grafon::Space("TORS Quad wave manifold: (φ, t, Y)-space", 3));
  DVec<3> lower, upper(1.0);
  Spy result;

  StreamCapture err(std::cerr);
  AtTypesCommand<DVec<3>, DVec<3>> command(scene, result, lower, upper);
  const std::string block3 = "Entering ChoiceCommand constructor\nT = N6VecMat11FixedVectorIdLm3EEE\nval_ = ";
  EXPECT_EQ(err.take(), block3 + "0 0 0\nLeaving ChoiceCommand constructor\n" + block3 +
                            "1 1 1\nLeaving ChoiceCommand constructor\n");
  command.execute(" 0 -1 -2 3 1 2");
  EXPECT_EQ(err.take(), "[store]\n");
}

TEST(CommandQuiet, WithoutTheDebugNameCommandsWriteNothing) {
  grafon::SourceScene scene(grafon::Space("Quad state space: (u, v)-space", 2));
  DVec<2> point;
  DVec<3> lower, upper;
  Spy result;
  StreamCapture out(std::cout);
  StreamCapture err(std::cerr);
  AtTypeCommand<DVec<2>>(scene, point, result).execute(" 1 2");
  AtTypesCommand<DVec<3>, DVec<3>>(scene, result, lower, upper).execute(" 1 2 3 4 5 6");
  ChoiceCommand<DVec<2>>(point).execute(" 5 6");
  EXPECT_EQ(point, DVec<2>(5.0, 6.0));
  EXPECT_EQ(out.text(), "");
  EXPECT_EQ(err.text(), "[store]\n[store]\n");
}

}  // namespace
