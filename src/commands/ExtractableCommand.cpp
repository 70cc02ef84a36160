// ExtractableCommand: one input string stream over the argument text.
#include "commands/ExtractableCommand.h"

#include <sstream>

ExtractableCommand::~ExtractableCommand() = default;

void ExtractableCommand::execute(std::string const& args) {
  std::istringstream is(args);
  extract(is);
}
