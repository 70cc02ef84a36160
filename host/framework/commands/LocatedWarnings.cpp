// LocatedWarnings: the filter in front of std::cerr's buffer.
#include "framework/commands/LocatedWarnings.h"

#include <iostream>
#include <utility>

namespace {

// The word that starts a warning line.
const std::string kWarning = "WARNING";

// The filter in place, so that a second scope leaves it alone.
bool& filtering() {
  // A function-local static, so every scope shares one flag.
  static bool active = false;
  return active;
}

}  // namespace

LocatedWarnings::LocatedWarnings(std::string location) {
  // Installs nothing when a filter is already in place, the location is empty or std::cerr has no
  // buffer; filter_ then stays null and the destructor does nothing.
  if (filtering() || location.empty() || std::cerr.rdbuf() == nullptr) return;
  saved_ = std::cerr.rdbuf();
  filter_ = std::make_unique<Filter>(*saved_, location + ": ");
  std::cerr.rdbuf(filter_.get());
  filtering() = true;
}

LocatedWarnings::~LocatedWarnings() {
  if (filter_ == nullptr) return;
  // Flushes a line start still held, such as "WARN" with no newline; a failed flush fails
  // std::cerr.
  if (!filter_->release()) std::cerr.setstate(std::ios::badbit);
  // rdbuf() clears the state: keep a failure the filter saw.
  const std::ios::iostate state = std::cerr.rdstate();
  std::cerr.rdbuf(saved_);
  std::cerr.setstate(state);
  filter_.reset();
  filtering() = false;
}

bool LocatedWarnings::Filter::write(std::string const& text) {
  return target_.sputn(text.data(), static_cast<std::streamsize>(text.size())) ==
         static_cast<std::streamsize>(text.size());
}

bool LocatedWarnings::Filter::release() {
  const std::lock_guard<std::mutex> lock(mutex_);
  bool const written = write(held_);
  held_.clear();
  return written && target_.pubsync() == 0;
}

bool LocatedWarnings::Filter::put(char c) {
  if (!atLineStart_) {
    // Past a line's start, characters pass straight through; a newline re-arms detection for the
    // next line.
    atLineStart_ = c == '\n';
    return !traits_type::eq_int_type(target_.sputc(c), traits_type::eof());
  }
  held_ += c;
  // With prefix "a.txt:3: ", once "WARNING" is held, "a.txt:3: WARNING" is written and the rest of
  // the line passes through.
  if (held_ == kWarning) {
    atLineStart_ = false;
    const std::string line = prefix_ + std::exchange(held_, std::string());
    return write(line);
  }
  // As soon as the held text stops being a start of "WARNING", it is written unchanged: "W" and
  // "WA" are held, "WAX" is written.
  if (kWarning.compare(0, held_.size(), held_) != 0) {
    atLineStart_ = c == '\n';
    return write(std::exchange(held_, std::string()));
  }
  return true;
}

LocatedWarnings::Filter::int_type LocatedWarnings::Filter::overflow(int_type c) {
  // An eof put is a no-op success, as streambuf requires.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const std::lock_guard<std::mutex> lock(mutex_);
  return put(traits_type::to_char_type(c)) ? c : traits_type::eof();
}

std::streamsize LocatedWarnings::Filter::xsputn(char const* s, std::streamsize n) {
  const std::lock_guard<std::mutex> lock(mutex_);
  for (std::streamsize i = 0; i < n; ++i)
    if (!put(s[i])) return i;
  return n;
}

int LocatedWarnings::Filter::sync() {
  const std::lock_guard<std::mutex> lock(mutex_);
  // Forwards the flush; a line start still held stays held until release.
  return target_.pubsync();
}
