// RedrawCommand: the host's command that draws a result again, as it is,
// into a scene list (replacing what it drew there before):
//     result.draw(scenes, true);
// It neither recomputes nor stores; the argument text is not read.  The
// scene list is a DrawingCommand's.
//
// Defined in host/framework/commands/RedrawCommand.cpp.
#pragma once

#include <string>

#include "framework/commands/DrawingCommand.h"

class RedrawCommand : public DrawingCommand {
 public:
  using DrawingCommand::DrawingCommand;

  void execute(std::string const& args) override;
};
