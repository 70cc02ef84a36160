/*
 * Reads "u v" or the echo's form "2 u v" from the text and checks both values are finite. Only
 * then does it write the referenced point and notify its notifier, so a refused line changes
 * nothing.
 */
#include "framework/commands/CurrentPointCommand.h"

#include <cmath>
#include <sstream>
#include <vector>

#include <tessik/stringUtil.h>
#include "commands/LineReport.h"
#include "numerics/vecmat/RealText.h"

CurrentPointCommand::CurrentPointCommand(VecMat::DVec<2>& point, Notifier<double>& notifier)
    : point_(point), notifier_(notifier) {}

CurrentPointCommand::~CurrentPointCommand() = default;

void CurrentPointCommand::execute(std::string const& args) {
  std::istringstream is(args);
  std::vector<double> values;
  double value = 0;
  while (values.size() < 3 && VecMat::readReal(is, value)) values.push_back(value);
  // Decided before the erase below removes the count: "1 2 3" has three numbers not led by 2, and
  // so counts as leftover text.
  bool const rest = !(is >> std::ws).eof() || (values.size() == 3 && values[0] != 2);
  auto refuse = [&args](std::string const& reason) {
    LineReport::refuse("Current Point: cannot read \"" + LineReport::shown(stripSurroundingWhiteSpace(args)) +
                       "\": " + reason);
  };
  // "2 5" keeps both numbers as the point (2, 5); only three numbers led by 2 lose the count.
  if (values.size() == 3 && values[0] == 2) values.erase(values.begin());
  if (values.size() < 2) return refuse("two numbers are needed");
  if (rest) return refuse("text after the values");
  for (std::size_t i = 0; i < 2; ++i)
    if (!std::isfinite(values[i])) return refuse("value " + std::to_string(i + 1) + " is not finite");
  point_ = VecMat::DVec<2>{values[0], values[1]};
  notifier_.notify();
}
