// Sleeps the calling thread; the count is taken as signed, so 0 and values of
// 2^63 and above return at once.
#pragma once

#include <cstdint>

class Delay {
 public:
  Delay() = delete;
  static void msecDelay(std::uint64_t milliseconds);
};
