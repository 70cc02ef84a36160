/*
 * Each time the descriptor is readable, the FLTK callback forwards to read(). read() adds the
 * bytes to pending_, hands each complete line to run() and keeps the unterminated tail for the
 * next read. End of input, or a hard read error, goes through finish(), which sets ended_; after
 * that, read() returns at once and the destructor leaves the event loop alone.
 */
#include "gui/CommandLineFeed.h"

#include <FL/Fl.H>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <utility>

#include "commands/LineReport.h"
#include "framework/commands/CommandInterpreter.h"

namespace {

// The void* is the feed passed in the constructor, so the feed must stay alive while the
// descriptor is registered.
void readable(int, void* feed) { static_cast<CommandLineFeed*>(feed)->read(); }

}  // namespace

CommandLineFeed::CommandLineFeed(CommandInterpreter& interpreter, int fd, std::string source)
    : interpreter_(interpreter), fd_(fd), source_(std::move(source)) {
  Fl::add_fd(fd_, FL_READ, readable, this);
}

CommandLineFeed::~CommandLineFeed() {
  // When ended_ is set, finish() has already removed the descriptor, so it is never removed twice.
  if (!ended_) Fl::remove_fd(fd_, FL_READ);
}

void CommandLineFeed::read() {
  if (ended_) return;
  char buffer[65536];
  const ssize_t n = ::read(fd_, buffer, sizeof buffer);
  if (n < 0) {
    // Transient failures keep the registration, and the loop calls again when the descriptor is
    // readable.
    if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) return;
    error_ = errno;
    finish();
    return;
  }
  if (n == 0) {
    // exchange empties pending_ before running it, so the unterminated last line runs exactly
    // once.
    if (!pending_.empty()) run(std::exchange(pending_, {}));
    finish();
    return;
  }
  // What was pending holds no newline: only the new text is searched, so a
  // long line read in many pieces costs time linear in its length.
  std::size_t searchFrom = pending_.size();
  pending_.append(buffer, static_cast<std::size_t>(n));
  std::size_t start = 0;
  // Example: pending_ "ab" plus new "c\nd\n" gives searchFrom 2; runs "abc" (start 4) and "d"
  // (start 6), then the erase leaves pending_ empty.
  for (std::size_t end; (end = pending_.find('\n', searchFrom)) != std::string::npos; start = searchFrom = end + 1)
    run(pending_.substr(start, end - start));
  pending_.erase(0, start);
}

void CommandLineFeed::run(std::string line) {
  ++lines_;
  {
    // lines_ is incremented first, so numbering starts at 1; the scope closes before the flush, so
    // the location covers only the interpreter's run.
    LineReport::LocationScope at(source_ + ":" + std::to_string(lines_));
    if (!interpreter_.runLine(std::move(line))) ++refused_;
  }
  std::cout.flush();
}

void CommandLineFeed::finish() {
  ended_ = true;
  Fl::remove_fd(fd_, FL_READ);
}
