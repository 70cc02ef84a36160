// The echo of a command line: its own setting's first echo only, no echo of
// the settings that follow from it, every echo outside a line.
#include <gtest/gtest.h>

#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "notifier/LineEcho.h"
#include "notifier/Notifier.h"
#include "notifier/NotifierInserter.h"
#include "notifier/tests/StreamCapture.h"

namespace {

// Two settings, the second following from the first as a law's flux follows
// from its family triple.
struct Settings : Subscriber {
  double cause[2] = {1, 2};
  double consequence[1] = {3};
  Notifier<double> causeNotifier{"Cause", cause, 2, {"x", "y"}};
  Notifier<double> consequenceNotifier{"Consequence", consequence, 1, {"z"}};
  NotifierInserter<double> causeEcho{causeNotifier};
  NotifierInserter<double> consequenceEcho{consequenceNotifier};
  Settings() { subscribe(causeNotifier); }
  void receive(Publisher&) override {
    consequence[0] = cause[0] + cause[1];
    consequenceNotifier.notify();
  }
  std::string subscriberId() const override { return "settings"; }
};

TEST(LineEcho, ALineEchoesItsOwnSettingOnceAndNothingThatFollows) {
  Settings s;
  StreamCapture out(std::cout);
  struct Case {
    char const* what;
    std::optional<std::optional<std::string>> scope;  // none: outside any line
    int notifications;
    std::string echo;
  };
  const Case cases[] = {
      {"outside a line", std::nullopt, 1, "Cause: 2 1 2\nConsequence: 3\n"},
      {"a line of the setting", std::optional<std::string>("Cause"), 1, "Cause: 2 1 2\n"},
      {"the same setting notified twice", std::optional<std::string>("Cause"), 2, "Cause: 2 1 2\n"},
      {"a line of another command", std::optional<std::optional<std::string>>(std::in_place, std::nullopt), 1, ""},
      {"a line of the consequence", std::optional<std::string>("Consequence"), 1, "Consequence: 3\n"},
  };
  for (Case const& c : cases) {
    {
      std::optional<LineEcho::Scope> line;
      if (c.scope) line.emplace(*c.scope);
      for (int i = 0; i < c.notifications; ++i) s.causeNotifier.notify();
    }
    EXPECT_EQ(out.take(), c.echo) << c.what;
  }
  // Scopes nest; the outer one rules again when the inner ends.
  {
    LineEcho::Scope outer(std::nullopt);
    {
      LineEcho::Scope inner(std::string("Cause"));
      s.causeNotifier.notify();
    }
    s.causeNotifier.notify();
  }
  EXPECT_EQ(out.take(), "Cause: 2 1 2\n");
}

// A floating-point setting whose values are all NaN holds nothing: its echo
// is the bare name, the line that re-publishes it.
TEST(LineEcho, AnUnsetSettingEchoesItsBareName) {
  double nan = std::numeric_limits<double>::quiet_NaN();
  double values[3] = {nan, nan, nan};
  Notifier<double> n("Unbounded Flux Params", values, 3, {"a", "b", "c"});
  NotifierInserter<double> echo(n);
  StreamCapture out(std::cout);
  n.notify();
  values[1] = 2;
  n.notify();
  EXPECT_EQ(out.take(), "Unbounded Flux Params\nUnbounded Flux Params: 3 nan 2 nan\n");
}

}  // namespace
