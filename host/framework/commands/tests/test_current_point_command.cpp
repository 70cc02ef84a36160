// "Current Point: u v": the two numbers (or the echo's form "2 u v") become
// the host's current point and its notifier echoes it; any other text is
// refused with its exact warning, and the point and its subscribers are left
// alone.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "framework/commands/CurrentPointCommand.h"
#include "notifier/Notifier.h"
#include "notifier/NotifierInserter.h"
#include "notifier/tests/StreamCapture.h"
#include "numerics/vecmat/FixedVector.h"

namespace {

using VecMat::DVec;

struct Case {
  std::string args;
  DVec<2> point;  // the point afterwards
  std::string out;
  std::string err;
};

TEST(CurrentPointCommand, SetsThePointOrRefusesTheLine) {
  const std::string refused = "WARNING: Current Point: cannot read ";
  const Case cases[] = {
      {" 0.25 -0.5", {0.25, -0.5}, "Current Point: 2 0.25 -0.5\n", ""},
      {" 2 0.25 -0.5", {0.25, -0.5}, "Current Point: 2 0.25 -0.5\n", ""},
      {"1e-3\t7 ", {1e-3, 7}, "Current Point: 2 0.001 7\n", ""},
      // Two numbers after a count of 2 are the point; "2 u" is the point (2, u).
      {" 2 5", {2, 5}, "Current Point: 2 2 5\n", ""},
      {"", {1, 1}, "", refused + "\"\": two numbers are needed\n"},
      {" 0.25", {1, 1}, "", refused + "\"0.25\": two numbers are needed\n"},
      {" 0.25 x", {1, 1}, "", refused + "\"0.25 x\": two numbers are needed\n"},
      {" 1 2 3", {1, 1}, "", refused + "\"1 2 3\": text after the values\n"},
      {" 2 1 2 3", {1, 1}, "", refused + "\"2 1 2 3\": text after the values\n"},
      {" 0.25 -0.5 #", {1, 1}, "", refused + "\"0.25 -0.5 #\": text after the values\n"},
      {" nan 1", {1, 1}, "", refused + "\"nan 1\": value 1 is not finite\n"},
      {" 1 -inf", {1, 1}, "", refused + "\"1 -inf\": value 2 is not finite\n"},
  };
  for (Case const& c : cases) {
    DVec<2> point{1, 1};
    Notifier<double> notifier("Current Point", point.data_, 2, {"u", "v"});
    NotifierInserter<double> echo(notifier);
    StreamCapture out(std::cout), err(std::cerr);
    CurrentPointCommand command(point, notifier);
    command.execute(c.args);
    EXPECT_EQ(point, c.point) << "'" << c.args << "'";
    EXPECT_EQ(out.take(), c.out) << "'" << c.args << "'";
    EXPECT_EQ(err.take(), c.err) << "'" << c.args << "'";
  }
}

}  // namespace
