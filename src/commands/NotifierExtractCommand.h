// NotifierExtractCommand<T>: sets a notifier (a model or host setting) from
// the argument text with the notifier's own reader, then notifies its
// subscribers in subscription order (echo, JSON, dependants).  It notifies
// in every case, also when nothing could be read, so a bare name re-echoes
// the current value.
#pragma once

#include <sstream>
#include <string>

#include "commands/Command.h"
#include "notifier/Notifier.h"

template <class T>
class NotifierExtractCommand : public Command {
 public:
  explicit NotifierExtractCommand(Notifier<T>& notifier) : notifier_(notifier) {}
  ~NotifierExtractCommand() override = default;

  void execute(const std::string& args) override {
    std::istringstream is(args);
    notifier_.extract(is);
    notifier_.notify();
  }

  Notifier<T>& notifier() const { return notifier_; }

 private:
  Notifier<T>& notifier_;
};
