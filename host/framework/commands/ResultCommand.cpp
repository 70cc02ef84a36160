// ResultCommand: make, draw, store.
#include "framework/commands/ResultCommand.h"

void ResultCommand::execute(std::string const&) {
  result().make();
  result().draw(scenes(), true);
  result().store(true);
}
