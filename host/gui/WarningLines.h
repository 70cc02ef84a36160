// WarningLines: while it lives, every line written to std::cerr passes on
// unchanged to the buffer it found, and each complete line that holds
// "WARNING: " (a refusal, a located warning, a warning of the model) is also
// handed to a callback, without its newline, so that the GUI shows it where
// the user works.
//
// Lines written on the thread that made it are handed over as they end;
// lines from other threads (the loci's parallel loops) are kept and handed
// over, in order, before the next line of the making thread and by
// deliverPending().  It stands between std::cerr and the buffer it found,
// which gets the text back when it ends; a failed write to that buffer
// fails std::cerr as it would without it.  The callback must not write to
// std::cerr.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

class WarningLines {
 public:
  using Callback = std::function<void(std::string const& line)>;

  explicit WarningLines(Callback callback);
  WarningLines(WarningLines const&) = delete;
  WarningLines& operator=(WarningLines const&) = delete;
  ~WarningLines();

  // Hands over the lines of other threads, when called on the making thread.
  void deliverPending();

 private:
  class Tee : public std::streambuf {
   public:
    Tee(std::streambuf& target, WarningLines& owner) : target_(target), owner_(owner) {}

   protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(char const* s, std::streamsize n) override;
    int sync() override;

   private:
    void take(char c);

    std::streambuf& target_;
    WarningLines& owner_;
  };

  void lineEnded(std::string line);

  Callback callback_;
  std::thread::id owner_;
  std::mutex mutex_;
  std::string current_;               // the line being written (the making thread's or another's)
  std::vector<std::string> pending_;  // lines of other threads, not yet handed over
  std::streambuf* saved_ = nullptr;
  std::unique_ptr<Tee> tee_;
};
