// Command: an action that the host's command interpreter makes from an
// enrolled name and runs with the text that follows the name on the input
// line (after the colon; possibly empty).  A command holds only references
// to what it acts on; the host owns each command object it makes.
//
// Commands are neither copied nor moved: some keep references into
// themselves.
#pragma once

#include <string>

class Command {
 public:
  Command() = default;
  Command(Command const &) = delete;
  Command &operator=(Command const &) = delete;
  virtual ~Command();

  virtual void execute(std::string const &args) = 0;
};
