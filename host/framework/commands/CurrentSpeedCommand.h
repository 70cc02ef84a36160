// CurrentSpeedCommand<N>: "Current Speed: s" (N = 2) and "Current 3D
// Speed: s" (N = 3) set the speed of the host's current state
// (CurrentStateSpeed<N>::setSpeed); the bare name clears it
// (CurrentStateSpeed<N>::clearSpeed), which is how a cleared speed echoes.
// Either way the speed's notifier is notified, whose echo is this line
// again, so that an echoed run replays.
//
// The speed is one finite number (NotifierExtractCommand's reading); a text
// that cannot be read is refused with
//     WARNING: <name>: cannot read "<text>": <reason>
// and nothing changes then, nothing is notified.
#pragma once

#include <cstddef>
#include <string>

#include <tessik/stringUtil.h>
#include "commands/Command.h"
#include "commands/EchoedSetting.h"
#include "commands/NotifierExtractCommand.h"
#include "framework/state/CurrentStateSpeed.h"

template <std::size_t N>
class CurrentSpeedCommand : public Command, public EchoedSetting {
 public:
  CurrentSpeedCommand() = default;
  ~CurrentSpeedCommand() override = default;

  std::string settingName() const override {
    return CurrentStateSpeed<N>::currentStateSpeedNotifier().speedNotifier().name();
  }

  void execute(std::string const& args) override {
    Notifier<double>& notifier = CurrentStateSpeed<N>::currentStateSpeedNotifier().speedNotifier();
    const std::string text = stripSurroundingWhiteSpace(args);
    if (text.empty()) {
      CurrentStateSpeed<N>::clearSpeed();
      return;
    }
    if (auto const values = NotifierExtractCommand<double>::readOrRefuse(notifier, args))
      CurrentStateSpeed<N>::setSpeed((*values)[0]);
  }
};
