// A small logging layer: records on standard error filtered by verbosity.
//
// Verbosity scale: OFF -9, FATAL -3, ERROR -2, WARNING -1, INFO 0, then 1..9
// for ever finer detail.  A record of verbosity v is written when
// v <= stderrVerbosity() (default 0, so INFO and WARNING records appear even
// before init()).  A filtered stream record does not even build its text.
//
// Records are written, serialised by one mutex, as
//     <level tag>| <indentation><text>\n
// where the indentation is ".   " for each open scope that was itself shown.
// A scope writes "{ <text>" when it opens and "} <seconds, 3 decimals> s: <text>"
// when it closes.  A sink set with setSink() receives (verbosity,
// <indentation><text>) instead, so tests can capture records.
//
// init() reads the verbosity option ("-v N", "-vN", "-v=N"; N an integer or one
// of OFF, INFO, WARNING, ERROR, FATAL) from the arguments it is given, removes
// the consumed arguments from that array, writes the start-up records when the
// verbosity is at least INFO, and installs the fatal-signal handlers.
#pragma once

#include <cstdarg>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace tlog {

enum NamedVerbosity : int {
  Verbosity_OFF = -9,
  Verbosity_FATAL = -3,
  Verbosity_ERROR = -2,
  Verbosity_WARNING = -1,
  Verbosity_INFO = 0,
  Verbosity_MAX = 9,
};

int stderrVerbosity();
void setStderrVerbosity(int verbosity);
inline bool enabled(int verbosity) { return verbosity <= stderrVerbosity(); }

// Reads the verbosity option; see above.  The count is reduced by the
// arguments consumed, which are removed from argv (argv[argc] becomes null).
void init(int& argc, char* argv[], char const* verbosityFlag = "-v");

// Writes one record when its verbosity is enabled.
void log(int verbosity, char const* file, unsigned line, std::string_view text);
void logf(int verbosity, char const* file, unsigned line, char const* format, ...)
    __attribute__((format(printf, 4, 5)));

// Receives (verbosity, indented text) of every written record; an empty sink
// restores the default, standard error (file descriptor 2).  The sink is
// called with the write mutex held, so it must not log itself.  The
// fatal-signal report bypasses it and always goes to file descriptor 2.
using Sink = std::function<void(int verbosity, std::string_view text)>;
void setSink(Sink sink);

// Installs handlers for SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGINT, SIGSEGV and
// SIGTERM that report the signal and a stack trace and then let the signal's
// default action end the process.  init() calls it.
void installFatalSignalHandlers();

// Collects a record with operator<< and writes it when destroyed.
class StreamRecord {
 public:
  StreamRecord(int verbosity, char const* file, unsigned line);
  StreamRecord(StreamRecord const&) = delete;
  StreamRecord& operator=(StreamRecord const&) = delete;
  ~StreamRecord();

  template <class T>
  StreamRecord& operator<<(const T& value) {
    stream_ << value;
    return *this;
  }
  // Manipulator templates such as std::endl (which adds "\n" to the text).
  StreamRecord& operator<<(std::ostream& (*manipulator)(std::ostream&)) {
    stream_ << manipulator;
    return *this;
  }

 private:
  int verbosity_;
  char const* file_;
  unsigned line_;
  std::ostringstream stream_;
};

// Lets the conditional in TLOG_S yield void on both branches.
struct Voidify {
  void operator&(StreamRecord const&) const {}
};

// An indented region of records that reports its duration when it closes.
class Scope {
 public:
  Scope(int verbosity, char const* file, unsigned line, char const* format, ...)
      __attribute__((format(printf, 5, 6)));
  Scope(Scope const&) = delete;
  Scope& operator=(Scope const&) = delete;
  ~Scope();

 private:
  int verbosity_;
  char const* file_;
  unsigned line_;
  bool shown_ = false;
  std::string text_;
  long long startNs_ = 0;
};

}  // namespace tlog

#define TLOG_CONCAT_INNER(a, b) a##b
#define TLOG_CONCAT(a, b) TLOG_CONCAT_INNER(a, b)

// TLOG_S(INFO) << "text";   TLOG_S(WARNING) << ...;   TLOG_S(2) is not allowed:
// use TLOG_V(2) for numbered verbosities.
#define TLOG_V(verbosity)                            \
  !::tlog::enabled(verbosity) ? static_cast<void>(0) \
                              : ::tlog::Voidify() & ::tlog::StreamRecord((verbosity), __FILE__, __LINE__)
#define TLOG_S(level) TLOG_V(::tlog::Verbosity_##level)

// TLOG_SCOPE_F(INFO, "%s\n", __PRETTY_FUNCTION__);
#define TLOG_SCOPE_F(level, ...) \
  ::tlog::Scope TLOG_CONCAT(tlog_scope_, __LINE__)(::tlog::Verbosity_##level, __FILE__, __LINE__, __VA_ARGS__)
