// The command classes: what each reads from its argument text (the setting
// command and the point commands all or nothing with their refusal
// reasons), that the bound result is
// recomputed, drawn and stored once and in that order, which scene list it
// draws into, and the exact "Command" traces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <tessik/Debug.h>
#include <tessik/PubSub.h>
#include "commands/AtTypeCommand.h"
#include "commands/AtTypesCommand.h"
#include "commands/ChoiceCommand.h"
#include "commands/LineReport.h"
#include "commands/NotifierExtractCommand.h"
#include "commands/SettingCheck.h"
#include "enum/QuadTransitionalRegion.h"
#include "grafon/SourceScene.h"
#include "grafon/Space.h"
#include "notifier/NotifierInserter.h"
#include "notifier/tests/StreamCapture.h"
#include "numerics/vecmat/FixedVector.h"

namespace {

using VecMat::DVec;

// Counts every notification from the publisher it subscribes to at construction. The tests either
// reset `count` or compare it with a snapshot, to see whether one command notified exactly once or
// not at all.
struct Counter : Subscriber {
  explicit Counter(Publisher& p) { subscribe(p); }
  void receive(Publisher&) override { ++count; }
  int count = 0;
};

// A notifier of three doubles, with its echo and a count of notifications;
// run() executes the command and keeps what it wrote.
class SettingCommand : public ::testing::Test {
 protected:
  // The refusal count is process-wide and earlier tests have already added to it, so `refused` is
  // the difference across this one `execute`. Both streams are captured for that call alone.
  void run(std::string const& args) {
    StreamCapture out(std::cout);
    StreamCapture err(std::cerr);
    const std::size_t before = LineReport::refusals();
    command.execute(args);
    echo = out.text();
    warning = err.text();
    refused = LineReport::refusals() - before;
  }
  // Copies the three values into a vector, so that `EXPECT_EQ` can compare them and print them.
  std::vector<double> current() const { return std::vector<double>(values, values + 3); }

  // Members are built in declaration order, so the array exists before the notifier built over it.
  // The command writes straight into this array, and each test compares it with {7, 8, 9} or with
  // what was set.
  double values[3] = {7, 8, 9};
  Notifier<double> notifier{"Duke Flux Params", values, 3, {"a", "b", "c"}};
  NotifierInserter<double> inserter{notifier};
  // Subscribed for the whole fixture. It is built after the notifier it subscribes to.
  Counter counter{notifier};
  NotifierExtractCommand<double> command{notifier};
  std::string echo, warning;
  std::size_t refused = 0;
};

// The echo always shows the full size 3 and all three values, whatever count the text gave. For
// example, " 2 5 6" sets only the first two values and echoes "3 5 6 9".
TEST_F(SettingCommand, ReadsTheWholeTextThenNotifiesOnce) {
  struct Case {
    char const* args;
    std::vector<double> expected;
  };
  double const max = std::numeric_limits<double>::max();
  const std::vector<Case> cases{
      {" 3 3 -1 0.001", {3, -1, 0.001}},
      {"3 3 -1 0.001  \t", {3, -1, 0.001}},
      {"\t3\t1\t2\t3", {1, 2, 3}},
      // A count below the size sets the first values only.
      {" 2 5 6", {5, 6, 9}},
      {" 0", {7, 8, 9}},
      {" 03 1 2 3", {1, 2, 3}},
      // The largest finite values and a denormal are values like others.
      {" 3 1.7976931348623157e308 -1.7976931348623157e308 4.9e-324", {max, -max, 4.9e-324}},
      // A blank text re-echoes the values.
      {"", {7, 8, 9}},
      {"  \t ", {7, 8, 9}},
  };
  // The fixture is shared by every case of the loop, so each case restores the values and the
  // notification count first.
  for (Case const& test : cases) {
    SCOPED_TRACE(std::string("args '") + test.args + "'");
    double const start[3] = {7, 8, 9};
    std::copy_n(start, 3, values);
    counter.count = 0;
    run(test.args);
    EXPECT_EQ(current(), test.expected);
    std::ostringstream line;
    // The expected echo is built with the same stream formatting as the values, so the max and
    // denormal cases compare without spelling out their digits.
    line << "Duke Flux Params: 3 " << test.expected[0] << " " << test.expected[1] << " " << test.expected[2] << "\n";
    EXPECT_EQ(echo, line.str());
    // A blank text also notifies once, since it re-echoes the unchanged values.
    EXPECT_EQ(counter.count, 1);
    EXPECT_EQ(warning, "");
    EXPECT_EQ(refused, 0u);
  }
}

// Each badly written text changes nothing, notifies nothing and writes one
// counted warning with the stripped, escaped text and the reason.
TEST_F(SettingCommand, RefusesATextItCannotReadWhole) {
  struct Case {
    char const* args;
    char const* shown;
    char const* reason;
  };
  // Traced cases: in " 3-1 0.5" the count 3 is read and then "-1" is glued to it. In " 2.5" the
  // count 2 is followed by ".5". A count too large to hold is still reported as exceeding the
  // size. The shown text has its outer blanks stripped, the control byte escaped as \x01 and the
  // backslash doubled.
  const std::vector<Case> cases{
      {" x", "x", "no count"},
      {" -1 2", "-1 2", "no count"},
      {" +3 1 2 3", "+3 1 2 3", "no count"},
      {" 3-1 0.5", "3-1 0.5", "count 3 is not followed by a blank"},
      {" 2.5 1 2 3", "2.5 1 2 3", "count 2 is not followed by a blank"},
      {" 4 1 2 3 4", "4 1 2 3 4", "count 4 exceeds the size 3"},
      {" 99999999999999999999 1", "99999999999999999999 1", "count 99999999999999999999 exceeds the size 3"},
      {" 3", "3", "value 1 is missing"},
      {" 3 1 2  ", "3 1 2", "value 3 is missing"},
      {" 3 nan 0 1", "3 nan 0 1", "value 1 is not a number"},
      {" 3 inf 0 1", "3 inf 0 1", "value 1 is not a number"},
      {" 3 1,5 2 3", "3 1,5 2 3", "value 1 is not a number"},
      {" 3 1 y 2", "3 1 y 2", "value 2 is not a number"},
      {" 3 1 2 3x", "3 1 2 3x", "value 3 is not a number"},
      {" 3 1 2 1e", "3 1 2 1e", "value 3 is not a number"},
      {" 3 1e400 0 1", "3 1e400 0 1", "value 1 is out of range"},
      {" 3 1 -1e400 1", "3 1 -1e400 1", "value 2 is out of range"},
      {" 3 1 2 3 4", "3 1 2 3 4", "text after the values"},
      // Written without its count: the first value is taken as the count.
      {"  1 2 3", "1 2 3", "text after the values"},
      {" 3 1 2 3 \x01\\", "3 1 2 3 \\x01\\\\", "text after the values"},
  };
  // Every case here is refused, so the values stay {7, 8, 9} throughout and no reset is needed
  // between cases.
  for (Case const& test : cases) {
    SCOPED_TRACE(std::string("args '") + test.args + "'");
    run(test.args);
    EXPECT_EQ(warning,
              std::string("WARNING: Duke Flux Params: cannot read \"") + test.shown + "\": " + test.reason + "\n");
    EXPECT_EQ(refused, 1u);
    EXPECT_EQ(current(), (std::vector<double>{7, 8, 9}));
    EXPECT_EQ(echo, "");
    EXPECT_EQ(counter.count, 0);
  }
}

// A check on the values refuses what its owner cannot use; the command then
// sets, echoes and notifies nothing.  The check sees the values as they
// would be set, a count below the size keeping the later ones.
TEST_F(SettingCommand, AValueTheCheckRefusesIsNotSet) {
  // Collects every candidate list the check receives, so the test can see both what was offered
  // and how often.
  std::vector<std::vector<double>> offered;
  // Registered at `values`, the address where the notifier's values start, which is what the
  // command passes as `first`. It unregisters when `check` goes out of scope at the end of the
  // test.
  SettingCheck<double> check(values, [&offered](std::span<double const> c) {
    offered.emplace_back(c.begin(), c.end());
    // The owner takes no triple whose sum is above 100.
    return c[0] + c[1] + c[2] > 100 ? std::string("the sum is above 100") : std::string();
  });
  struct Case {
    char const* args;
    std::vector<double> offered;
    bool refused;
  };
  // The cases run in order and accepted values carry over. After {1, 2, 3}, the triple {50, 50, 1}
  // sums to 101 and is refused. " 1 90" then offers {90, 2, 3}: only the first value is replaced,
  // and the sum of 95 is accepted. " 2 5 6" next offers {5, 6, 3}.
  const std::vector<Case> cases{
      {" 3 1 2 3", {1, 2, 3}, false},
      {" 3 50 50 1", {50, 50, 1}, true},
      {" 1 90", {90, 2, 3}, false},
      {" 2 5 6", {5, 6, 3}, false},
  };
  // Tracks the values across cases, because a refused line keeps the previous accepted triple.
  std::vector<double> expected = current();
  for (Case const& test : cases) {
    SCOPED_TRACE(std::string("args '") + test.args + "'");
    offered.clear();
    int const notified = counter.count;
    run(test.args);
    // Each readable line reaches the check exactly once.
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered.front(), test.offered);
    if (!test.refused) expected = test.offered;
    EXPECT_EQ(current(), expected);
    EXPECT_EQ(refused, test.refused ? 1u : 0u);
    EXPECT_EQ(counter.count, notified + (test.refused ? 0 : 1));
    // All the values here are whole numbers, so `int` gives the echoed form. `std::to_string` of a
    // double would add six decimals.
    EXPECT_EQ(echo, test.refused
                        ? ""
                        : "Duke Flux Params: 3 " + std::to_string(int(expected[0])) + " " +
                              std::to_string(int(expected[1])) + " " + std::to_string(int(expected[2])) + "\n");
    // A value the check refuses is reported as "cannot set", not "cannot read", with the stripped
    // text and the check's own reason.
    EXPECT_EQ(warning,
              test.refused ? "WARNING: Duke Flux Params: cannot set \"3 50 50 1\": the sum is above 100\n" : "");
  }
  // A text that cannot be read never reaches the check; a blank one sets
  // nothing and only re-echoes.
  offered.clear();
  // " 3 x" fails while reading and " " is blank, so neither call may add to `offered`.
  run(" 3 x");
  run("  ");
  EXPECT_TRUE(offered.empty());
}

// A number reader that takes "inf" and "nan" too, as some libraries' do.
class InfinityReader : public std::num_get<char> {
 protected:
  // Reads one word up to white space and parses it with `strtod`, which accepts "inf" and "nan".
  // It sets failbit for an empty word or for characters left unparsed, and eofbit when the input
  // ends.
  iter_type do_get(iter_type in, iter_type end, std::ios_base&, std::ios_base::iostate& state,
                   double& v) const override {
    std::string word;
    for (; in != end && !std::isspace(static_cast<unsigned char>(*in)); ++in) word += *in;
    char* stop = nullptr;
    v = std::strtod(word.c_str(), &stop);
    if (word.empty() || *stop != '\0') state |= std::ios_base::failbit;
    if (in == end) state |= std::ios_base::eofbit;
    return in;
  }
};

TEST_F(SettingCommand, RefusesValuesThatAreNotFinite) {
  // Installed as the global locale, so streams the command creates while reading use this reader.
  // The previous locale is kept so it can be restored for later tests.
  const std::locale saved = std::locale::global(std::locale(std::locale::classic(), new InfinityReader));
  run(" 3 1 -inf 2");
  // Kept because the second `run` replaces `warning`.
  const std::string infinite = warning;
  run(" 3 nan 1 2");
  std::locale::global(saved);
  // With a reader that accepts infinities and NaN, the refusal comes from the command's own
  // finiteness test, so the reason is "not finite" instead of "not a number".
  EXPECT_EQ(infinite, "WARNING: Duke Flux Params: cannot read \"3 1 -inf 2\": value 2 is not finite\n");
  EXPECT_EQ(warning, "WARNING: Duke Flux Params: cannot read \"3 nan 1 2\": value 1 is not finite\n");
  EXPECT_EQ(current(), (std::vector<double>{7, 8, 9}));
  EXPECT_EQ(counter.count, 0);
}

// A value is read as a whole name in any letter case ("t1" gives T1) or a whole index ("2" and
// "02" give T2). No count comes before it.
TEST(NotifierExtractCommand, ReadsOneValueWithoutACount) {
  struct Case {
    char const* args;
    QuadTransitionalRegion expected;
    char const* warning;
  };
  char const* const refusal = "WARNING: Transitional Region: cannot read ";
  const std::vector<Case> cases{
      {" t1", QuadTransitionalRegion::T1, ""},
      {" 2", QuadTransitionalRegion::T2, ""},
      {"", QuadTransitionalRegion::All, ""},
      {" 9", QuadTransitionalRegion::All,
       "\"9\": value 1 is none of the names T0, T1, T2 and All, or their indexes 0 to 3\n"},
      {" nowhere", QuadTransitionalRegion::All,
       "\"nowhere\": value 1 is none of the names T0, T1, T2 and All, or their indexes 0 to 3\n"},
      {" t1 t2", QuadTransitionalRegion::All, "\"t1 t2\": text after the values\n"},
      // A whole name or a whole index: no leading number of a longer word.
      {" 02", QuadTransitionalRegion::T2, ""},
      {" 1e400", QuadTransitionalRegion::All,
       "\"1e400\": value 1 is none of the names T0, T1, T2 and All, or their indexes 0 to 3\n"},
      {" 0.9", QuadTransitionalRegion::All,
       "\"0.9\": value 1 is none of the names T0, T1, T2 and All, or their indexes 0 to 3\n"},
      {" 1x", QuadTransitionalRegion::All,
       "\"1x\": value 1 is none of the names T0, T1, T2 and All, or their indexes 0 to 3\n"},
      {" 1T1", QuadTransitionalRegion::All,
       "\"1T1\": value 1 is none of the names T0, T1, T2 and All, or their indexes 0 to 3\n"},
      {" +1", QuadTransitionalRegion::All,
       "\"+1\": value 1 is none of the names T0, T1, T2 and All, or their indexes 0 to 3\n"},
      {" 99999999999999999999", QuadTransitionalRegion::All,
       "\"99999999999999999999\": value 1 is none of the names T0, T1, T2 and All, or their indexes 0 to 3\n"},
  };
  for (Case const& test : cases) {
    SCOPED_TRACE(std::string("args '") + test.args + "'");
    // A fresh region starting at All for each case; a refused case must leave All in place.
    QuadTransitionalRegion region = QuadTransitionalRegion::All;
    Notifier<QuadTransitionalRegion> notifier(&region, 1, {"Transitional Region"}, "");
    Counter counter(notifier);
    StreamCapture err(std::cerr);
    NotifierExtractCommand<QuadTransitionalRegion>(notifier).execute(test.args);
    EXPECT_EQ(region, test.expected);
    // A case is a refusal exactly when it expects a warning text.
    bool const refused = *test.warning != '\0';
    EXPECT_EQ(err.text(), refused ? refusal + std::string(test.warning) : "");
    EXPECT_EQ(counter.count, refused ? 0 : 1);
  }
}

// Values that take several words each, and a text that takes the rest.
TEST(NotifierExtractCommand, ReadsValuesOfSeveralWordsAndWholeTexts) {
  // Lower corner 0 and upper corner 1, in adjacent elements, so the notifier views both through
  // `corners.data()`.
  std::vector<DVec<3>> corners{DVec<3>(0.0), DVec<3>(1.0)};
  Notifier<DVec<3>> area("WorkArea", corners.data(), 2, {"lower", "upper"});
  StreamCapture err(std::cerr);
  // Each `DVec<3>` takes three words, so the count 2 is followed by six numbers.
  NotifierExtractCommand<DVec<3>>(area).execute(" 2 -1 -2 -3 4 5 6");
  EXPECT_EQ(corners, (std::vector<DVec<3>>{{-1.0, -2.0, -3.0}, {4.0, 5.0, 6.0}}));
  // The bad word is inside the second corner, yet the first corner, which was readable, is not set
  // either. The line is taken all or nothing.
  NotifierExtractCommand<DVec<3>>(area).execute(" 2 0 0 0 1 x 1");
  EXPECT_EQ(corners, (std::vector<DVec<3>>{{-1.0, -2.0, -3.0}, {4.0, 5.0, 6.0}}));
  EXPECT_EQ(err.take(), "WARNING: WorkArea: cannot read \"2 0 0 0 1 x 1\": value 2 cannot be read\n");

  std::string info = "old";
  Notifier<std::string> text("Info", &info);
  // A string value takes the whole argument text, with its blanks kept and no count read.
  NotifierExtractCommand<std::string>(text).execute("  two blanks kept ");
  EXPECT_EQ(info, "  two blanks kept ");
  EXPECT_EQ(err.text(), "");
}

// Records the calls it receives in order, with the bound point at make().
class Spy : public Result {
 public:
  // With a watched point, `make()` records the point's value at that moment. This shows the
  // command set the point before making the result.
  explicit Spy(DVec<2> const* watched = nullptr) : watched_(watched) {}

  void make() override {
    calls.push_back(watched_ ? "make at " + text(*watched_) : "make");
    // The call is recorded before the throw, so the test can see that `make` was reached.
    if (throwOnMake) throw std::runtime_error("make failed");
  }
  void store(bool flag) override {
    calls.push_back(flag ? "store(true)" : "store(false)");
    // Writes a marker to the error stream, so the trace tests can see where `store` runs among the
    // command's trace lines.
    std::cerr << "[store]\n";
  }
  // `geomObj` is const, which is why `calls` is mutable.
  grafon::GeomObj geomObj(grafon::Space const& space) const override {
    calls.push_back("draw in " + space.name());
    return grafon::GeomObj();
  }

  mutable std::vector<std::string> calls;
  bool throwOnMake = false;

 private:
  static std::string text(DVec<2> const& p) {
    std::ostringstream os;
    os << p;
    return os.str();
  }
  DVec<2> const* watched_;
};

TEST(AtTypeCommand, ReadsThePointThenMakesDrawsAndStoresOnce) {
  struct Case {
    char const* args;
    DVec<2> expected;
  };
  // A blank text keeps the point (1, 2) but still makes, draws and stores once.
  const std::vector<Case> cases{
      {" 0.3 0.4", {0.3, 0.4}},
      {"", {1.0, 2.0}},
      {"  ", {1.0, 2.0}},
  };
  grafon::SourceScene scene(grafon::Space("Quad state space: (u, v)-space", 2));
  for (Case const& test : cases) {
    SCOPED_TRACE(std::string("args '") + test.args + "'");
    DVec<2> point(1.0, 2.0);
    Spy result(&point);
    AtTypeCommand<DVec<2>> command(scene, point, result);
    command.execute(test.args);
    EXPECT_EQ(point, test.expected);
    std::ostringstream at;
    at << test.expected;
    // The order is make, then one draw per scene, then `store(true)`.
    EXPECT_EQ(result.calls, (std::vector<std::string>{"make at " + at.str(), "draw in Quad state space: (u, v)-space",
                                                      "store(true)"}));
  }
}

// A text that is not one whole point refuses the line: the point keeps its
// value and nothing is made, drawn or stored.
TEST(AtTypeCommand, RefusesALineThatIsNotOnePoint) {
  // In " 0.5 -inf " the trailing blank is stripped from the shown text.
  const std::pair<char const*, char const*> cases[] = {
      {" 0.5", "WARNING: cannot read \"0.5\": 2 numbers are needed\n"},
      {" abc", "WARNING: cannot read \"abc\": 2 numbers are needed\n"},
      {" 0.5 abc", "WARNING: cannot read \"0.5 abc\": 2 numbers are needed\n"},
      {" 0.5 0.6 0.7", "WARNING: cannot read \"0.5 0.6 0.7\": text after the values\n"},
      {" nan 0.6", "WARNING: cannot read \"nan 0.6\": value 1 is not finite\n"},
      {" 0.5 -inf ", "WARNING: cannot read \"0.5 -inf\": value 2 is not finite\n"},
      {" -1e400 0.6", "WARNING: cannot read \"-1e400 0.6\": value 1 is out of range\n"},
      {" 0.5 2e308", "WARNING: cannot read \"0.5 2e308\": value 2 is out of range\n"},
      // The largest double itself is a number: what fails is the word after it.
      {" 1.7976931348623157e308 x", "WARNING: cannot read \"1.7976931348623157e308 x\": 2 numbers are needed\n"},
  };
  grafon::SourceScene scene(grafon::Space("Quad state space: (u, v)-space", 2));
  for (auto const& [args, warning] : cases) {
    SCOPED_TRACE(std::string("args '") + args + "'");
    DVec<2> point(1.0, 2.0);
    Spy result(&point);
    AtTypeCommand<DVec<2>> command(scene, point, result);
    StreamCapture err(std::cerr);
    command.execute(args);
    EXPECT_EQ(err.take(), warning);
    EXPECT_EQ(point, DVec<2>(1.0, 2.0));
    // A refused line reaches none of make, draw or store.
    EXPECT_TRUE(result.calls.empty());
  }
}

// Built with one scene, the command holds a list of its own with that scene. Built with a list, it
// keeps the caller's list itself (the same address) and draws into each scene in list order before
// one store.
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

// An exception from `make` leaves `execute`, so draw and store are never reached. The same command
// can run again afterwards.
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

// " 0 -1 -2" sets only the lower corner, so the upper keeps 9 9 9. A blank line sets neither, yet
// still makes, draws and stores.
TEST(AtTypesCommand, ReadsBothCornersFromOneLineAndRecomputesOnce) {
  struct Case {
    char const* args;
    DVec<3> lower;
    DVec<3> upper;
  };
  const std::vector<Case> cases{
      {" 0 -1 -2 3 1 2", {0.0, -1.0, -2.0}, {3.0, 1.0, 2.0}},
      {" 0 -1 -2", {0.0, -1.0, -2.0}, {9.0, 9.0, 9.0}},
      {"", {-9.0, -9.0, -9.0}, {9.0, 9.0, 9.0}},
  };
  // A line that cannot be read changes neither corner and makes nothing.
  const std::pair<char const*, char const*> refused[] = {
      {" 0 -1", "WARNING: cannot read \"0 -1\": 3 numbers are needed\n"},
      {" 0 -1 -2 3 1", "WARNING: cannot read \"0 -1 -2 3 1\": 3 numbers are needed\n"},
      {" 0 -1 -2 3 1 2 4", "WARNING: cannot read \"0 -1 -2 3 1 2 4\": text after the values\n"},
      {" 0 -1 -2 3 nan 2", "WARNING: cannot read \"0 -1 -2 3 nan 2\": value 2 is not finite\n"},
      {" 0 -1 -2 3 1 1e999", "WARNING: cannot read \"0 -1 -2 3 1 1e999\": value 3 is out of range\n"},
  };
  grafon::SourceScene scene(grafon::Space("TORS Quad wave manifold: (φ, t, Y)-space", 3));
  for (Case const& test : cases) {
    SCOPED_TRACE(std::string("args '") + test.args + "'");
    // Fresh corners, spy and command for each case, so calls and values do not carry over.
    DVec<3> lower(-9.0), upper(9.0);
    Spy result;
    AtTypesCommand<DVec<3>, DVec<3>> command(scene, result, lower, upper);
    ASSERT_EQ(command.scenes().size(), 1u);
    EXPECT_EQ(&command.scenes()[0], &scene);
    command.execute(test.args);
    EXPECT_EQ(lower, test.lower);
    EXPECT_EQ(upper, test.upper);
    EXPECT_EQ(result.calls,
              (std::vector<std::string>{"make", "draw in TORS Quad wave manifold: (φ, t, Y)-space", "store(true)"}));
  }
  // A check on the first corner sees the pair that would be set and may
  // refuse it: nothing is set or made then.
  for (auto const& [args, refusedPair] :
       {std::pair<char const*, bool>{" 0 0 0 1 1 1", false}, std::pair<char const*, bool>{" 0 0 0 0 1 1", true},
        std::pair<char const*, bool>{" 0 0 9", true}}) {
    SCOPED_TRACE(std::string("args '") + args + "'");
    DVec<3> lower(-9.0), upper(9.0);
    Spy result;
    AtTypesCommand<DVec<3>, DVec<3>> command(scene, result, lower, upper);
    // Registered at `&lower`, so it sees the two corners as they would be set: index 0 the lower,
    // index 1 the upper. For " 0 0 9" the pair is (0, 0, 9) and (9, 9, 9). The third 9 is not
    // above 9, so the pair is refused.
    SettingCheck<DVec<3>> check(&lower, [](std::span<DVec<3> const> corners) {
      for (std::size_t i = 0; i < 3; ++i)
        if (!(corners[1].data_[i] > corners[0].data_[i])) return std::string("no volume");
      return std::string();
    });
    StreamCapture err(std::cerr);
    command.execute(args);
    if (refusedPair) {
      // `args + 1` drops the leading blank, which the shown text strips.
      EXPECT_EQ(err.take(), "WARNING: cannot set \"" + std::string(args + 1) + "\": no volume\n");
      EXPECT_EQ(lower, DVec<3>(-9.0));
      EXPECT_EQ(upper, DVec<3>(9.0));
      EXPECT_TRUE(result.calls.empty());
    } else {
      // On acceptance the only thing written to the error stream is the spy's store marker.
      EXPECT_EQ(err.take(), "[store]\n");  // the spy's store, nothing else
      EXPECT_EQ(upper, DVec<3>(1.0));
      EXPECT_EQ(result.calls.size(), 3u);
    }
  }
  for (auto const& [args, warning] : refused) {
    SCOPED_TRACE(std::string("args '") + args + "'");
    DVec<3> lower(-9.0), upper(9.0);
    Spy result;
    AtTypesCommand<DVec<3>, DVec<3>> command(scene, result, lower, upper);
    StreamCapture err(std::cerr);
    command.execute(args);
    EXPECT_EQ(err.take(), warning);
    EXPECT_EQ(lower, DVec<3>(-9.0));
    EXPECT_EQ(upper, DVec<3>(9.0));
    EXPECT_TRUE(result.calls.empty());
  }
}

class CommandTrace : public ::testing::Test {
 protected:
  // The "Command" debug name is on only within each test of this fixture, so the other tests see
  // the commands silent.
  void SetUp() override { Debug::add("Command", ""); }
  void TearDown() override { Debug::remove("Command"); }
};

TEST_F(CommandTrace, ConstructorAndExecuteBlocks) {
  grafon::SourceScene scene(grafon::Space("Quad state space: (u, v)-space", 2));
  DVec<2> point(0.25, -1.5);
  Spy result;

  StreamCapture err(std::cerr);
  AtTypeCommand<DVec<2>> command(scene, point, result);
  // The constructor writes one block, with the value type and the value at construction.
  EXPECT_EQ(err.take(),
            "Entering ChoiceCommand constructor\n"
            "T = N6VecMat11FixedVectorIdLm2EEE\n"
            "val_ = 0.25 -1.5\n"
            "Leaving ChoiceCommand constructor\n");

  command.execute(" 0.3 0.4");
  // The spy's store marker falls inside the execute block, so `store` runs before execute is left.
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
  // The corner command builds two sub-commands, and each traces its construction with its corner's
  // starting value: 0 0 0, then 1 1 1.
  EXPECT_EQ(err.take(), block3 + "0 0 0\nLeaving ChoiceCommand constructor\n" + block3 +
                            "1 1 1\nLeaving ChoiceCommand constructor\n");
  command.execute(" 0 -1 -2 3 1 2");
  // Its own execute writes no trace block, only the spy's store marker.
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
  // Two store markers for three commands: the plain `ChoiceCommand` sets the point but makes and
  // stores nothing. No command echoes anything to standard output.
  EXPECT_EQ(err.text(), "[store]\n[store]\n");
}

}  // namespace
