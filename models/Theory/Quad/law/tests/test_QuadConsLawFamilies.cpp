// The Duke and Unbounded families of the Quad law: the maps, the exact
// membership tests, the notification sequences that keep the ten flux
// coefficients and the two triples consistent, the parameter warning and
// copy semantics.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "law/QuadConsLaw.h"
#include "notifier/NotifierInserterControl.h"
#include "tests/QuadConsLawTestSupport.h"

namespace {

using quadtest::Flux10;
using quadtest::Hooked;
using Values = std::vector<double>;

// Used only as an expected value. Since NaN never compares equal, matches against it go through
// std::isnan, in expectHooked and allNaN.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Indices 0..9 are the flux and 10..13 the viscosity matrix row by row. The values are copied out,
// so later changes to the law leave the result as it was.
Values fluxOf(QuadConsLaw const& law) { return Values(law.params().begin(), law.params().begin() + 10); }
Values viscOf(QuadConsLaw const& law) { return Values(law.params().begin() + 10, law.params().end()); }
// A triple that is unset, rejected or outside its family reads back as three NaNs.
Values tripleOf(Notifier<double> const& n) { return Values(n.values().begin(), n.values().end()); }
Values toValues(Flux10 const& f) { return Values(f.begin(), f.end()); }

// An empty vector counts as all NaN, because all_of is true on an empty range.
bool allNaN(Values const& v) {
  return std::all_of(v.begin(), v.end(), [](double x) { return std::isnan(x); });
}

// Writes straight into the law's array with no notification, so the published triples stay stale
// until update() or a notifier fires. isDuke and isUnbounded see the change at once, which the
// family tests rely on.
void setFlux(QuadConsLaw& law, Flux10 const& f) { std::copy(f.begin(), f.end(), law.params().begin()); }

// The text after the colon of a command line is read into the notifier with
// its own reader (which takes what it can), and the notifier is notified.
void command(Notifier<double>& notifier, std::string const& args) {
  // The first number is the count. Entries the line does not reach keep their previous values: " 1
  // 5" on the Duke triple (-1, 0.001, 0.25) gives (5, 0.001, 0.25), but on a NaN triple gives (5,
  // nan, nan).
  std::istringstream is(args);
  notifier.extract(is);
  // Notifying after the extract is what runs the law's reaction on the new values.
  notifier.notify();
}

// Compares a hook record with a name and values ([size, [values]]); NaN
// matches NaN.
void expectHooked(Hooked const& h, std::string const& name, Values const& values) {
  EXPECT_EQ(h.name, name);
  ASSERT_TRUE(h.value.is_array()) << h.value.dump();
  ASSERT_EQ(h.value.size(), 2u);
  // The first element is the count the notifier reported, and it must equal the number of expected
  // values.
  EXPECT_EQ(h.value[0].get<std::uint64_t>(), values.size());
  ASSERT_EQ(h.value[1].size(), values.size()) << h.name;
  for (std::size_t i = 0; i < values.size(); ++i) {
    double const got = h.value[1][i].get<double>();
    // Values are compared exactly, with no tolerance; only NaN is handled apart.
    if (std::isnan(values[i]))
      EXPECT_TRUE(std::isnan(got)) << h.name << " value " << i;
    else
      EXPECT_EQ(got, values[i]) << h.name << " value " << i;
  }
}

void expectSequence(std::vector<Hooked> const& got, std::vector<std::pair<std::string, Values>> const& expected) {
  // On a length mismatch, the message lists every recorded name in order, so a missing or extra
  // notification shows at once.
  ASSERT_EQ(got.size(), expected.size()) << [&] {
    std::string names;
    for (Hooked const& h : got) names += "'" + h.name + "' ";
    return names;
  }();
  for (std::size_t i = 0; i < got.size(); ++i) expectHooked(got[i], expected[i].first, expected[i].second);
}

// The value an unset or rejected triple is published with.
Values const nan3 = {nan, nan, nan};

// ---------------------------------------------------------------------------
// Family maps and membership.

struct Triple {
  double a, b, c;
};

// The first triple is the law's construction default. The set also covers zeros, a repeating
// third, and tiny and huge magnitudes, so membership must be tested exactly for awkward doubles.
std::vector<Triple> const triples = {
    {-1, 0.001, 0.25}, {3, -1, 0.001}, {0, 0, 0},       {2, 1.0 / 3.0, -0.7},
    {1, 0.1, 0.2},     {-4, -0.5, 5},  {1e6, 1e-7, -3}, {0.5, 7.25, 0},
};

// Even (0, 0, 0) must map to two different fluxes for both expectations to hold.
TEST(QuadFamilies, EachMapGivesItsFamilyAndNotTheOther) {
  QuadConsLaw law;
  for (Triple const& t : triples) {
    setFlux(law, quadtest::dukeFlux(t.a, t.b, t.c));
    EXPECT_TRUE(law.isDuke()) << t.a << " " << t.b << " " << t.c;
    EXPECT_FALSE(law.isUnbounded()) << t.a << " " << t.b << " " << t.c;
    setFlux(law, quadtest::unboundedFlux(t.a, t.b, t.c));
    EXPECT_TRUE(law.isUnbounded()) << t.a << " " << t.b << " " << t.c;
    EXPECT_FALSE(law.isDuke()) << t.a << " " << t.b << " " << t.c;
  }
}

// One ulp in any coupled coefficient leaves the family; a1 and e1 are free
// (e1 only together with d2).
TEST(QuadFamilies, OneUlpOffACoupledCoefficientLeavesTheFamily) {
  QuadConsLaw law;
  struct Family {
    char const* name;
    Flux10 (*map)(double, double, double);
    bool (QuadConsLaw::*test)() const;
  };
  Family const families[] = {{"Duke", quadtest::dukeFlux, &QuadConsLaw::isDuke},
                             {"Unbounded", quadtest::unboundedFlux, &QuadConsLaw::isUnbounded}};
  for (Family const& family : families) {
    for (Triple const& t : triples) {
      Flux10 const base = family.map(t.a, t.b, t.c);
      for (std::size_t k = 0; k < 10; ++k) {
        for (double direction : {-1.0, 1.0}) {
          Flux10 f = base;
          // One representable step up or down. For a zero coefficient, this gives the smallest
          // subnormal of either sign.
          f[k] = std::nextafter(f[k], direction * std::numeric_limits<double>::infinity());
          setFlux(law, f);
          // Only a1 is tied to nothing else in either map. Every other coefficient is fixed, or
          // equal to another one, or, as e1 is to d2, tied in sign.
          bool const free = k == 0;  // a1
          EXPECT_EQ((law.*family.test)(), free)
              << family.name << " coefficient " << k << " triple " << t.a << " " << t.b << " " << t.c;
        }
      }
      // e1 and d2 together stay in the family.
      Flux10 f = base;
      f[4] = 0.625;
      // Comparing the map pointers picks the coupling: d2 = -e1 for Duke and d2 = e1 for
      // Unbounded. The pair then reads as a triple with c = 0.625.
      f[8] = family.map == quadtest::dukeFlux ? -0.625 : 0.625;
      setFlux(law, f);
      EXPECT_TRUE((law.*family.test)()) << family.name;
    }
  }
}

TEST(QuadFamilies, NaNCoefficientsAreInNoFamily) {
  QuadConsLaw law;
  for (std::size_t k = 0; k < 10; ++k) {
    // Each of the ten positions in turn, for one flux of each family.
    for (Flux10 f : {quadtest::dukeFlux(1, 0.5, 0.25), quadtest::unboundedFlux(1, 0.5, 0.25)}) {
      f[k] = nan;
      setFlux(law, f);
      EXPECT_FALSE(law.isDuke()) << "NaN at " << k;
      EXPECT_FALSE(law.isUnbounded()) << "NaN at " << k;
    }
  }
}

// ---------------------------------------------------------------------------
// Notification sequences.

class QuadNotifications : public ::testing::Test {
 protected:
  // SetUp records the inserter stack depth, and TearDown checks that echo is enabled again and the
  // stack is back to that depth. A silenced re-publication that leaked its state would otherwise
  // break the echo checks of later tests.
  void SetUp() override { depth_ = NotifierInserterControl::stack().size(); }
  void TearDown() override {
    EXPECT_TRUE(NotifierInserterControl::enabled());
    EXPECT_EQ(NotifierInserterControl::stack().size(), depth_);
  }
  std::size_t depth_ = 0;
};

TEST_F(QuadNotifications, ConstructionSetsTheDefaultsAndPublishesOnlyTheNaNTriple) {
  // The recorder is made before the law so that construction's hook calls are captured. Later
  // tests make it after the law to skip them.
  quadtest::JsonRecorder json;
  quadtest::StreamCapture out(std::cout);
  quadtest::StreamCapture err(std::cerr);
  QuadConsLaw law;
  EXPECT_EQ(out.text(), "");
  EXPECT_EQ(err.text(), "");
  // The Duke triple is set at construction without any hook record; only the unset Unbounded
  // triple is published.
  expectSequence(json.take(), {{"Unbounded Flux Params", nan3}});

  EXPECT_EQ(fluxOf(law), toValues(quadtest::dukeFlux(-1, 0.001, 0.25)));
  EXPECT_EQ(viscOf(law), (Values{1, 0, 0, 1}));
  EXPECT_EQ(tripleOf(law.dukeParamsNotifier()), (Values{-1, 0.001, 0.25}));
  EXPECT_TRUE(allNaN(tripleOf(law.unboundedParamsNotifier())));
  EXPECT_TRUE(law.isDuke());
  EXPECT_FALSE(law.isUnbounded());
  // The subscriber id is the law's name.
  EXPECT_EQ(law.subscriberId(), "Quad");
  EXPECT_EQ(law.dukeParamsNotifier().name(), "Duke Flux Params");
  EXPECT_EQ(law.dukeParamsNotifier().elementNames(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(law.unboundedParamsNotifier().name(), "Unbounded Flux Params");
  EXPECT_EQ(law.unboundedParamsNotifier().elementNames(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(QuadNotifications, DukeTripleSetsTheFlux) {
  QuadConsLaw law;
  quadtest::JsonRecorder json;
  quadtest::StreamCapture out(std::cout);
  command(law.dukeParamsNotifier(), " 3 3 -1 0.001");
  // Only two echo lines appear. The NaN Unbounded re-publication reaches the hook but not the
  // output stream.
  EXPECT_EQ(out.take(), "Duke Flux Params: 3 3 -1 0.001\nFlux Params: 10 3 -1 1 0 0.001 -1 1 0 -0.001 0\n");
  // Duke(3, -1, 0.001) through (a, b, 1, 0, c, b, 1, 0, -c, 0) gives this flux, with d2 = -c =
  // -0.001.
  Values const flux = {3, -1, 1, 0, 0.001, -1, 1, 0, -0.001, 0};
  expectSequence(json.take(),
                 {{"Duke Flux Params", {3, -1, 0.001}}, {"Flux Params", flux}, {"Unbounded Flux Params", nan3}});
  EXPECT_EQ(fluxOf(law), flux);
  EXPECT_TRUE(allNaN(tripleOf(law.unboundedParamsNotifier())));

  // Then the Unbounded family: the Duke triple turns NaN, published without
  // an echo line.
  command(law.unboundedParamsNotifier(), " 3 3 -0.5 0.05");
  EXPECT_EQ(out.take(),
            "Unbounded Flux Params: 3 3 -0.5 0.05\nFlux Params: 10 3 -0.5 1 0 0.05 0.5 -1 -0.75 0.05 0\n");
  // Unbounded(3, -0.5, 0.05) gives a2 = 0.5, b2 = -1, c2 = -0.75 and d2 = 0.05.
  Values const unbounded = {3, -0.5, 1, 0, 0.05, 0.5, -1, -0.75, 0.05, 0};
  expectSequence(
      json.take(),
      {{"Unbounded Flux Params", {3, -0.5, 0.05}}, {"Flux Params", unbounded}, {"Duke Flux Params", nan3}});
  EXPECT_EQ(fluxOf(law), unbounded);
  EXPECT_TRUE(allNaN(tripleOf(law.dukeParamsNotifier())));
  EXPECT_TRUE(law.isUnbounded());
}

TEST_F(QuadNotifications, GeneralFluxInTheDukeFamilyPublishesItsTriple) {
  QuadConsLaw law;
  quadtest::JsonRecorder json;
  quadtest::StreamCapture out(std::cout);
  quadtest::StreamCapture err(std::cerr);
  // A general entry that happens to be Duke(-1, 0, 0.2). The law recognizes it and publishes the
  // triple with an echo line, after the flux line.
  command(law.fluxParamsNotifier(), " 10 -1 0 1 0 .2 0 1 0 -.2 0");
  EXPECT_EQ(out.take(), "Flux Params: 10 -1 0 1 0 0.2 0 1 0 -0.2 0\nDuke Flux Params: 3 -1 0 0.2\n");
  Values const flux = {-1, 0, 1, 0, 0.2, 0, 1, 0, -0.2, 0};
  expectSequence(json.take(),
                 {{"Flux Params", flux}, {"Duke Flux Params", {-1, 0, 0.2}}, {"Unbounded Flux Params", nan3}});
  EXPECT_EQ(tripleOf(law.dukeParamsNotifier()), (Values{-1, 0, 0.2}));

  // b1 = 0 and, in a Duke flux, a2 = b = 0, which triggers the warning.
  law.check_params();
  EXPECT_EQ(err.take(),
            "WARNING: QuadConsLaw::check_params(): The chosen model has b1 == a2 == 0.\n"
            "This symmetry may cause numerical problems,\n"
            "such as polylines with repeated points.  Please\n"
            "consider changing the model parameters to break\n"
            "the symmetry, even slightly.\n");

  // c2 = 0.5 leaves both families.
  command(law.fluxParamsNotifier(), " 10 -1 0 1 0 .2 0 1 0.5 -.2 0");
  EXPECT_EQ(out.take(), "Flux Params: 10 -1 0 1 0 0.2 0 1 0.5 -0.2 0\n");
  expectSequence(json.take(), {{"Flux Params", {-1, 0, 1, 0, 0.2, 0, 1, 0.5, -0.2, 0}},
                               {"Duke Flux Params", nan3},
                               {"Unbounded Flux Params", nan3}});
  EXPECT_TRUE(allNaN(tripleOf(law.dukeParamsNotifier())));
  EXPECT_TRUE(allNaN(tripleOf(law.unboundedParamsNotifier())));
  law.check_params();
  EXPECT_EQ(err.take(), "");
}

TEST_F(QuadNotifications, ViscosityChangeRepublishesTheFamilyTriple) {
  QuadConsLaw law;
  quadtest::JsonRecorder json;
  quadtest::StreamCapture out(std::cout);

  // The flux is unchanged, so the Duke triple is re-published with its old values and echoed. The
  // Unbounded one goes out as NaN without echo.
  command(law.viscParamsNotifier(), " 4 2 0 0 1");
  EXPECT_EQ(out.take(), "Viscosity Params: 4 2 0 0 1\nDuke Flux Params: 3 -1 0.001 0.25\n");
  expectSequence(
      json.take(),
      {{"Viscosity Params", {2, 0, 0, 1}}, {"Duke Flux Params", {-1, 0.001, 0.25}}, {"Unbounded Flux Params", nan3}});

  // setFlux does not notify. The viscosity notification is what classifies the new flux and
  // publishes its Unbounded triple.
  setFlux(law, quadtest::unboundedFlux(1, 0.5, -0.25));
  command(law.viscParamsNotifier(), " 4 1 0 0 3");
  EXPECT_EQ(out.take(), "Viscosity Params: 4 1 0 0 3\nUnbounded Flux Params: 3 1 0.5 -0.25\n");
  expectSequence(
      json.take(),
      {{"Viscosity Params", {1, 0, 0, 3}}, {"Unbounded Flux Params", {1, 0.5, -0.25}}, {"Duke Flux Params", nan3}});

  Flux10 general = quadtest::unboundedFlux(1, 0.5, -0.25);
  // A nonzero e2 takes the flux out of both families, so only the viscosity line is echoed.
  general[9] = 0.125;
  setFlux(law, general);
  command(law.viscParamsNotifier(), " 4 1 0 0 1");
  EXPECT_EQ(out.take(), "Viscosity Params: 4 1 0 0 1\n");
  expectSequence(json.take(),
                 {{"Viscosity Params", {1, 0, 0, 1}}, {"Duke Flux Params", nan3}, {"Unbounded Flux Params", nan3}});
  EXPECT_EQ(viscOf(law), (Values{1, 0, 0, 1}));
}

TEST_F(QuadNotifications, PartialEntryInTheFamilyKeepsTheOtherValues) {
  QuadConsLaw law;
  quadtest::JsonRecorder json;
  quadtest::StreamCapture out(std::cout);
  command(law.dukeParamsNotifier(), " 1 5");
  // Count 1 reads only a = 5; b and c keep their values, and the flux is rebuilt from all three.
  EXPECT_EQ(out.take(), "Duke Flux Params: 3 5 0.001 0.25\nFlux Params: 10 5 0.001 1 0 0.25 0.001 1 0 -0.25 0\n");
  EXPECT_EQ(fluxOf(law), toValues(quadtest::dukeFlux(5, 0.001, 0.25)));
}

// A triple with a value that is not finite never reaches the flux: a
// warning, the ten coefficients as they were, no "Flux Params" notification,
// and the triple back to NaN (outside the family) or to (a1, b1, e1).
TEST_F(QuadNotifications, NonFiniteTripleIsNotWrittenIntoTheFlux) {
  QuadConsLaw law;
  Flux10 general = quadtest::dukeFlux(-1, 0.001, 0.25);
  // c2 = 0.5 makes the flux general. update() then sets both triples to NaN before the recorders
  // are attached.
  general[7] = 0.5;
  setFlux(law, general);
  law.update();

  quadtest::JsonRecorder json;
  quadtest::StreamCapture out(std::cout);
  quadtest::StreamCapture err(std::cerr);
  std::string const warning = "WARNING: QuadConsLaw::receive(): ";

  struct Case {
    char const* what;
    bool duke;         // which notifier
    std::string args;  // the entry
    std::string echo;  // the echo line of the entry
    Values echoed;     // the triple handed to the hook with it
  };
  // Every case leaves a NaN or unread entry in the triple, so each must be refused, with one
  // warning line.
  std::vector<Case> const cases = {
      {"partial Duke entry", true, " 1 5", "Duke Flux Params: 3 5 nan nan\n", {5, nan, nan}},
      {"partial Unbounded entry", false, " 2 5 6", "Unbounded Flux Params: 3 5 6 nan\n", {5, 6, nan}},
      // A number that cannot be read becomes 0 and stops the reading.
      {"malformed Duke entry", true, " 3 1 x 2", "Duke Flux Params: 3 1 0 nan\n", {1, 0, nan}},
  };
  for (Case const& c : cases) {
    Notifier<double>& n = c.duke ? law.dukeParamsNotifier() : law.unboundedParamsNotifier();
    command(n, c.args);
    EXPECT_EQ(out.take(), c.echo) << c.what;
    std::string const e = err.take();
    EXPECT_EQ(e.substr(0, warning.size()), warning) << c.what << ": " << e;
    // Exactly one line, so the warning is a single message.
    EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << e;
    EXPECT_EQ(fluxOf(law), toValues(general)) << c.what;
    EXPECT_TRUE(allNaN(tripleOf(law.dukeParamsNotifier()))) << c.what;
    EXPECT_TRUE(allNaN(tripleOf(law.unboundedParamsNotifier()))) << c.what;
    std::string const first = c.duke ? "Duke Flux Params" : "Unbounded Flux Params";
    // The entered triple, then both triples re-published as NaN. No "Flux Params" record means the
    // flux was never written.
    expectSequence(json.take(), {{first, c.echoed}, {"Duke Flux Params", nan3}, {"Unbounded Flux Params", nan3}});
  }
}

TEST_F(QuadNotifications, NonFiniteTripleInsideTheFamilyIsRestored) {
  QuadConsLaw law;  // Duke(-1, 0.001, 0.25)
  quadtest::JsonRecorder json;
  quadtest::StreamCapture out(std::cout);
  quadtest::StreamCapture err(std::cerr);
  for (double bad : {nan, std::numeric_limits<double>::infinity()}) {
    // Writing into values() and notifying skips the text reader, so NaN and infinity reach the law
    // as such.
    law.dukeParamsNotifier().values()[1] = bad;
    law.dukeParamsNotifier().notify();
    std::ostringstream echo;
    echo << "Duke Flux Params: 3 -1 " << bad << " 0.25\n";
    EXPECT_EQ(out.take(), echo.str());
    EXPECT_EQ(err.take().rfind("WARNING: QuadConsLaw::receive(): ", 0), 0u);
    EXPECT_EQ(fluxOf(law), toValues(quadtest::dukeFlux(-1, 0.001, 0.25)));
    EXPECT_EQ(tripleOf(law.dukeParamsNotifier()), (Values{-1, 0.001, 0.25}));
    // The hook sees the bad entry, then the restored triple (-1, 0.001, 0.25). The NaN Unbounded
    // re-publication follows, and neither of the last two is echoed.
    expectSequence(json.take(), {{"Duke Flux Params", {-1, bad, 0.25}},
                                 {"Duke Flux Params", {-1, 0.001, 0.25}},
                                 {"Unbounded Flux Params", nan3}});
  }
  // An Unbounded entry into a Duke flux: rejected, the triple NaN again.
  command(law.unboundedParamsNotifier(), " 1 7");
  EXPECT_EQ(out.take(), "Unbounded Flux Params: 3 7 nan nan\n");
  EXPECT_EQ(err.take().rfind("WARNING: QuadConsLaw::receive(): ", 0), 0u);
  EXPECT_EQ(fluxOf(law), toValues(quadtest::dukeFlux(-1, 0.001, 0.25)));
  // Only two records: the rejected Unbounded entry and its reset to NaN. The Duke triple is not
  // re-published here.
  expectSequence(json.take(), {{"Unbounded Flux Params", {7, nan, nan}}, {"Unbounded Flux Params", nan3}});
}

// A finite triple whose flux would not be finite is refused like a
// non-finite triple: Unbounded c2 = 1.5 b overflows once |b| exceeds
// DBL_MAX / 1.5 = 1.19843...e308.  So is one whose flux is finite but whose
// values could overflow on states of magnitude up to 10: for Unbounded
// (0, b, 0) the largest Jacobian entry there is bounded by 10 (1 + 1.5 |b|)
// (the one of c2 v + b2 u) and the discriminant of the speeds by 8 times its
// square, which overflows once |b| exceeds about sqrt(DBL_MAX / 8) / 15 =
// 3.16...e152.
TEST_F(QuadNotifications, TripleWhoseFluxWouldNotBeFiniteIsNotWrittenIntoTheFlux) {
  struct Case {
    double b;
    char const* warning;  // empty: accepted
  };
  // 3.1e152 and 3.2e152 bracket the 3.16e152 limit. 1.198e308 keeps c2 finite but overflows the
  // |F1| bound, and 1.199e308 makes c2 itself infinite.
  std::vector<Case> const cases = {
      {3.1e152, ""},
      {-3.1e152, ""},
      {3.2e152, "(0 3.2e+152 0): a bound of the Jacobian's discriminant overflows on states of magnitude 10"},
      {1.198e308, "(0 1.198e+308 0): a bound of |F1| overflows on states of magnitude 10"},
      {1.199e308, "(0 1.199e+308 0) gives c2 = inf, which is not finite"},
      {-1.5e308, "(0 -1.5e+308 0) gives c2 = -inf, which is not finite"},
  };
  for (Case const& c : cases) {
    QuadConsLaw law;  // Duke(-1, 0.001, 0.25)
    quadtest::JsonRecorder json;
    quadtest::StreamCapture out(std::cout);
    quadtest::StreamCapture err(std::cerr);
    // Setting the values directly passes the exact double b to the law, with no text parsing in
    // between.
    law.unboundedParamsNotifier().values()[0] = 0;
    law.unboundedParamsNotifier().values()[1] = c.b;
    law.unboundedParamsNotifier().values()[2] = 0;
    law.unboundedParamsNotifier().notify();
    // An empty warning marks an accepted triple.
    if (*c.warning == '\0') {
      EXPECT_EQ(err.text(), "") << c.b;
      EXPECT_EQ(fluxOf(law), toValues(quadtest::unboundedFlux(0, c.b, 0))) << c.b;
      EXPECT_TRUE(law.isUnbounded()) << c.b;
      continue;
    }
    // The message carries the family name, the triple, the reason, and the note that the flux is
    // left unchanged.
    EXPECT_EQ(err.text(), std::string("WARNING: QuadConsLaw::receive(): Unbounded Flux Params ") + c.warning +
                              "; the flux parameters are left unchanged\n");
    EXPECT_EQ(fluxOf(law), toValues(quadtest::dukeFlux(-1, 0.001, 0.25))) << c.b;
    EXPECT_TRUE(allNaN(tripleOf(law.unboundedParamsNotifier()))) << c.b;
    // The flux stays Duke, so only the entered triple and its NaN reset are recorded.
    expectSequence(json.take(), {{"Unbounded Flux Params", {0, c.b, 0}}, {"Unbounded Flux Params", nan3}});
  }

  // Inside the family the triple is put back to the flux's.
  QuadConsLaw law;
  setFlux(law, quadtest::unboundedFlux(1, 0.5, -0.25));
  // update() publishes (1, 0.5, -0.25) as the Unbounded triple, so the rejection can restore it.
  law.update();
  quadtest::JsonRecorder json;
  quadtest::StreamCapture out(std::cout);
  quadtest::StreamCapture err(std::cerr);
  command(law.unboundedParamsNotifier(), " 3 0 1.5e308 0");
  EXPECT_EQ(out.take(), "Unbounded Flux Params: 3 0 1.5e+308 0\n");
  EXPECT_EQ(err.take(),
            "WARNING: QuadConsLaw::receive(): Unbounded Flux Params (0 1.5e+308 0) gives c2 = inf, which is not "
            "finite; the flux parameters are left unchanged\n");
  EXPECT_EQ(fluxOf(law), toValues(quadtest::unboundedFlux(1, 0.5, -0.25)));
  // Inside the family, the rejection restores the flux's triple and then re-publishes the Duke
  // triple as NaN.
  expectSequence(json.take(), {{"Unbounded Flux Params", {0, 1.5e308, 0}},
                               {"Unbounded Flux Params", {1, 0.5, -0.25}},
                               {"Duke Flux Params", nan3}});
}

// The echo comes back on also when a subscriber throws during a silenced
// re-publication.
TEST_F(QuadNotifications, EchoIsRestoredWhenTheHookThrows) {
  QuadConsLaw law;
  // handler_ is static, so the hook affects every law. It is put back to doNothing right after the
  // throw, before anything else runs. The throw comes from the silenced NaN Unbounded publication.
  NotifierJSONHandler::handler_ = [](std::string name, nlohmann::json const&) {
    if (name == "Unbounded Flux Params") throw std::runtime_error("hook failure");
  };
  quadtest::StreamCapture out(std::cout);
  EXPECT_THROW(command(law.dukeParamsNotifier(), " 3 3 -1 0.001"), std::runtime_error);
  NotifierJSONHandler::handler_ = doNothing;
  EXPECT_TRUE(NotifierInserterControl::enabled());
  out.take();
  // The Duke triple (3, -1, 0.001) was already set before the throw, as this echo shows. The echo
  // line proves output was re-enabled.
  command(law.viscParamsNotifier(), " 4 1 0 0 1");
  EXPECT_EQ(out.take(), "Viscosity Params: 4 1 0 0 1\nDuke Flux Params: 3 3 -1 0.001\n");
}

TEST_F(QuadNotifications, ParameterWarningOnlyForSymmetricFamilies) {
  QuadConsLaw law;
  quadtest::StreamCapture err(std::cerr);
  struct Case {
    Flux10 flux;
    bool warns;
  };
  Flux10 general = quadtest::dukeFlux(2, 0, 0.5);
  // e2 = 1 makes Duke(2, 0, 0.5) general, so no warning despite b1 = a2 = 0.
  general[9] = 1;
  std::vector<Case> const cases = {
      {quadtest::dukeFlux(-1, 0.001, 0.25), false},
      {quadtest::dukeFlux(2, 0, 0.5), true},
      {quadtest::unboundedFlux(2, 0, 0.5), true},
      {quadtest::unboundedFlux(2, -1e-300, 0.5), false},
      {general, false},
  };
  for (Case const& c : cases) {
    setFlux(law, c.flux);
    law.check_params();
    std::string const e = err.take();
    EXPECT_EQ(!e.empty(), c.warns) << e;
    if (c.warns) {
      EXPECT_EQ(e.rfind("WARNING: QuadConsLaw::check_params(): The chosen model has b1 == a2 == 0.\n", 0), 0u);
    }
  }
  // check_params only reports; it leaves the parameters as the last case set them.
  EXPECT_EQ(fluxOf(law), toValues(general));
}

// ---------------------------------------------------------------------------
// Copies.

TEST(QuadCopies, CopyIsAnIndependentLawWithTheSameParameters) {
  Values const unbounded = toValues(quadtest::unboundedFlux(3, -0.5, 0.05));
  auto source = std::make_unique<QuadConsLaw>();
  setFlux(*source, quadtest::unboundedFlux(3, -0.5, 0.05));
  source->params()[10] = 2.0;
  // update() classifies the flux and fills the coefficients before the copy is taken.
  source->update();

  QuadConsLaw copy(*source);
  double const delta = copy.hoopyDoopy().coefficients().Delta;
  // The source is destroyed before any check, so the copy can only be reading its own state.
  source.reset();

  EXPECT_EQ(fluxOf(copy), unbounded);
  EXPECT_EQ(viscOf(copy), (Values{2, 0, 0, 1}));
  EXPECT_EQ(tripleOf(copy.unboundedParamsNotifier()), (Values{3, -0.5, 0.05}));
  EXPECT_TRUE(allNaN(tripleOf(copy.dukeParamsNotifier())));
  EXPECT_EQ(copy.hoopyDoopy().coefficients().Delta, delta);
  EXPECT_EQ(copy.params().data(), copy.paramsInit().data());
  // Both the params view and the flux notifier's values point into the copy's own array.
  EXPECT_EQ(copy.fluxParamsNotifier().values().data(), copy.params().data());

  // The copy's coefficients follow its own parameters: the secondary
  // bifurcation form is (a2, 2 b2 - a1, c2 - 2 b1, -c1).
  auto const& k = copy.hoopyDoopy().coefficients();
  // With (a1, b1, c1) = (3, -0.5, 1) and (a2, b2, c2) = (0.5, -1, -0.75): (0.5, 2(-1) - 3, -0.75 +
  // 1, -1) = (0.5, -5, 0.25, -1).
  EXPECT_EQ(k.secBif, (std::array<double, 4>{0.5, -5.0, 0.25, -1.0}));
}

TEST(QuadCopies, CopiesShareNothing) {
  QuadConsLaw source;
  QuadConsLaw copy(source);
  // Distinct arrays, so a command on the copy cannot reach the source.
  EXPECT_NE(copy.params().data(), source.params().data());
  quadtest::StreamCapture out(std::cout);
  command(copy.dukeParamsNotifier(), " 3 7 0.5 -2");
  EXPECT_EQ(fluxOf(copy), toValues(quadtest::dukeFlux(7, 0.5, -2)));
  EXPECT_EQ(fluxOf(source), toValues(quadtest::dukeFlux(-1, 0.001, 0.25)));
  EXPECT_EQ(tripleOf(source.dukeParamsNotifier()), (Values{-1, 0.001, 0.25}));
}

TEST(QuadCopies, AssignmentAndMoveTakeOverParametersAndFamily) {
  struct Case {
    char const* what;
    Flux10 flux;
    bool duke, unbounded;
  };
  Flux10 general = quadtest::dukeFlux(1, 2, 3);
  // d1 = 0.5 takes Duke(1, 2, 3) out of both families.
  general[3] = 0.5;
  std::vector<Case> const cases = {{"Duke", quadtest::dukeFlux(1, 2, 3), true, false},
                                   {"Unbounded", quadtest::unboundedFlux(1, 2, 3), false, true},
                                   {"general", general, false, false}};
  for (Case const& c : cases) {
    QuadConsLaw source;
    quadtest::StreamCapture out(std::cout);
    setFlux(source, c.flux);
    // Notifying both sets of parameters makes the source's triples match its flux before it is
    // copied.
    source.fluxParamsNotifier().notify();
    source.params()[13] = 4.0;
    source.viscParamsNotifier().notify();

    QuadConsLaw assigned;
    assigned = source;
    QuadConsLaw moveAssigned;
    // Assigning a temporary exercises move assignment.
    moveAssigned = QuadConsLaw(source);
    QuadConsLaw moved(std::move(source));

    // The moved-from source is expected to keep its parameters and triples as well.
    for (QuadConsLaw const* law : {&assigned, &moveAssigned, &moved, &source}) {
      EXPECT_EQ(fluxOf(*law), toValues(c.flux)) << c.what;
      EXPECT_EQ(law->params()[13], 4.0) << c.what;
      EXPECT_EQ(law->isDuke(), c.duke);
      Values const duke = tripleOf(law->dukeParamsNotifier());
      Values const unbounded = tripleOf(law->unboundedParamsNotifier());
      if (c.duke)
        EXPECT_EQ(duke, (Values{1, 2, 3})) << c.what;
      else
        EXPECT_TRUE(allNaN(duke)) << c.what;
      if (c.unbounded)
        EXPECT_EQ(unbounded, (Values{1, 2, 3})) << c.what;
      else
        EXPECT_TRUE(allNaN(unbounded)) << c.what;
    }
  }
}

TEST(QuadCopies, SelfAssignmentDoesNothing) {
  QuadConsLaw law;
  quadtest::JsonRecorder json;
  QuadConsLaw& same = law;
  // Self copy and self move assignment must publish nothing and keep the default Duke flux.
  law = same;
  law = std::move(same);
  EXPECT_TRUE(json.take().empty());
  EXPECT_EQ(fluxOf(law), toValues(quadtest::dukeFlux(-1, 0.001, 0.25)));
}

}  // namespace

namespace {

// The largest magnitude of the Jacobian's discriminant (DF00 - DF11)^2 +
// 4 DF01 DF10 and of the flux over the corners and edge midpoints of the
// square |u|, |v| <= 10, evaluated through the law's own flux.
struct Extremes {
  double flux = 0;
  double discriminant = 0;
};

// Samples the nine points {-10, 0, 10} squared, the origin included. Order 1 asks for the flux and
// its Jacobian only.
Extremes extremesOn10(QuadConsLaw const& law) {
  Extremes e;
  for (double u : {-10.0, 0.0, 10.0}) {
    for (double v : {-10.0, 0.0, 10.0}) {
      ConsLaw<2>::Vec G, F, U{u, v};
      ConsLaw<2>::Mat DG, DF;
      ConsLaw<2>::Hessians D2G, D2F;
      law.evaluate(G, DG, D2G, F, DF, D2F, U, 1);
      e.flux = std::max({e.flux, std::fabs(F[0]), std::fabs(F[1])});
      // Equal to trace squared minus four times the determinant of the 2x2 Jacobian.
      double const d = (DF(0, 0) - DF(1, 1)) * (DF(0, 0) - DF(1, 1)) + 4 * DF(0, 1) * DF(1, 0);
      e.discriminant = std::max(e.discriminant, std::fabs(d));
    }
  }
  return e;
}

}  // namespace

// The ten "Flux Params" and the four "Viscosity Params" pass the law's one
// check before a command or a panel sets them; the reason names what fails.
// A law whose flux or discriminant really overflows on the model's states
// is refused, and a law it accepts evaluates finitely there.
TEST(QuadSettingCheck, FluxAndViscosityAreCheckedBeforeTheyAreSet) {
  struct Case {
    char const* what;
    bool flux;      // the ten flux values, else the four viscosity values
    Values values;  // the candidates
    char const* refusal;
  };
  double const nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<Case> const cases = {
      {"the default flux", true, {-1, 0.001, 1, 0, 0.25, 0.001, 1, 0, -0.25, 0}, ""},
      {"a large but usable a1", true, {1e100, 0, 1, 0, 0, 0, 1, 0, 0, 0}, ""},
      {"a1 = 1e300",
       true,
       {1e300, 0, 1, 0, 0, 0, 1, 0, 0, 0},
       "a bound of the Jacobian's discriminant overflows on states of magnitude 10"},
      {"e1 = 1e308",
       true,
       {-1, 0.001, 1, 0, 1e308, 0.001, 1, 0, -0.25, 0},
       "a bound of |F1| overflows on states of magnitude 10"},
      {"c2 = 1e308",
       true,
       {-1, 0.001, 1, 0, 0.25, 0.001, 1, 1e308, -0.25, 0},
       "a bound of |F2| overflows on states of magnitude 10"},
      {"a NaN d2", true, {-1, 0.001, 1, 0, 0.25, 0.001, 1, 0, nan, 0}, "d2 = nan, which is not finite"},
      {"the identity viscosity", false, {1, 0, 0, 1}, ""},
      {"a huge viscosity", false, {1e200, 0, 0, 1e200}, "the viscosity's determinant b00 b11 - b01 b10 overflows"},
      {"a NaN b10", false, {1, 0, nan, 1}, "b10 = nan, which is not finite"},
  };
  for (Case const& c : cases) {
    QuadConsLaw law;
    Notifier<double>& n = c.flux ? law.fluxParamsNotifier() : law.viscParamsNotifier();
    // The check runs against the notifier's current values and the candidates, before anything is
    // written. An empty string means accepted.
    EXPECT_EQ(SettingCheck<double>::refusal(n.values().data(), c.values), c.refusal) << c.what;
    // Viscosity cases stop at the refusal check.
    if (!c.flux) continue;
    // Against the law evaluated with these coefficients.
    std::copy(c.values.begin(), c.values.end(), law.params().begin());
    Extremes const e = extremesOn10(law);
    bool const finite = std::isfinite(e.flux) && std::isfinite(e.discriminant);
    if (*c.refusal == '\0') {
      EXPECT_TRUE(finite) << c.what;
    } else if (std::string(c.refusal).find("overflows") != std::string::npos) {
      EXPECT_FALSE(finite) << c.what;
    }
  }
}

// The unset triple of the family not in use, re-published by a bare line,
// is no error and changes nothing; its echo is the bare line.
TEST(QuadSettingCheck, TheUnsetTripleRepublishedIsNoError) {
  QuadConsLaw law;  // Duke
  quadtest::StreamCapture out(std::cout);
  quadtest::StreamCapture err(std::cerr);
  // A notify with nothing entered echoes only the bare name, gives no warning, and leaves the flux
  // and family as they were.
  law.unboundedParamsNotifier().notify();
  EXPECT_EQ(out.take(), "Unbounded Flux Params\n");
  EXPECT_EQ(err.take(), "");
  EXPECT_EQ(fluxOf(law), toValues(quadtest::dukeFlux(-1, 0.001, 0.25)));
  EXPECT_TRUE(law.isDuke());
}
