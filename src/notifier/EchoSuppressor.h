// EchoSuppressor: switches the notifier echo off for its lifetime.
//
//     {
//       EchoSuppressor quiet;
//       notifier.notifyAllExcept(*this);   // no echo line, JSON and info still run
//     }                                    // echo as before, also after a throw
//
// Construction pushes "off" on the echo-control stack; destruction brings the
// stack back to the depth it had before, so an unbalanced raw suppress()
// inside the guarded region cannot leave the echo off either.
#pragma once

#include <cstddef>

#include "notifier/NotifierInserterControl.h"

class EchoSuppressor {
 public:
  EchoSuppressor() : depth_(NotifierInserterControl::stack().size()) { NotifierInserterControl::suppress(); }
  EchoSuppressor(EchoSuppressor const &) = delete;
  EchoSuppressor &operator=(EchoSuppressor const &) = delete;
  ~EchoSuppressor() {
    while (NotifierInserterControl::stack().size() > depth_) NotifierInserterControl::pop();
  }

 private:
  std::size_t depth_;
};
