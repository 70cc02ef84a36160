// NotifierInserter<T>: the echo subscriber of a notifier.  On every
// notification it writes the notifier's text form to standard output, so the
// output shows each change as the command line that would set it again;
// nothing at all while the echo is switched off (NotifierInserterControl),
// nor while a command line runs that does not admit it (LineEcho).
// A floating-point notifier whose values are all NaN holds no setting (a
// family triple not in use, a speed that was cleared): its echo is the bare
// name, the line that re-publishes it, since a line with NaN values would
// not be accepted back.
// With the debug name "Notifier" set it first writes
//     NotifierInserter::receive(): <name> called by <publisher id>
// to standard error.
//
// It subscribes itself on construction and is destroyed before its notifier.
#pragma once

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <type_traits>

#include <tessik/Debug.h>
#include <tessik/PubSub.h>
#include "notifier/LineEcho.h"
#include "notifier/Notifier.h"
#include "notifier/NotifierInserterControl.h"

template <class T>
class NotifierInserter : public Subscriber {
 public:
  explicit NotifierInserter(Notifier<T>& notifier) : notifier_(&notifier) { subscribe(notifier); }
  NotifierInserter(NotifierInserter const&) = delete;
  NotifierInserter& operator=(NotifierInserter const&) = delete;
  ~NotifierInserter() override = default;

  std::string subscriberId() const override { return "Inserter of " + notifier_->name(); }

  void receive(Publisher& publisher) override {
    if (!NotifierInserterControl::enabled() || !LineEcho::admits(notifier_->name())) return;
    if (Debug::debugging("Notifier")) {
      std::cerr << "NotifierInserter::receive(): " << notifier_->name() << " called by " << publisher.publisherId()
                << "\n";
    }
    if (isUnset())
      std::cout << notifier_->name() << "\n";
    else
      notifier_->insert(std::cout);
  }

 private:
  bool isUnset() const {
    if constexpr (std::is_floating_point_v<T>) {
      auto const values = notifier_->values();
      return !values.empty() && std::all_of(values.begin(), values.end(), [](T x) { return std::isnan(x); });
    } else {
      return false;
    }
  }

  Notifier<T>* notifier_;
};
