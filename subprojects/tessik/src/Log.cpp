// The logging layer of Log.h: filtering, the record layout, scopes, the
// verbosity option and the fatal-signal report.
#include <tessik/Log.h>

#include <tessik/Check.h>
#include "writeAll.h"

#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <execinfo.h>
#include <unistd.h>

namespace tlog {
namespace {

constexpr std::string_view kIndent = ".   ";

// Read lock-free by enabled() and by the signal handler.
std::atomic<int> gStderrVerbosity{Verbosity_INFO};
// Number of open shown scopes.  Changed under the mutex only; atomic so that
// the signal handler can read it without taking the mutex.
std::atomic<int> gDepth{0};

struct Shared {
  std::mutex mutex;  // serialises every write, the sink and gDepth changes
  Sink sink;         // empty: file descriptor 2
};

// Created on first use and never destroyed, so that records written from
// static initialisers or destructors of other modules find it alive.
Shared& shared() {
  static Shared* const instance = new Shared;
  return *instance;
}

void writeFd2(char const* data, size_t size) { tessik::detail::writeAll(STDERR_FILENO, data, size); }

void writeFd2(std::string_view text) { writeFd2(text.data(), text.size()); }

std::string tag(int verbosity) {
  switch (verbosity) {
    case Verbosity_FATAL: return "FATL";
    case Verbosity_ERROR: return "ERR";
    case Verbosity_WARNING: return "WARN";
    case Verbosity_INFO: return "INFO";
    default: return std::to_string(verbosity);
  }
}

// Writes one record at the current depth.  The caller holds the mutex and has
// already filtered the record.
void emitLocked(Shared& state, int verbosity, std::string_view text) {
  std::string body;
  int const depth = gDepth.load(std::memory_order_relaxed);
  body.reserve(static_cast<size_t>(depth) * kIndent.size() + text.size());
  for (int i = 0; i < depth; ++i) body += kIndent;
  body += text;
  if (state.sink) {
    state.sink(verbosity, body);
    return;
  }
  std::string line = tag(verbosity);
  line += "| ";
  line += body;
  line += '\n';
  writeFd2(line);
}

void emit(int verbosity, std::string_view text) {
  Shared& state = shared();
  std::lock_guard lock(state.mutex);
  emitLocked(state, verbosity, text);
}

std::string vformat(char const* format, va_list args) {
  va_list measure;
  va_copy(measure, args);
  int const size = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  if (size <= 0) return {};
  std::string text(static_cast<size_t>(size), '\0');
  std::vsnprintf(text.data(), text.size() + 1, format, args);
  return text;
}

long long nowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The verbosity named by an option value, or false when it names none.
bool parseVerbosity(std::string_view value, int& verbosity) {
  static constexpr std::pair<std::string_view, int> kNames[] = {
      {"OFF", Verbosity_OFF},     {"INFO", Verbosity_INFO},   {"WARNING", Verbosity_WARNING},
      {"ERROR", Verbosity_ERROR}, {"FATAL", Verbosity_FATAL},
  };
  for (auto const& [name, level] : kNames) {
    if (value == name) {
      verbosity = level;
      return true;
    }
  }
  if (!value.empty() && value.front() == '+') value.remove_prefix(1);
  int number = 0;
  char const* const end = value.data() + value.size();
  auto const [stop, error] = std::from_chars(value.data(), end, number);
  if (value.empty() || error != std::errc() || stop != end) return false;
  verbosity = number;
  return true;
}

// The working directory, or an empty string when it cannot be read.
std::string currentDir() {
  std::vector<char> buffer(256);
  for (;;) {
    if (::getcwd(buffer.data(), buffer.size()) != nullptr) return buffer.data();
    if (errno != ERANGE) return {};
    buffer.resize(buffer.size() * 2);
  }
}

char const* signalName(int signal) {
  switch (signal) {
    case SIGABRT: return "SIGABRT";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGINT: return "SIGINT";
    case SIGSEGV: return "SIGSEGV";
    case SIGTERM: return "SIGTERM";
    default: return "UNKNOWN SIGNAL";
  }
}

constexpr int kFatalSignals[] = {SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGINT, SIGSEGV, SIGTERM};

// Writes a FATAL record straight to file descriptor 2, without the mutex or
// the sink: the handler may have interrupted a writer holding the mutex.
void writeFatalRecordUnlocked(std::string_view text, char const* name = "") {
  writeFd2("FATL| ");
  int const depth = gDepth.load(std::memory_order_relaxed);
  for (int i = 0; i < depth; ++i) writeFd2(kIndent);
  writeFd2(text);
  writeFd2(name, std::strlen(name));
  writeFd2("\n");
}

// Only async-signal-safe calls, except backtrace(), which was loaded when the
// handlers were installed.
void onFatalSignal(int signal, siginfo_t*, void*) {
  char const* const name = signalName(signal);
  writeFd2("\ntlog caught a signal: ");
  writeFd2(name, std::strlen(name));
  writeFd2("\n");

  if (Verbosity_FATAL <= gStderrVerbosity.load(std::memory_order_relaxed)) {
    writeFatalRecordUnlocked("Stack trace:");
    void* frames[64];
    int const count = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, count, STDERR_FILENO);
    writeFatalRecordUnlocked("Signal: ", name);
  }

  // The signal is blocked while this handler runs; it is delivered again,
  // with its default action, as soon as the handler returns.
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal, &action, nullptr);
  ::kill(::getpid(), signal);
}

}  // namespace

int stderrVerbosity() { return gStderrVerbosity.load(std::memory_order_relaxed); }

void setStderrVerbosity(int verbosity) { gStderrVerbosity.store(verbosity, std::memory_order_relaxed); }

void log(int verbosity, char const*, unsigned, std::string_view text) {
  if (!enabled(verbosity)) return;
  emit(verbosity, text);
}

void logf(int verbosity, char const* file, unsigned line, char const* format, ...) {
  if (!enabled(verbosity)) return;
  va_list args;
  va_start(args, format);
  const std::string text = vformat(format, args);
  va_end(args);
  log(verbosity, file, line, text);
}

void setSink(Sink sink) {
  Shared& state = shared();
  std::lock_guard lock(state.mutex);
  state.sink = std::move(sink);
}

void init(int& argc, char* argv[], char const* verbosityFlag) {
  TESSIK_CHECK(argc >= 0 && argv != nullptr && verbosityFlag != nullptr && verbosityFlag[0] != '\0',
               "tlog::init needs an argument array and a non-empty option name");

  std::string arguments;
  for (int i = 0; i < argc; ++i) {
    if (i > 0) arguments += ' ';
    arguments += argv[i];
  }

  const size_t flagSize = std::strlen(verbosityFlag);
  int kept = argc > 0 ? 1 : 0;
  for (int i = 1; i < argc; ++i) {
    char const* const argument = argv[i];
    if (std::strncmp(argument, verbosityFlag, flagSize) != 0 ||
        std::isalpha(static_cast<unsigned char>(argument[flagSize]))) {
      argv[kept++] = argv[i];
      continue;
    }
    char const* value = argument + flagSize;
    if (*value == '\0') {
      if (i + 1 == argc) {
        logf(Verbosity_WARNING, __FILE__, __LINE__,
             "missing value after the verbosity option %s (expected OFF, FATAL, ERROR, WARNING, "
             "INFO or an integer); verbosity stays %d",
             verbosityFlag, stderrVerbosity());
        continue;
      }
      value = argv[++i];
    } else if (*value == '=') {
      ++value;
    }
    int verbosity = 0;
    if (parseVerbosity(value, verbosity)) {
      setStderrVerbosity(verbosity);
    } else {
      logf(Verbosity_WARNING, __FILE__, __LINE__,
           "invalid value \"%s\" for the verbosity option %s (expected OFF, FATAL, ERROR, WARNING, "
           "INFO or an integer); verbosity stays %d",
           value, verbosityFlag, stderrVerbosity());
    }
  }
  argc = kept;
  argv[argc] = nullptr;

  if (stderrVerbosity() >= Verbosity_INFO) {
    log(Verbosity_INFO, __FILE__, __LINE__, "arguments: " + arguments);
    if (const std::string dir = currentDir(); !dir.empty()) {
      log(Verbosity_INFO, __FILE__, __LINE__, "Current dir: " + dir);
    }
    log(Verbosity_INFO, __FILE__, __LINE__, "stderr verbosity: " + std::to_string(stderrVerbosity()));
    log(Verbosity_INFO, __FILE__, __LINE__, "-----------------------------------");
  }

  installFatalSignalHandlers();
}

void installFatalSignalHandlers() {
  // The first backtrace() loads the unwinder, which allocates; do it here
  // rather than inside a handler.
  void* frame[1];
  ::backtrace(frame, 1);

  struct sigaction action {};
  action.sa_sigaction = onFatalSignal;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  for (int const signal : kFatalSignals) {
    int const status = ::sigaction(signal, &action, nullptr);
    TESSIK_CHECK(status == 0, "sigaction refused a fatal-signal handler");
  }
}

StreamRecord::StreamRecord(int verbosity, char const* file, unsigned line)
    : verbosity_(verbosity), file_(file), line_(line) {}

StreamRecord::~StreamRecord() {
  try {
    log(verbosity_, file_, line_, stream_.view());
  } catch (...) {
    // A record that cannot be written is dropped; logging never ends the program.
  }
}

Scope::Scope(int verbosity, char const* file, unsigned line, char const* format, ...)
    : verbosity_(verbosity), file_(file), line_(line) {
  if (!enabled(verbosity)) return;
  va_list args;
  va_start(args, format);
  text_ = vformat(format, args);
  va_end(args);
  startNs_ = nowNs();

  Shared& state = shared();
  std::lock_guard lock(state.mutex);
  emitLocked(state, verbosity_, "{ " + text_);
  gDepth.fetch_add(1, std::memory_order_relaxed);
  shown_ = true;
}

Scope::~Scope() {
  if (!shown_) return;
  double const seconds = static_cast<double>(nowNs() - startNs_) * 1e-9;
  char elapsed[64];
  std::snprintf(elapsed, sizeof elapsed, "} %.3f s: ", seconds);

  Shared& state = shared();
  std::lock_guard lock(state.mutex);
  // The depth goes back even when the record cannot be written.
  gDepth.fetch_sub(1, std::memory_order_relaxed);
  try {
    emitLocked(state, verbosity_, elapsed + text_);
  } catch (...) {
    // As for StreamRecord: the record is dropped.
  }
}

}  // namespace tlog
