// NotifierInserterControl: the process-wide stack of echo flags that switches
// the text echo of every NotifierInserter on and off.  An empty stack, or a
// top of true, means echo on; a top of false means echo off.
//
// Code that re-notifies internally switches the echo off for the duration of
// the call with an EchoSuppressor (EchoSuppressor.h), which restores the stack
// also when an exception passes.  suppress() and pop() are the raw push and
// pop under it.
//
// The stack is a function-local static defined in one source file with
// default visibility: a library that compiles this code too binds to the
// first definition loaded into the process, so the process holds one stack.
#pragma once

#include <memory>
#include <stack>

class NotifierInserterControl {
 public:
  NotifierInserterControl() = delete;

  // The one stack of the process, created empty on first use.
  static std::stack<bool>& stack();
  // Pushes false: echo off.
  static void suppress();
  // Pops the top; nothing when the stack is empty.
  static void pop();
  // True when the stack is empty or its top is true.
  static bool enabled();
};
