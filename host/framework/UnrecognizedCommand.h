// UnrecognizedCommand: what the command factory makes for a name that no
// one enrolled.  Running it writes
//     WARNING: unrecognized command '<name>'
// to standard error and does nothing else.
#pragma once

#include <string>

#include "commands/Command.h"

class UnrecognizedCommand : public Command {
 public:
  explicit UnrecognizedCommand(std::string name);
  ~UnrecognizedCommand() override;

  void execute(const std::string& args) override;
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};
