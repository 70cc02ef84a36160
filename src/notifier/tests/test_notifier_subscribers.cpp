// The standard subscribers of a notifier (echo, JSON hand-off, info post),
// the echo control and the "Info" notifier.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include <tessik/Debug.h>
#include <tessik/Notifier.h>
#include "StreamCapture.h"
#include "enum/QuadParamsMode.h"
#include "framework/settings/CurveAttributes.h"
#include "framework/settings/Sense.h"
#include "notifier/EchoSuppressor.h"
#include "notifier/InfoMessage.h"
#include "notifier/InfoMessageNotifier.h"
#include "notifier/Notifier.h"
#include "notifier/NotifierInserter.h"
#include "notifier/NotifierInserterControl.h"
#include "notifier/NotifierJSON.h"

namespace {

using Values = std::vector<double>;

// Records one call of the JSON hook; equality and operator<< let gtest compare and print lists of
// calls.
struct Hooked {
  std::string name;
  std::string json;  // compact serialisation
  bool operator==(Hooked const &) const = default;
};

std::ostream &operator<<(std::ostream &os, Hooked const &h) { return os << "(" << h.name << ", " << h.json << ")"; }

// Records what subscribers of the "Info" notifier see.
struct InfoRecorder : Subscriber {
  InfoRecorder() { subscribe(InfoMessage::infoNotifier()); }
  // Checks that the publisher is "Info" and records its text. onReceive lets a test look at other
  // state at that very moment.
  void receive(Publisher &publisher) override {
    EXPECT_EQ(&publisher, &InfoMessage::infoNotifier());
    texts.push_back(InfoMessage::infoNotifier().values()[0]);
    if (onReceive) onReceive();
  }
  std::vector<std::string> texts;
  std::function<void()> onReceive;
};

// Installs a capturing JSON hook and captures standard output and error;
// restores the hook that does nothing afterwards.
class Subscribers : public ::testing::Test {
 protected:
  void SetUp() override {
    NotifierJSONHandler::handler_ = [this](std::string name, nlohmann::json const &j) {
      hooked.push_back({name, j.dump()});
      if (onHook) onHook(name, j);
    };
  }
  // Empties the echo stack so that a test leaving it unbalanced cannot silence the echo of later
  // tests.
  void TearDown() override {
    NotifierJSONHandler::handler_ = doNothing;
    while (!NotifierInserterControl::stack().empty()) NotifierInserterControl::pop();
  }

  std::vector<Hooked> hooked;
  std::function<void(std::string const &, nlohmann::json const &)> onHook;
  StreamCapture out{std::cout};
  StreamCapture err{std::cerr};
};

// A double notifier with its echo and JSON subscribers, as the law keeps
// "Flux Params", "Viscosity Params" and the Duke triple.
struct DoubleSetting {
  // Members are built in declaration order, so values exists before the notifier takes its data()
  // pointer. echo also subscribes before json, so the echo precedes the hook.
  DoubleSetting(std::string name, Values initial)
      : values(std::move(initial)),
        notifier(std::move(name), values.data(), values.size(), {}),
        echo(notifier),
        json(notifier) {}
  Values values;
  Notifier<double> notifier;
  NotifierInserter<double> echo;
  NotifierJSON<double> json;
};

// An enumeration or attribute notifier with all three standard subscribers.
struct Self {};
// Marks the argument position where FullSetting passes the address of its own value.
constexpr Self self{};

template <class T>
struct FullSetting {
  // The notifier's arguments, with `self` standing for the setting's own
  // value.
  template <class... Args>
  explicit FullSetting(T initial, Args &&...args)
      : value(initial), notifier(own(std::forward<Args>(args))...), echo(notifier), json(notifier), info(notifier) {}

  // Returns &value for the Self tag and forwards any other argument unchanged. This allows both
  // the enumeration order (self, 1, names, prefix) and the attributes order (name, self, 1,
  // names).
  template <class A>
  decltype(auto) own(A &&argument) {
    if constexpr (std::is_same_v<std::decay_t<A>, Self>)
      return &value;
    else
      return std::forward<A>(argument);
  }

  T value;
  Notifier<T> notifier;
  NotifierInserter<T> echo;
  NotifierJSON<T> json;
  InfoMessageNotifier<T> info;
};

// The hook sees the echo already on standard output while "Info" still holds "before". The info
// post comes after it, and its recorder sees one hook call already made.
TEST_F(Subscribers, AChangeIsEchoedThenHandedToTheHookThenPosted) {
  QuadParamsMode mode = QuadParamsMode::Duke;
  Notifier<QuadParamsMode> notifier(&mode, 1, {"Parameters Mode"}, "");
  NotifierInserter<QuadParamsMode> echo(notifier);
  NotifierJSON<QuadParamsMode> json(notifier);
  InfoMessageNotifier<QuadParamsMode> info(notifier);
  InfoRecorder infoRecorder;

  std::string echoSeenByHook;
  std::string infoSeenByHook;
  onHook = [&](std::string const &, nlohmann::json const &) {
    echoSeenByHook = out.text();
    infoSeenByHook = InfoMessage::infoNotifier().values()[0];
  };
  std::size_t hooksSeenByInfo = 0;
  infoRecorder.onReceive = [&] { hooksSeenByInfo = hooked.size(); };

  InfoMessage::infoNotifier().values()[0] = "before";
  mode = QuadParamsMode::General;
  notifier.notify();

  EXPECT_EQ(out.text(), "Parameters Mode: General\n");
  EXPECT_EQ(hooked, (std::vector<Hooked>{{"Parameters Mode", "\"General\""}}));
  EXPECT_EQ(InfoMessage::infoNotifier().values()[0], "Parameters Mode: General\n");
  EXPECT_EQ(infoRecorder.texts, (std::vector<std::string>{"Parameters Mode: General\n"}));
  EXPECT_EQ(echoSeenByHook, "Parameters Mode: General\n");
  EXPECT_EQ(infoSeenByHook, "before");
  EXPECT_EQ(hooksSeenByInfo, 1u);
  EXPECT_EQ(err.text(), "");
}

TEST_F(Subscribers, JsonForms) {
  double const nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    std::string name;
    Values values;
    std::string json;
    std::string echo;
  };
  const std::vector<Case> cases{
      {"Flux Params",
       {1, 2, 3, 4, 5, -6, -7, -8, -9, 0.5},
       "[10,[1.0,2.0,3.0,4.0,5.0,-6.0,-7.0,-8.0,-9.0,0.5]]",
       "Flux Params: 10 1 2 3 4 5 -6 -7 -8 -9 0.5\n"},
      {"Viscosity Params", {1, 0, 0, 1}, "[4,[1.0,0.0,0.0,1.0]]", "Viscosity Params: 4 1 0 0 1\n"},
      // Unset (all NaN): the echo is the bare line that re-publishes it.
      {"Unbounded Flux Params", {nan, nan, nan}, "[3,[null,null,null]]", "Unbounded Flux Params\n"},
      {"Single", {0.1 + 0.2}, "0.30000000000000004", "Single: 0.3\n"},
      {"Empty", {}, "[0,[]]", "Empty: 0\n"},
  };
  // Each case gets a fresh setting and a cleared call list, so exactly one hand-off per case is
  // expected.
  for (Case const &c : cases) {
    SCOPED_TRACE(c.name);
    hooked.clear();
    DoubleSetting setting(c.name, c.values);
    setting.notifier.notify();
    EXPECT_EQ(hooked, (std::vector<Hooked>{{c.name, c.json}}));
    EXPECT_EQ(out.take(), c.echo);
  }

  // The count is an unsigned JSON number and the values keep full precision.
  Values v{0.1, 1.0 / 3};
  Notifier<double> n("N", v.data(), 2, {});
  // A null j becomes an array on the first append.
  nlohmann::json j;
  to_json(j, n);
  ASSERT_TRUE(j.is_array());
  EXPECT_TRUE(j[0].is_number_unsigned());
  EXPECT_EQ(j[1][1].get<double>(), 1.0 / 3);

  // Appending needs an array.
  nlohmann::json object = nlohmann::json::object();
  // An object, unlike null, rejects push_back, so to_json throws nlohmann::json::type_error.
  EXPECT_THROW(to_json(object, n), nlohmann::json::type_error);
}

// Enumeration and attribute values are handed off as JSON strings of their text form. "Info" keeps
// only the later post.
TEST_F(Subscribers, EnumerationAndAttributeValuesAreStrings) {
  FullSetting<Sense> sense(Sense::Both, self, 1, std::vector<std::string>{}, "Sec. Bif. ");
  FullSetting<CurveAttributes> attributes(CurveAttributes(0x13), "Trans. Boundary Lines Attributes", self, 1,
                                          CurveAttributes::names());
  sense.notifier.notify();
  attributes.notifier.notify();
  EXPECT_EQ(hooked, (std::vector<Hooked>{{"Sec. Bif. Sense", "\"Both\""},
                                         {"Trans. Boundary Lines Attributes", "\"10011\""}}));
  EXPECT_EQ(out.text(), "Sec. Bif. Sense: Both\nTrans. Boundary Lines Attributes: 10011\n");
  EXPECT_EQ(InfoMessage::infoNotifier().values()[0], "Trans. Boundary Lines Attributes: 10011\n");
}

TEST_F(Subscribers, Ids) {
  FullSetting<QuadParamsMode> mode(QuadParamsMode::Duke, self, 1, std::vector<std::string>{}, "");
  // The echo's id is "Inserter of " plus the name; the JSON and info subscribers use the bare
  // name.
  EXPECT_EQ(mode.echo.subscriberId(), "Inserter of Parameters Mode");
  EXPECT_EQ(mode.json.subscriberId(), "Parameters Mode");
  EXPECT_EQ(mode.info.subscriberId(), "Parameters Mode");
}

TEST_F(Subscribers, EchoControl) {
  // With the "Notifier" debug name set, every echo also writes its trace to standard error.
  // err.take() discards anything written earlier.
  Debug::add("Notifier", "");
  err.take();
  InfoRecorder infoRecorder;
  FullSetting<QuadParamsMode> mode(QuadParamsMode::Duke, self, 1, std::vector<std::string>{}, "");
  const std::string echo = "Parameters Mode: Duke\n";
  const std::string trace = "NotifierInserter::receive(): Parameters Mode called by Notifier of Parameters Mode\n";

  struct Step {
    std::function<void()> action;
    bool echoes;
  };
  // enabled() looks only at the top. A true pushed above a false switches the echo back on until
  // it is popped.
  const std::vector<Step> steps{
      {[] {}, true},
      {[] { NotifierInserterControl::suppress(); }, false},
      {[] { NotifierInserterControl::pop(); }, true},
      {[] {
         NotifierInserterControl::suppress();
         NotifierInserterControl::suppress();
       },
       false},
      {[] { NotifierInserterControl::pop(); }, false},  // one "off" left
      {[] { NotifierInserterControl::pop(); }, true},
      {[] { NotifierInserterControl::pop(); }, true},  // popping an empty stack does nothing
      {[] { NotifierInserterControl::stack().push(true); }, true},
      {[] {
         NotifierInserterControl::suppress();
         NotifierInserterControl::stack().push(true);
       },
       true},
      {[] { NotifierInserterControl::pop(); }, false},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    steps[i].action();
    EXPECT_EQ(NotifierInserterControl::enabled(), steps[i].echoes);
    hooked.clear();
    infoRecorder.texts.clear();
    mode.notifier.notify();
    EXPECT_EQ(out.take(), steps[i].echoes ? echo : "");
    EXPECT_EQ(err.take(), steps[i].echoes ? trace : "");
    // JSON and info run whatever the echo control says.
    EXPECT_EQ(hooked, (std::vector<Hooked>{{"Parameters Mode", "\"Duke\""}}));
    EXPECT_EQ(infoRecorder.texts, std::vector<std::string>{echo});
  }
  Debug::remove("Notifier");
}

// An outer suppress stays below the suppressor, and an extra suppress is pushed inside it. The
// hook throws out of notify().
TEST_F(Subscribers, EchoSuppressorRestoresTheEchoAlsoWhenAnExceptionPasses) {
  InfoRecorder infoRecorder;
  FullSetting<QuadParamsMode> mode(QuadParamsMode::Duke, self, 1, std::vector<std::string>{}, "");
  onHook = [](std::string const &, nlohmann::json const &) { throw std::runtime_error("hook failed"); };

  NotifierInserterControl::suppress();  // an outer switch-off stays in place
  try {
    EchoSuppressor quiet;
    EXPECT_FALSE(NotifierInserterControl::enabled());
    NotifierInserterControl::suppress();  // left unbalanced by the throw below
    mode.notifier.notify();
    ADD_FAILURE() << "the hook's exception did not propagate";
  } catch (std::runtime_error const &e) {
    EXPECT_STREQ(e.what(), "hook failed");
  }
  // After the throw the stack holds only the outer entry again, so the suppressor's unwinding also
  // removed the extra push.
  EXPECT_EQ(NotifierInserterControl::stack().size(), 1u);
  NotifierInserterControl::pop();
  EXPECT_TRUE(NotifierInserterControl::enabled());
  // The exception stopped the pass at the JSON subscriber: no info post.
  EXPECT_TRUE(infoRecorder.texts.empty());

  onHook = nullptr;
  {
    EchoSuppressor quiet;
    mode.notifier.notify();
  }
  // Only this notification, outside the suppressor, is echoed.
  mode.notifier.notify();
  EXPECT_EQ(out.text(), "Parameters Mode: Duke\n");
  EXPECT_TRUE(NotifierInserterControl::stack().empty());
}

TEST_F(Subscribers, AHookWithoutCallableRaisesBadFunctionCall) {
  InfoRecorder infoRecorder;
  FullSetting<QuadParamsMode> mode(QuadParamsMode::Duke, self, 1, std::vector<std::string>{}, "");
  // Calling an empty std::function throws std::bad_function_call. The echo, subscribed earlier,
  // has already written its line, and the info subscriber is never reached.
  NotifierJSONHandler::handler_ = nullptr;
  EXPECT_THROW(mode.notifier.notify(), std::bad_function_call);
  EXPECT_EQ(out.text(), "Parameters Mode: Duke\n");
  EXPECT_TRUE(infoRecorder.texts.empty());

  NotifierJSONHandler::handler_ = doNothing;
  mode.notifier.notify();
  EXPECT_EQ(infoRecorder.texts.size(), 1u);
}

TEST_F(Subscribers, AValueOutsideItsTableRaisesOutOfRange) {
  FullSetting<QuadParamsMode> mode(static_cast<QuadParamsMode>(9), self, 1, std::vector<std::string>{}, "");
  // The failing name lookup throws before any hand-off. The JSON and info subscribers each throw
  // the same way when called directly, and the hook is never called.
  EXPECT_THROW(mode.notifier.notify(), std::out_of_range);
  EXPECT_THROW(mode.json.receive(mode.notifier), std::out_of_range);
  EXPECT_THROW(mode.info.receive(mode.notifier), std::out_of_range);
  EXPECT_TRUE(hooked.empty());
}

TEST_F(Subscribers, JsonTrace) {
  DoubleSetting duke("Duke Flux Params", {-1, 0.001, 0.25});
  // Tracing reads the JSON argument in a way that adds an empty entry for it, which the count
  // going from 0 to 1 shows. An empty argument prints the JSON whole.
  Debug::debug_names().push_back("JSON");  // a name without argument entry
  ASSERT_EQ(Debug::debug_args().count("JSON"), 0u);

  duke.notifier.notify();
  EXPECT_EQ(err.take(), "to_json:\nv = 'Duke Flux Params: 3 -1 0.001 0.25\n'\nj = '[3,[-1.0,0.001,0.25]]'\n");
  ASSERT_EQ(Debug::debug_args().count("JSON"), 1u);
  EXPECT_EQ(Debug::debug_args().at("JSON"), "");

  // With a limit of 10 the traced JSON is cut to a head and tail joined by " ... ". The echo and
  // the hook still run on both notifications.
  Debug::debug_args()["JSON"] = "10";
  duke.notifier.notify();
  EXPECT_EQ(err.take(), "to_json:\nv = 'Duke Flux Params: 3 -1 0.001 0.25\n'\nj = '[3,[- ... 0.25]]'\n");
  EXPECT_EQ(out.text(), "Duke Flux Params: 3 -1 0.001 0.25\nDuke Flux Params: 3 -1 0.001 0.25\n");
  EXPECT_EQ(hooked.size(), 2u);
  Debug::debug_names().clear();
}

TEST_F(Subscribers, JsonTraceOfAStringThatIsNoValidUtf8) {
  // Cut sequences, a lone continuation byte and an overlong form each trace
  // as one U+FFFD; the value itself is left as it is.
  std::string value =
      "a\xE2\x82"
      "b\x80"
      "c\xC0\xAF";
  Notifier<std::string> notifier("Label", &value);
  Debug::debug_names().push_back("JSON");
  Debug::debug_args()["JSON"] = "";  // no limit
  nlohmann::json j;
  EXPECT_NO_THROW(to_json(j, notifier));
  Debug::debug_names().clear();
  std::string const r = "\xEF\xBF\xBD";
  EXPECT_EQ(err.take(), "to_json:\nv = 'Label: " + value + "\n'\nj = '\"a" + r + "b" + r + "c" + r + r + "\"'\n");
  // Only the trace's dump replaces bad sequences; the JSON value keeps the original bytes.
  EXPECT_EQ(j.get<std::string>(), value);
}

TEST_F(Subscribers, SubscribersLeaveTheirNotifierWhenDestroyed) {
  Values v{1};
  Notifier<double> n("N", v.data(), 1, {});
  {
    NotifierInserter<double> echo(n);
    NotifierJSON<double> json(n);
    // Subscribers are listed in the order they subscribed, and leaving the scope unsubscribes
    // both, so the notify below reaches no one.
    EXPECT_EQ(n.subscribers(), (std::vector<Subscriber *>{&echo, &json}));
  }
  EXPECT_TRUE(n.subscribers().empty());
  n.notify();
  EXPECT_EQ(out.text(), "");
  EXPECT_TRUE(hooked.empty());
}

TEST(InfoMessage, StartsWithAnEmptyText) {
  // In a fresh process, whatever ran before in this one.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(InfoMessage::infoNotifier().values()[0].empty() ? 0 : 1), testing::ExitedWithCode(0), "");
}

TEST(InfoMessage, OneInfoNotifierThatPostsNotify) {
  // Every call returns the same notifier, named "Info", with one value and no element names.
  Notifier<std::string> &info = InfoMessage::infoNotifier();
  EXPECT_EQ(&info, &InfoMessage::infoNotifier());
  EXPECT_EQ(info.name(), "Info");
  EXPECT_EQ(info.size(), 1u);
  EXPECT_TRUE(info.elementNames().empty());

  InfoRecorder recorder;
  // post() sets the text and notifies. An empty text is posted and recorded too.
  InfoMessage::post("WARNING: no closest point was found\n");
  InfoMessage::post("");
  EXPECT_EQ(recorder.texts, (std::vector<std::string>{"WARNING: no closest point was found\n", ""}));

  // Its text form is the command line that sets it.
  info.values()[0] = "  two blanks";
  std::ostringstream os;
  info.insert(os);
  EXPECT_EQ(os.str(), "Info:   two blanks\n");
}

}  // namespace
