// UnrecognizedCommand: the refusal of an unknown command name.
#include "framework/commands/UnrecognizedCommand.h"

#include <utility>

#include "commands/LineReport.h"

UnrecognizedCommand::UnrecognizedCommand(std::string name) : name_(std::move(name)) {}

UnrecognizedCommand::~UnrecognizedCommand() = default;

void UnrecognizedCommand::execute(std::string const &) {
  LineReport::refuse("unrecognized command '" + LineReport::shown(name_) + "'");
}
