// ResultCommand: the host's command that recomputes a result, draws it into
// a scene list (replacing what it drew there before) and stores it:
//     result.make();  result.draw(scenes, true);  result.store(true);
// The argument text is not read.  Exceptions from the result pass to the
// caller.  The scene list is a DrawingCommand's.
//
// Defined in host/framework/commands/ResultCommand.cpp.
#pragma once

#include <string>

#include "framework/commands/DrawingCommand.h"

class ResultCommand : public DrawingCommand {
 public:
  using DrawingCommand::DrawingCommand;

  void execute(std::string const& args) override;
};
