// ClickCommand: read the point, then click it.
#include "framework/commands/ClickCommand.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <sstream>

#include <tessik/stringUtil.h>
#include "commands/LineReport.h"
#include "grafon/GuiListener2d.h"
#include "numerics/vecmat/RealText.h"

namespace {

using Traits = std::istream::traits_type;

// True at a blank or at the end of the stream, so a number that runs straight into other
// characters, such as "3x", is refused rather than read as 3.
bool atBlankOrEnd(std::istream& is) {
  const Traits::int_type next = is.peek();
  return Traits::eq_int_type(next, Traits::eof()) || std::isspace(next);
}

// Reads one coordinate; the reason of a refusal, or "" when it was read.
std::string readCoordinate(std::istream& is, char const* name, double& value) {
  const std::string what = name;
  is >> std::ws;
  // Leading blanks are skipped first, so text of blanks only reports the coordinate as missing
  // rather than as not a number.
  if (Traits::eq_int_type(is.peek(), Traits::eof())) return what + " is missing";
  // Reset so the range test below sees only what this read left in value.
  value = 0;
  VecMat::readReal(is, value);
  // An overflow fails the stream and leaves the largest value of that sign.
  if (is.fail())
    return what + (std::fabs(value) == std::numeric_limits<double>::max() ? " is out of range" : " is not a number");
  // Checked only after a successful read: "1.5," reads 1.5 but then meets the comma.
  if (!atBlankOrEnd(is)) return what + " is not a number";
  // Rejects a value that was read but is nan or infinite.
  if (!std::isfinite(value)) return what + " is not finite";
  return "";
}

}  // namespace

ClickCommand::ClickCommand(grafon::View2d& view) : view_(view) {}

ClickCommand::~ClickCommand() = default;

void ClickCommand::execute(std::string const& args) {
  // The listener is checked before any parsing, so with none active even a malformed line gets the
  // listener refusal.
  grafon::GuiListener2d* const listener = view_.activeListener();
  if (listener == nullptr) {
    LineReport::refuse("Click: no listener is active; give a listener command first");
    return;
  }
  std::istringstream is(args);
  double x = 0, y = 0;
  std::string reason = readCoordinate(is, "x", x);
  // y is read only when x was, so the refusal names the first coordinate that failed.
  if (reason.empty()) reason = readCoordinate(is, "y", y);
  if (reason.empty()) {
    is >> std::ws;
    // Only blanks may follow the two numbers, so "1 2 3" is refused here.
    if (!Traits::eq_int_type(is.peek(), Traits::eof())) reason = "text after the two numbers";
  }
  if (!reason.empty()) {
    LineReport::refuse("Click: cannot read \"" + LineReport::shown(stripSurroundingWhiteSpace(args)) +
                       "\": " + reason);
    return;
  }
  // Reached only when no reason was set, so a refused line never clicks.
  listener->button_proc(x, y);
}
