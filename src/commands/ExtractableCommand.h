// ExtractableCommand: a command that reads its argument text as a stream.
// execute(args) makes an input string stream over a copy of args and hands
// it to extract(); the stream's state is not looked at afterwards, so a
// malformed or short argument text gives whatever standard formatted input
// leaves in the targets.
#pragma once

#include <istream>
#include <string>

#include "commands/Command.h"

class ExtractableCommand : public Command {
 public:
  ~ExtractableCommand() override;

  void execute(std::string const& args) override;
  virtual void extract(std::istream& is) = 0;
};
