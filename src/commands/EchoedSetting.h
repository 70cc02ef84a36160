// EchoedSetting: a command that sets one setting and is echoed through that
// setting's own echo (the setting's text form, the line that sets it
// again).  The host lets a line of such a command write that one echo and
// echoes any other command's line itself (LineEcho.h).
#pragma once

#include <string>

class EchoedSetting {
 public:
  virtual ~EchoedSetting() = default;
  // The name of the setting (notifier) whose echo is the line's echo.
  virtual std::string settingName() const = 0;
};
