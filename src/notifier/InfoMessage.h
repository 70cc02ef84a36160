// InfoMessage: the process-wide "Info" notifier, a Notifier<std::string> of
// one value through which the system posts messages for the host.  Nothing
// in the system subscribes to it; the host may.
//
// The text and the notifier are function-local statics made on the first
// call (the text first, so the notifier is destroyed before it at exit),
// defined in one source file with default visibility: a library that
// compiles this code too binds to the first definition loaded into the
// process, so the process holds one "Info" notifier.
#pragma once

#include <string>

#include "notifier/Notifier.h"

class InfoMessage {
 public:
  InfoMessage() = delete;

  static Notifier<std::string>& infoNotifier();
  // Sets the info text, then notifies the "Info" notifier's subscribers.
  static void post(std::string const& text);
};
