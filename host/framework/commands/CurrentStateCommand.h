// CurrentStateCommand<N>: "Current State: 2 u v" (N = 2) and "Current 3D
// State: 3 x y z" (N = 3) set the host's current state, as the results that
// store a point do (CurrentStateSpeed<N>::setState: the state is marked set
// and its notifier notified, whose echo is this line again), so that an
// echoed run replays.
//
// The text has the notifier's form (NotifierExtractCommand: a count, then
// up to N finite numbers; a count below N sets the first components only).
// A blank text re-publishes the state as it is.  A text that cannot be read
// is refused with
//     WARNING: <name>: cannot read "<text>": <reason>
// (NotifierExtractCommand's reasons); nothing changes then and nothing is
// notified.
#pragma once

#include <cstddef>
#include <string>

#include <tessik/stringUtil.h>
#include "commands/Command.h"
#include "commands/EchoedSetting.h"
#include "commands/NotifierExtractCommand.h"
#include "framework/state/CurrentStateSpeed.h"

template <std::size_t N>
class CurrentStateCommand : public Command, public EchoedSetting {
 public:
  CurrentStateCommand() = default;
  ~CurrentStateCommand() override = default;

  std::string settingName() const override {
    return CurrentStateSpeed<N>::currentStateSpeedNotifier().stateNotifier().name();
  }

  void execute(std::string const& args) override {
    Notifier<double>& notifier = CurrentStateSpeed<N>::currentStateSpeedNotifier().stateNotifier();
    const std::string text = stripSurroundingWhiteSpace(args);
    if (text.empty()) {
      notifier.notify();
      return;
    }
    auto const values = NotifierExtractCommand<double>::readOrRefuse(notifier, args);
    if (!values) return;
    VecMat::DVec<N> state;
    for (std::size_t i = 0; i < N; ++i) state[i] = (*values)[i];
    CurrentStateSpeed<N>::setState(state);
  }
};
