// LocatedWarnings: while it lives, every line written to std::cerr that
// starts with "WARNING" gets a location in front of it,
//     <location>: WARNING: ...
// so that a warning written by whatever a command line runs (a solver, a
// locus, the law) names the line that caused it.  Other lines, and lines
// that already start with something else (a located refusal, a trace),
// pass unchanged; the text of a warning is kept as it is.
//
// It stands between std::cerr and the buffer it found, which gets the text
// back when it ends; the beginning of a line is held only until it is
// clear whether the line is a warning.  A failed write to that buffer fails
// std::cerr as it would without the filter; writes from several threads
// are taken one call at a time.  Scopes do not nest: a scope
// made while another lives leaves std::cerr as it is.
#pragma once

#include <memory>
#include <mutex>
#include <ostream>
#include <streambuf>
#include <string>

class LocatedWarnings {
 public:
  explicit LocatedWarnings(std::string location);
  LocatedWarnings(LocatedWarnings const&) = delete;
  LocatedWarnings& operator=(LocatedWarnings const&) = delete;
  ~LocatedWarnings();

 private:
  class Filter : public std::streambuf {
   public:
    Filter(std::streambuf& target, std::string prefix) : target_(target), prefix_(std::move(prefix)) {}
    // Writes what is held back; false when the target failed.
    bool release();

   protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(char const* s, std::streamsize n) override;
    int sync() override;

   private:
    bool put(char c);
    bool write(std::string const& text);

    std::mutex mutex_;  // the loci's parallel loops may warn from several threads
    std::streambuf& target_;
    std::string prefix_;  // "<location>: "
    std::string held_;    // the start of a line, while it may still be a warning
    bool atLineStart_ = true;
  };

  std::streambuf* saved_ = nullptr;
  std::unique_ptr<Filter> filter_;
};
