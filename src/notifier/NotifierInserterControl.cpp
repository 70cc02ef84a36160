/*
 * Holds the echo-flag stack in a static created on first use; suppress pushes false, pop ignores
 * an empty stack, and enabled treats empty as on.
 */
#include "notifier/NotifierInserterControl.h"

std::stack<bool>& NotifierInserterControl::stack() {
  static const std::unique_ptr<std::stack<bool>> stackPtr = std::make_unique<std::stack<bool>>();
  return *stackPtr;
}

void NotifierInserterControl::suppress() { stack().push(false); }

void NotifierInserterControl::pop() {
  std::stack<bool>& s = stack();
  if (!s.empty()) s.pop();
}

bool NotifierInserterControl::enabled() {
  std::stack<bool> const& s = stack();
  return s.empty() || s.top();
}
