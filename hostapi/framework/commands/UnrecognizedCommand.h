// UnrecognizedCommand: what the command factory makes for a name that no
// one enrolled.  Running it refuses the line (LineReport::refuse) with
//     WARNING: unrecognized command '<name>'
// the name in its shown form (escaped, cut to 200 characters), and does
// nothing else.
//
// Defined in host/framework/commands/UnrecognizedCommand.cpp.
#pragma once

#include <string>

#include "commands/Command.h"

class UnrecognizedCommand : public Command {
 public:
  explicit UnrecognizedCommand(std::string name);
  ~UnrecognizedCommand() override;

  void execute(std::string const& args) override;
  std::string const& name() const { return name_; }

 private:
  std::string name_;
};
