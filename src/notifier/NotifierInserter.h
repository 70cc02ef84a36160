// NotifierInserter<T>: the echo subscriber of a notifier.  On every
// notification it writes the notifier's text form to standard output, so the
// output shows each change as the command line that would set it again;
// nothing at all while the echo is switched off (NotifierInserterControl).
// With the debug name "Notifier" set it first writes
//     NotifierInserter::receive(): <name> called by <publisher id>
// to standard error.
//
// It subscribes itself on construction and is destroyed before its notifier.
#pragma once

#include <iostream>
#include <string>

#include <tessik/Debug.h>
#include <tessik/PubSub.h>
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
    if (!NotifierInserterControl::enabled()) return;
    if (Debug::debugging("Notifier")) {
      std::cerr << "NotifierInserter::receive(): " << notifier_->name() << " called by " << publisher.publisherId()
                << "\n";
    }
    notifier_->insert(std::cout);
  }

 private:
  Notifier<T>* notifier_;
};
