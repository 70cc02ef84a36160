// The listener commands: "Listener" lines make a listener the view's active
// one, "Click: x y" lines press its button; a click line that cannot be
// carried out is refused with its exact warning and clicks nothing, and what
// a point listener echoes replays as the same click.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "commands/LineReport.h"
#include "framework/commands/ClickCommand.h"
#include "framework/commands/ListenerCommand.h"
#include "framework/listeners/PointListener.h"
#include "grafon/GuiListener2d.h"
#include "grafon/Map.h"
#include "grafon/SourceScene.h"
#include "grafon/Space.h"
#include "grafon/View2d.h"
#include "notifier/tests/StreamCapture.h"
#include "results/Result.h"

namespace {

class Buttons : public grafon::GuiListener2d {
 public:
  // Each press is kept in arrival order, so a test can compare exactly which points reached this
  // listener and how many.
  void button_proc(double x, double y) override { presses.emplace_back(x, y); }
  std::vector<std::pair<double, double>> presses;
};

class Commands : public ::testing::Test {
 protected:
  // Members are built in declaration order, so `space` exists before `scene` is made from it, and
  // `scene` before `view`.
  Commands() : space("A state space", 2), scene(space), view(scene) {}
  grafon::Space space;
  grafon::SourceScene scene;
  grafon::View2d view;
  Buttons first, second;
};

TEST_F(Commands, AListenerCommandMakesItsListenerTheActiveOne) {
  // A new view starts with no active listener; the refusal test below depends on this.
  EXPECT_EQ(view.activeListener(), nullptr);
  ListenerCommand one(view, first), two(view, second);
  // The argument text plays no part in the choice: each execute makes its own listener active, and
  // the last call wins.
  one.execute("ignored text");
  EXPECT_EQ(view.activeListener(), &first);
  two.execute("");
  EXPECT_EQ(view.activeListener(), &second);
  one.execute("");
  EXPECT_EQ(view.activeListener(), &first);
  EXPECT_EQ(&one.view(), &view);
  EXPECT_EQ(&one.listener(), &first);
}

TEST_F(Commands, ClickPressesTheActiveListenersButton) {
  ListenerCommand(view, first).execute("");
  ClickCommand click(view);
  // The refusal count is shared across tests, so it is compared with its value before the clicks,
  // not with zero.
  const std::size_t before = LineReport::refusals();
  // Whitespace around the numbers, exponents, a leading dot and a '+' sign are all accepted, for
  // example "\t1e2   .25  " gives (100, 0.25).
  click.execute(" 3 -1.5");
  click.execute("\t1e2   .25  ");
  click.execute("-0 +7");
  EXPECT_EQ(LineReport::refusals(), before);
  const std::vector<std::pair<double, double>> expected{{3, -1.5}, {100, 0.25}, {0, 7}};
  EXPECT_EQ(first.presses, expected);
  // -0 compares equal to 0 in the vector check above, so the sign bit is tested on its own.
  EXPECT_TRUE(std::signbit(first.presses[2].first));
}

TEST_F(Commands, AClickLineThatCannotBeCarriedOutIsRefusedAndClicksNothing) {
  ClickCommand click(view);
  {
    StreamCapture err(std::cerr);
    const std::size_t before = LineReport::refusals();
    click.execute("1 2");
    // With no active listener the line is refused before its numbers are read.
    EXPECT_EQ(err.text(), "WARNING: Click: no listener is active; give a listener command first\n");
    EXPECT_EQ(LineReport::refusals(), before + 1);
  }

  ListenerCommand(view, first).execute("");
  struct Case {
    char const* args;
    char const* warning;
  };
  // The quoted text is the argument with its surrounding whitespace trimmed ("   " shows as "").
  // Control characters are written as \x escapes, so a tab shows as \x09. A value such as 1e999
  // overflows a double and is out of range, while nan and inf are read but refused as not finite.
  const Case cases[] = {
      {"", "Click: cannot read \"\": x is missing"},
      {"   ", "Click: cannot read \"\": x is missing"},
      {" 1 ", "Click: cannot read \"1\": y is missing"},
      {"a 2", "Click: cannot read \"a 2\": x is not a number"},
      {"1,2", "Click: cannot read \"1,2\": x is not a number"},
      {"1 2x", "Click: cannot read \"1 2x\": y is not a number"},
      {"1 na", "Click: cannot read \"1 na\": y is not a number"},
      {"1e999 0", "Click: cannot read \"1e999 0\": x is out of range"},
      {"0 -1e999", "Click: cannot read \"0 -1e999\": y is out of range"},
      {"nan 0", "Click: cannot read \"nan 0\": x is not finite"},
      {"0 -inf", "Click: cannot read \"0 -inf\": y is not finite"},
      {"1 2 3", "Click: cannot read \"1 2 3\": text after the two numbers"},
      {"1 2 #", "Click: cannot read \"1 2 #\": text after the two numbers"},
      {"1\t\x01", "Click: cannot read \"1\\x09\\x01\": y is not a number"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.args);
    StreamCapture err(std::cerr);
    const std::size_t before = LineReport::refusals();
    click.execute(c.args);
    EXPECT_EQ(err.text(), std::string("WARNING: ") + c.warning + "\n");
    EXPECT_EQ(LineReport::refusals(), before + 1);
  }
  // Each refused line left the listener untouched.
  EXPECT_TRUE(first.presses.empty());
}

// Draws nothing; only made and stored.
class Quiet : public Result {};

TEST_F(Commands, WhatAPointListenerEchoesReplaysAsTheSameClick) {
  grafon::IdentityMap identity(space);
  VecMat::DVec<2> point{};
  const InputMode mode = InputMode::Click;
  Quiet quiet;
  PointListener listener(scene, identity, point, mode, quiet, true);
  ListenerCommand(view, listener).execute("");
  ClickCommand click(view);

  StreamCapture out(std::cout);
  // The press echoes a "Click: x y" line on std::cout.
  listener.button_proc(0.125, -2.5e-3);
  const std::string line = out.take();
  ASSERT_EQ(line, "Click: 0.125 -0.0025\n");
  // `point` is reset so that the final check shows the replayed click set it again.
  point = VecMat::DVec<2>{};
  // This cuts the "Click:" prefix and the newline. For "Click: 0.125 -0.0025\n" (21 characters,
  // ':' at 5) it gives substr(6, 14) = " 0.125 -0.0025".
  click.execute(line.substr(line.find(':') + 1, line.size() - line.find(':') - 2));
  EXPECT_EQ(out.take(), line);
  EXPECT_EQ(point, (VecMat::DVec<2>{0.125, -2.5e-3}));
}

}  // namespace
