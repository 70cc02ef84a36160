/*
 * Puts a tee into std::cerr's buffer that copies every character to the previous buffer and
 * assembles the characters into lines. Lines containing "WARNING: " go to the callback. A line
 * ended on the owning thread is delivered at once, after any queued lines. Lines from other
 * threads are queued under the mutex until deliverPending runs on the owner. The destructor
 * flushes and puts the old buffer back.
 */
#include "gui/WarningLines.h"

#include <iostream>
#include <utility>

WarningLines::WarningLines(Callback callback) : callback_(std::move(callback)), owner_(std::this_thread::get_id()) {
  // The previous buffer must outlive this object, since the tee writes through to it.
  saved_ = std::cerr.rdbuf();
  tee_ = std::make_unique<Tee>(*saved_, *this);
  std::cerr.rdbuf(tee_.get());
}

WarningLines::~WarningLines() {
  std::cerr.flush();
  std::cerr.rdbuf(saved_);
}

void WarningLines::deliverPending() {
  // Only the owning thread runs the callback.
  if (std::this_thread::get_id() != owner_) return;
  std::vector<std::string> lines;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    // Swapping under the lock and calling outside it means a callback that writes to std::cerr
    // does not block on the non-recursive mutex again.
    lines.swap(pending_);
  }
  for (std::string const& line : lines) callback_(line);
}

void WarningLines::lineEnded(std::string line) {
  if (line.find("WARNING: ") == std::string::npos) return;
  if (std::this_thread::get_id() != owner_) {
    const std::lock_guard<std::mutex> lock(mutex_);
    pending_.push_back(std::move(line));
    return;
  }
  // Queued lines go first, so delivery follows the order in which standard error received them.
  deliverPending();
  callback_(line);
}

void WarningLines::Tee::take(char c) {
  std::string line;
  {
    const std::lock_guard<std::mutex> lock(owner_.mutex_);
    if (c != '\n') {
      owner_.current_ += c;
      return;
    }
    // The newline itself is not kept in the line.
    line.swap(owner_.current_);
  }
  owner_.lineEnded(std::move(line));
}

WarningLines::Tee::int_type WarningLines::Tee::overflow(int_type c) {
  // An end-of-file value is a flush request: nothing is written, and success is returned.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  if (traits_type::eq_int_type(target_.sputc(traits_type::to_char_type(c)), traits_type::eof()))
    return traits_type::eof();
  take(traits_type::to_char_type(c));
  return c;
}

std::streamsize WarningLines::Tee::xsputn(char const* s, std::streamsize n) {
  const std::streamsize written = target_.sputn(s, n);
  // Only the characters the target accepted are scanned, so the line copy matches what was
  // written.
  for (std::streamsize i = 0; i < written; ++i) take(s[i]);
  return written;
}

int WarningLines::Tee::sync() { return target_.pubsync(); }
