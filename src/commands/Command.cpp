// The key function of the command base.
#include "commands/Command.h"

Command::~Command() = default;
