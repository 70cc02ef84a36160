// CurrentPointCommand: "Current Point: u v" sets the host's current point
// (the point that "at point" commands and point listeners write, and that
// the loci through a reference point read) and notifies its notifier, whose
// echo writes "Current Point: 2 u v".  The echo's own form, "2 u v", is
// read as well, so that an echoed run replays.
//
// The numbers are read as the streams write them (nan and inf included) and
// must be finite.  A text that is not two numbers, or the count 2 and two
// numbers, is refused with
//     WARNING: Current Point: cannot read "<text>": <reason>
// the reason being "two numbers are needed", "value I is not finite" or
// "text after the values"; nothing changes then and nothing is notified.
#pragma once

#include <string>

#include "commands/Command.h"
#include "commands/EchoedSetting.h"
#include "notifier/Notifier.h"
#include "numerics/vecmat/FixedVector.h"

class CurrentPointCommand : public Command, public EchoedSetting {
 public:
  CurrentPointCommand(VecMat::DVec<2>& point, Notifier<double>& notifier);
  ~CurrentPointCommand() override;

  void execute(std::string const& args) override;
  std::string settingName() const override { return notifier_.name(); }

 private:
  VecMat::DVec<2>& point_;
  Notifier<double>& notifier_;
};
