// The failure path of TESSIK_CHECK (Check.h).
#include <tessik/Check.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/uio.h>
#include <unistd.h>

namespace tessik {

namespace {

iovec segment(char const* text) {
  if (text == nullptr) text = "";
  return {const_cast<char*>(text), std::strlen(text)};
}

}  // namespace

// Writes the report with one writev(2), without allocating: the failing
// invariant may be the allocator's or the stream's state.
void checkFailed(char const* condition, char const* file, int line, char const* function,
                 char const* message) noexcept {
  char lineText[16];
  std::snprintf(lineText, sizeof lineText, "%d", line);
  iovec segments[] = {
      segment(file),      segment(":"),      segment(lineText),
      segment(": "),      segment(function), segment(": check failed: "),
      segment(condition), segment(": "),     segment(message),
      segment("\n"),
  };
  iovec* next = segments;
  int left = static_cast<int>(sizeof segments / sizeof segments[0]);
  while (left > 0) {
    ssize_t written = ::writev(STDERR_FILENO, next, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      break;
    }
    // Skip what was written, then retry the rest of a partial write.
    while (left > 0 && static_cast<size_t>(written) >= next->iov_len) {
      written -= static_cast<ssize_t>(next->iov_len);
      ++next;
      --left;
    }
    if (left > 0) {
      next->iov_base = static_cast<char*>(next->iov_base) + written;
      next->iov_len -= static_cast<size_t>(written);
    }
  }
  std::abort();
}

}  // namespace tessik
