// Millisecond sleep of the calling thread.
#include <tessik/Delay.h>

#include <chrono>
#include <thread>

void Delay::msecDelay(std::uint64_t milliseconds) {
  // Taken as signed: counts of 2^63 and above are negative and return at once.
  std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<std::int64_t>(milliseconds)));
}
