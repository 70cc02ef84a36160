// Writing to a file descriptor from code that may run in a signal handler.
#pragma once

#include <cerrno>
#include <cstddef>

#include <unistd.h>

namespace tessik::detail {

// Writes all of [data, data + size) to fd, resuming after partial writes and
// interrupted calls; other errors drop the rest (there is nowhere left to
// report them).  Async-signal-safe.
inline void writeAll(int fd, char const* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

}  // namespace tessik::detail
