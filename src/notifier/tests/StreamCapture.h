// Test helper: collects what a standard stream receives while it lives, so
// that a test can also look at the output in the middle of a notification.
#pragma once

#include <ostream>
#include <sstream>
#include <string>

class StreamCapture {
 public:
  explicit StreamCapture(std::ostream& stream) : stream_(stream), saved_(stream.rdbuf(buffer_.rdbuf())) {}
  StreamCapture(StreamCapture const&) = delete;
  StreamCapture& operator=(StreamCapture const&) = delete;
  ~StreamCapture() { stream_.rdbuf(saved_); }

  std::string text() const { return buffer_.str(); }
  // The text so far, which is then forgotten.
  std::string take() {
    std::string t = buffer_.str();
    buffer_.str("");
    return t;
  }

 private:
  std::ostream& stream_;
  std::ostringstream buffer_;
  std::streambuf* saved_;
};
