// The crash and floating-point-trap handlers.  Every crash happens in a
// forked child whose standard output and error are pipes; the parent parses
// what the child wrote and how it ended.  A pipe is also what loses a report
// that stays in a stdio buffer at abort(), so these tests would catch that.
#include <dlfcn.h>
#include <execinfo.h>
#include <fenv.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <tessik/Debug.h>
#include <tessik/backtrace.h>
#include <tessik/trapfpe.h>

// ---------------------------------------------------------------------------
// sigaction, interposed: forwards to the next definition except for the one
// signal a test asks to fail, so the installation-failure paths can be run.
namespace {
std::atomic<int> failingSignal{0};
}

extern "C" int sigaction(int sig, const struct sigaction* __restrict action,
                         struct sigaction* __restrict old) noexcept {
  using Sigaction = int (*)(int, const struct sigaction*, struct sigaction*);
  static auto const next = reinterpret_cast<Sigaction>(::dlsym(RTLD_NEXT, "sigaction"));
  if (sig == failingSignal.load() && action != nullptr) {
    errno = EINVAL;
    return -1;
  }
  return next(sig, action, old);
}

namespace {

// ---------------------------------------------------------------------------
// Running a body in a child process.

struct Outcome {
  std::string status;  // "exited with status N" or "killed by signal N"
  std::string out;     // everything written to standard output
  std::string err;     // everything written to standard error
};

std::string describeStatus(int status) {
  if (WIFEXITED(status)) return "exited with status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  return "ended with wait status " + std::to_string(status);
}

std::string exitedWith(int code) { return describeStatus(code << 8); }
std::string killedBy(int sig) { return "killed by signal " + std::to_string(sig); }

// Runs body in a forked child with standard output and error on pipes; a body
// that returns ends the child with status 0.
Outcome runInChild(std::function<void()> const& body) {
  std::fflush(stdout);
  std::fflush(stderr);  // or the child's exit() would write the parent's buffers again
  int outPipe[2];
  int errPipe[2];
  if (::pipe(outPipe) != 0 || ::pipe(errPipe) != 0) {
    ADD_FAILURE() << "pipe: " << std::strerror(errno);
    return {};
  }
  const pid_t pid = ::fork();
  if (pid < 0) {
    ADD_FAILURE() << "fork: " << std::strerror(errno);
    return {};
  }
  if (pid == 0) {
    ::dup2(outPipe[1], STDOUT_FILENO);
    ::dup2(errPipe[1], STDERR_FILENO);
    for (int fd : {outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) ::close(fd);
    body();
    ::_exit(0);
  }
  ::close(outPipe[1]);
  ::close(errPipe[1]);

  Outcome outcome;
  pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
  std::string* sinks[2] = {&outcome.out, &outcome.err};
  int open = 2;
  while (open > 0) {
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  outcome.status = describeStatus(status);
  return outcome;
}

std::vector<std::string> lines(std::string const& text) {
  std::vector<std::string> result;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      result.push_back(text.substr(start));
      break;
    }
    result.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return result;
}

// What glibc's own symbolising function makes of one address.  After fork the
// child has the parent's mappings, so the parent can symbolise its addresses.
std::string glibcSymbol(void* address) {
  std::unique_ptr<char*, decltype(&std::free)> texts(::backtrace_symbols(&address, 1), &std::free);
  return texts ? texts.get()[0] : "<backtrace_symbols failed>";
}

// ---------------------------------------------------------------------------
// Segmentation-fault report.

char const* const kAtexitMarker = "atexit handler ran\n";

void writeAtexitMarker() { (void)!::write(STDERR_FILENO, kAtexitMarker, std::strlen(kAtexitMarker)); }

// Checks the report that starts at lines[first]: the signal line (fault address
// 0xdeadbeef, "from" inside crash_with_segmentation_violation), then frames
// numbered 1, 2, ... up to the end, frame 1 being the "from" address.
void expectSegfaultReport(std::vector<std::string> const& report, std::size_t first) {
  ASSERT_LT(first, report.size());
  static const std::regex signalLine(R"(signal 11 \(Segmentation fault\), address is 0xdeadbeef from (0x[0-9a-f]+))");
  std::smatch match;
  ASSERT_TRUE(std::regex_match(report[first], match, signalLine)) << report[first];
  void* from = reinterpret_cast<void*>(std::stoull(match[1].str(), nullptr, 16));

  Dl_info info{};
  ASSERT_NE(::dladdr(from, &info), 0);
  ASSERT_NE(info.dli_sname, nullptr);
  EXPECT_STREQ(info.dli_sname, "crash_with_segmentation_violation");

  static const std::regex frameLine(R"(\[bt\]: \((\d+)\) (.+))");
  ASSERT_GE(report.size(), first + 3) << "expected at least two frames";
  for (std::size_t i = first + 1; i < report.size(); ++i) {
    ASSERT_TRUE(std::regex_match(report[i], match, frameLine)) << report[i];
    EXPECT_EQ(std::stoul(match[1].str()), i - first) << report[i];
  }
  const std::string frame1 = report[first + 1].substr(std::strlen("[bt]: (1) "));
  EXPECT_NE(frame1.find("(crash_with_segmentation_violation+0x"), std::string::npos) << frame1;
  EXPECT_EQ(frame1, glibcSymbol(from));
}

TEST(CrashHandler, SegfaultWritesSignalLineAndFramesThenExitsWithStatus1) {
  const Outcome outcome = runInChild([] {
    std::atexit(writeAtexitMarker);
    init_backtrace();
    crash_with_segmentation_violation();
  });
  EXPECT_EQ(outcome.status, exitedWith(1));
  EXPECT_EQ(outcome.out, "");
  // The handler ends with _exit: no exit processing on a damaged process.
  EXPECT_EQ(outcome.err.find(kAtexitMarker), std::string::npos);
  expectSegfaultReport(lines(outcome.err), 0);
}

// Not exported (internal linkage), so no dynamic symbol covers it.
__attribute__((noinline)) int unexportedFunction(int x) { return x * 3 + 1; }

TEST(CrashHandler, SymbolTextHasTheLayoutOfBacktraceSymbols) {
  std::unique_ptr<char[]> heap(new char[16]);
  struct Row {
    char const* what;
    void* address;
    char const* form;
  };
  const Row rows[] = {
      {"null", nullptr, R"(\[\(nil\)\])"},
      {"heap", heap.get(), R"(\[0x[0-9a-f]+\])"},
      {"exported in libtessik", reinterpret_cast<char*>(&crash_with_segmentation_violation) + 4,
       R"(.*/libtessik\.so[.0-9]*\(crash_with_segmentation_violation\+0x4\) \[0x[0-9a-f]+\])"},
      {"start of a symbol", reinterpret_cast<void*>(&init_backtrace),
       R"(.*/libtessik\.so[.0-9]*\(init_backtrace\+0\) \[0x[0-9a-f]+\])"},
      {"unexported in the test program", reinterpret_cast<void*>(&unexportedFunction),
       R"((.*/)?tessik_test_crash\(\+0x[0-9a-f]+\) \[0x[0-9a-f]+\])"},
  };
  for (Row const& row : rows) {
    SCOPED_TRACE(row.what);
    char text[4096];
    const std::size_t length = format_backtrace_symbol(row.address, text, sizeof text);
    EXPECT_EQ(length, std::strlen(text));
    EXPECT_TRUE(std::regex_match(text, std::regex(row.form))) << text;
    EXPECT_EQ(text, glibcSymbol(row.address));

    // A short buffer keeps a NUL-terminated prefix and still reports the whole length.
    char shortText[6];
    EXPECT_EQ(format_backtrace_symbol(row.address, shortText, sizeof shortText), length);
    EXPECT_EQ(std::string(shortText), std::string(text).substr(0, sizeof shortText - 1));
  }
}

// ---------------------------------------------------------------------------
// Floating-point traps.

__attribute__((noinline)) void invalidOperation() { (void)crash_with_floating_point_exception(); }

__attribute__((noinline)) void floatDivisionByZero() {
  double volatile one = 1.0;
  double volatile zero = 0.0;
  double volatile result = one / zero;
  (void)result;
}

__attribute__((noinline)) void floatOverflow() {
  double volatile big = DBL_MAX;
  double volatile result = big * 2.0;
  (void)result;
}

// The division by zero is the point; the undefined-behaviour checker would
// report it before the processor traps.
__attribute__((noinline, no_sanitize("undefined"))) void integerDivisionByZero() {
  int volatile one = 1;
  int volatile zero = 0;
  int volatile result = one / zero;
  (void)result;
}

TEST(FloatingPointTrap, ReportsTheInterruptedStateOnStdoutAndAborts) {
  struct Row {
    char const* what;
    void (*crash)();
    char const* code;
    unsigned mxcsrFlag;  // the exception bit the faulting instruction raised
    char const* invalidLine;
    char const* divByZeroLine;
  };
  const Row rows[] = {
      {"sqrt(-2.0)", invalidOperation, "FPE_FLTINV", 0x1, "invalid flag:    0x0001", "divByZero flag:  0x0000"},
      {"1.0 / 0.0", floatDivisionByZero, "FPE_FLTDIV", 0x4, "invalid flag:    0x0000", "divByZero flag:  0x0004"},
      {"DBL_MAX * 2", floatOverflow, "FPE_FLTOVF", 0x8, "invalid flag:    0x0000", "divByZero flag:  0x0000"},
      {"1 / 0 in int", integerDivisionByZero, "FPE_INTDIV", 0x0, "invalid flag:    0x0000",
       "divByZero flag:  0x0000"},
  };
  for (Row const& row : rows) {
    SCOPED_TRACE(row.what);
    const Outcome outcome = runInChild([&] {
      trapfpe();
      row.crash();
    });
    EXPECT_EQ(outcome.status, killedBy(SIGABRT));
    const std::vector<std::string> report = lines(outcome.out);
    ASSERT_EQ(report.size(), 6u) << outcome.out;
    EXPECT_EQ(outcome.out.back(), '\n');

    std::smatch match;
    ASSERT_TRUE(std::regex_match(report[0], match, std::regex("X87CR:   0x([0-9A-F]{4})"))) << report[0];
    unsigned const controlWord = std::stoul(match[1].str(), nullptr, 16);
    ASSERT_TRUE(std::regex_match(report[1], match, std::regex("X87SR:   0x([0-9A-F]{4})"))) << report[1];
    ASSERT_TRUE(std::regex_match(report[2], match, std::regex("MXCSR:   0x([0-9A-F]{8})"))) << report[2];
    unsigned const mxcsr = std::stoul(match[1].str(), nullptr, 16);
    EXPECT_EQ(report[3], std::string("signal:  SIGFPE with code ") + row.code);
    EXPECT_EQ(report[4], row.invalidLine);
    EXPECT_EQ(report[5], row.divByZeroLine);

    // The interrupted code's state, not the handler's fresh one (0x037F and
    // 0x1F80): the x87 masks and the SSE masks (bits 7..12) for invalid,
    // division by zero and overflow are cleared by trapfpe, the others stay.
    EXPECT_EQ(controlWord, 0x037Fu & ~unsigned(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW)) << std::hex << controlWord;
    EXPECT_EQ(mxcsr & 0xFF80u, 0x1F80u & ~((unsigned(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW)) << 7))
        << std::hex << mxcsr;
    EXPECT_EQ(mxcsr & 0x80u, 0u) << "IM must be clear";
    if (row.mxcsrFlag != 0) {
      EXPECT_EQ(mxcsr & row.mxcsrFlag, row.mxcsrFlag) << std::hex << mxcsr;
    }
  }
}

TEST(FloatingPointTrap, WithoutTrapfpeSqrtOfMinusTwoIsQuietNaNComputedAtRunTime) {
  std::feclearexcept(FE_ALL_EXCEPT);
  double const result = crash_with_floating_point_exception();
  EXPECT_TRUE(std::isnan(result));
  // Raised only if the square root was computed, not folded into a constant.
  EXPECT_NE(std::fetestexcept(FE_INVALID), 0);
}

TEST(FloatingPointTrap, HandlerCalledDirectly) {
  struct Row {
    char const* what;
    int sig;
    bool withContext;
    std::string status;
    std::string out;
  };
  const Row rows[] = {
      {"null context", SIGFPE, false, exitedWith(0), ""},
      {"SIGSEGV", SIGSEGV, true, killedBy(SIGABRT), "Signal is not SIGFPE, it's 11.\n"},
      {"SIGUSR1", SIGUSR1, true, killedBy(SIGABRT), "Signal is not SIGFPE, it's 10.\n"},
  };
  for (Row const& row : rows) {
    SCOPED_TRACE(row.what);
    const Outcome outcome = runInChild([&] {
      siginfo_t info{};
      info.si_code = FPE_FLTINV;
      ucontext_t context{};
      fpeSignalHandler(row.sig, &info, row.withContext ? &context : nullptr);
    });
    EXPECT_EQ(outcome.status, row.status);
    EXPECT_EQ(outcome.out, row.out);
  }
}

#define FPE_CODE_ROW(code) \
  { code, #code }

TEST(FloatingPointTrap, CodeNamesAreThoseOfSignalHeader) {
  struct Row {
    int code;
    char const* name;
  };
  const Row rows[] = {
      FPE_CODE_ROW(FPE_INTDIV), FPE_CODE_ROW(FPE_INTOVF), FPE_CODE_ROW(FPE_FLTDIV), FPE_CODE_ROW(FPE_FLTOVF),
      FPE_CODE_ROW(FPE_FLTUND), FPE_CODE_ROW(FPE_FLTRES), FPE_CODE_ROW(FPE_FLTINV), FPE_CODE_ROW(FPE_FLTSUB),
      {0, "FPE_UNKNOWN"},       {9, "FPE_UNKNOWN"},       {-1, "FPE_UNKNOWN"},      {SI_USER, "FPE_UNKNOWN"},
  };
  for (Row const& row : rows) EXPECT_STREQ(fpeCodeName(row.code), row.name) << row.code;
}

// ---------------------------------------------------------------------------
// Installation failures and installation order.

TEST(CrashHandlerInstallation, FailureIsReportedWithExitStatus1) {
  struct Row {
    char const* what;
    void (*install)();
    int sig;
    std::string err;
  };
  const Row rows[] = {
      {"init_backtrace", init_backtrace, SIGSEGV,
       std::string("error setting signal handler for 11 (") + ::strsignal(SIGSEGV) + ")\n"},
      {"trapfpe", trapfpe, SIGFPE, std::string("Yikes: ") + std::strerror(EINVAL) + "\n"},
      {"installFpeHandler", installFpeHandler, SIGFPE, std::string("Yikes: ") + std::strerror(EINVAL) + "\n"},
  };
  for (Row const& row : rows) {
    SCOPED_TRACE(row.what);
    const Outcome outcome = runInChild([&] {
      failingSignal = row.sig;
      row.install();
    });
    EXPECT_EQ(outcome.status, exitedWith(1));
    EXPECT_EQ(outcome.err, row.err);
  }
}

// The first Debug::add starts the logging layer, which installs its own
// fatal-signal handlers; whichever installation comes last handles SIGSEGV.
TEST(CrashHandlerInstallation, LastInstalledHandlerReportsTheSegfault) {
  char const* const loggingReport = "tlog caught a signal: SIGSEGV";
  {
    SCOPED_TRACE("init_backtrace, then logging starts");
    const Outcome outcome = runInChild([] {
      init_backtrace();
      Debug::add("HandlerOrder", "");
      crash_with_segmentation_violation();
    });
    EXPECT_EQ(outcome.status, killedBy(SIGSEGV));
    EXPECT_NE(outcome.err.find(loggingReport), std::string::npos) << outcome.err;
    for (std::string const& line : lines(outcome.err)) EXPECT_NE(line.rfind("signal 11 (", 0), 0u) << line;
  }
  {
    SCOPED_TRACE("logging starts, then init_backtrace");
    const Outcome outcome = runInChild([] {
      Debug::add("HandlerOrder", "");
      init_backtrace();
      crash_with_segmentation_violation();
    });
    EXPECT_EQ(outcome.status, exitedWith(1));
    EXPECT_EQ(outcome.err.find(loggingReport), std::string::npos) << outcome.err;
    // The logging layer's start-up records may come first.
    const std::vector<std::string> report = lines(outcome.err);
    std::size_t first = 0;
    while (first < report.size() && report[first].rfind("signal 11 (", 0) != 0) ++first;
    expectSegfaultReport(report, first);
  }
}

}  // namespace
