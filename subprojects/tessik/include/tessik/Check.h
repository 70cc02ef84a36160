// Always-on invariant checks.
//
// TESSIK_CHECK(condition, message) stops the program in every build type when
// the condition is false: it writes
//     <file>:<line>: <function>: check failed: <condition>: <message>
// to standard error and aborts.  Use it for broken internal invariants only;
// input errors are reported, never checked this way.
#pragma once

namespace tessik {

[[noreturn]] void checkFailed(char const* condition, char const* file, int line, char const* function,
                              char const* message) noexcept;

}  // namespace tessik

#define TESSIK_CHECK(condition, message) \
  ((condition) ? static_cast<void>(0) : ::tessik::checkFailed(#condition, __FILE__, __LINE__, __func__, (message)))
