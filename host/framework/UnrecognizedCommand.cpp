// UnrecognizedCommand: the warning for an unknown command name.
#include "framework/UnrecognizedCommand.h"

#include <iostream>
#include <utility>

UnrecognizedCommand::UnrecognizedCommand(std::string name) : name_(std::move(name)) {}

UnrecognizedCommand::~UnrecognizedCommand() = default;

void UnrecognizedCommand::execute(const std::string&) {
  std::cerr << "WARNING: unrecognized command '" << name_ << "'\n";
}
