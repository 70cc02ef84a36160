// RedrawCommand: draw again.
#include "framework/commands/RedrawCommand.h"

void RedrawCommand::execute(std::string const&) { result().draw(scenes(), true); }
