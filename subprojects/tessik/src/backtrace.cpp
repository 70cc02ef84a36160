#include <tessik/backtrace.h>

#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>
#include <ucontext.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "writeAll.h"

#if !defined(__x86_64__)
#error "crit_err_hdlr reads the saved instruction pointer of x86-64"
#endif

using tessik::detail::writeAll;

namespace {

constexpr int kMaxFrames = 100;

// Collects text in a stack buffer and writes it to a descriptor whenever the
// buffer fills and at flush(), so that long symbol names are never cut.
class FdWriter {
 public:
  explicit FdWriter(int fd) : fd_(fd) {}
  FdWriter(FdWriter const&) = delete;
  FdWriter& operator=(FdWriter const&) = delete;

  void append(char const* text, std::size_t size) {
    while (size > 0) {
      if (used_ == sizeof buffer_) flush();
      std::size_t n = sizeof buffer_ - used_;
      if (n > size) n = size;
      std::memcpy(buffer_ + used_, text, n);
      used_ += n;
      text += n;
      size -= n;
    }
  }
  void flush() {
    writeAll(fd_, buffer_, used_);
    used_ = 0;
  }

 private:
  int fd_;
  std::size_t used_ = 0;
  char buffer_[4096];
};

// Fills a caller's buffer, cutting to its size and keeping it NUL-terminated,
// and counts the length of the whole text.
class BufferWriter {
 public:
  BufferWriter(char* buffer, std::size_t size) : buffer_(buffer), size_(size) {
    if (size_ > 0) buffer_[0] = '\0';
  }

  void append(char const* text, std::size_t size) {
    if (length_ + 1 < size_) {
      std::size_t n = size_ - 1 - length_;
      if (n > size) n = size;
      std::memcpy(buffer_ + length_, text, n);
      buffer_[length_ + n] = '\0';
    }
    length_ += size;
  }
  std::size_t length() const { return length_; }

 private:
  char* buffer_;
  std::size_t size_;
  std::size_t length_ = 0;
};

template <class Writer>
void appendText(Writer& out, char const* text) {
  out.append(text, std::strlen(text));
}

// snprintf into a stack buffer, then append.  The formats used here are short.
template <class Writer>
__attribute__((format(printf, 2, 3))) void appendFormat(Writer& out, char const* format, ...) {
  char piece[128];
  va_list args;
  va_start(args, format);
  int const n = std::vsnprintf(piece, sizeof piece, format, args);
  va_end(args);
  if (n <= 0) return;
  out.append(piece, static_cast<std::size_t>(n) < sizeof piece ? static_cast<std::size_t>(n) : sizeof piece - 1);
}

// The symbol text of one address, as backtrace_symbols(3) forms it, but
// without allocating: the module and symbol come from dladdr1, and an address
// that no symbol covers is given relative to the module's load bias.
template <class Writer>
void appendSymbol(Writer& out, void* address) {
  Dl_info info{};
  link_map* map = nullptr;
  int const found = ::dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP);
  if (found == 0 || info.dli_fname == nullptr || info.dli_fname[0] == '\0') {
    appendFormat(out, "[%p]", address);
    return;
  }
  char const* symbol = info.dli_sname != nullptr ? info.dli_sname : "";
  void const* base = info.dli_sname != nullptr ? info.dli_saddr : reinterpret_cast<void*>(map->l_addr);
  appendText(out, info.dli_fname);
  appendText(out, "(");
  appendText(out, symbol);
  if (info.dli_sname == nullptr && base == nullptr) {
    appendFormat(out, ") [%p]", address);
    return;
  }
  auto const a = reinterpret_cast<std::uintptr_t>(address);
  auto const b = reinterpret_cast<std::uintptr_t>(base);
  char const sign = a >= b ? '+' : '-';
  auto const offset = static_cast<std::ptrdiff_t>(a >= b ? a - b : b - a);
  appendFormat(out, "%c%#tx) [%p]", sign, offset, address);
}

// The system's description of a signal, from a static table (strsignal may
// format into a buffer and translate, which is not safe inside a handler).
template <class Writer>
void appendSignalDescription(Writer& out, int sig) {
  if (char const* description = ::sigdescr_np(sig)) {
    appendText(out, description);
  } else {
    appendFormat(out, "Unknown signal %d", sig);
  }
}

}  // namespace

extern "C" {

std::size_t format_backtrace_symbol(void* address, char* buffer, std::size_t size) {
  BufferWriter out(buffer, size);
  appendSymbol(out, address);
  return out.length();
}

void crit_err_hdlr(int sig, siginfo_t* info, void* context) {
  void* frames[kMaxFrames];
  int const size = ::backtrace(frames, kMaxFrames);

  void* caller = nullptr;
  if (context != nullptr) {
    auto const* uc = static_cast<ucontext_t const*>(context);
    caller = reinterpret_cast<void*>(uc->uc_mcontext.gregs[REG_RIP]);
  }

  FdWriter out(STDERR_FILENO);
  appendFormat(out, "signal %d (", sig);
  appendSignalDescription(out, sig);
  appendFormat(out, "), address is %p from %p\n", info != nullptr ? info->si_addr : nullptr, caller);

  // Frame 1 is the signal trampoline; the interrupted instruction says more.
  if (caller != nullptr) frames[1] = caller;

  for (int i = 1; i < size; ++i) {
    appendFormat(out, "[bt]: (%d) ", i);
    appendSymbol(out, frames[i]);
    out.append("\n", 1);
  }
  out.flush();
  ::_exit(1);
}

void init_backtrace() {
  // The first backtrace() loads the unwinder, which allocates; do it here so
  // the handler does not.  Likewise bind everything the handler calls.
  void* frame[1];
  ::backtrace(frame, 1);
  char probe[256];
  format_backtrace_symbol(reinterpret_cast<void*>(&init_backtrace), probe, sizeof probe);
  (void)::sigdescr_np(SIGSEGV);

  struct sigaction action {};
  action.sa_sigaction = crit_err_hdlr;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART | SA_SIGINFO;
  if (::sigaction(SIGSEGV, &action, nullptr) != 0) {
    std::fprintf(stderr, "error setting signal handler for %d (%s)\n", SIGSEGV, ::strsignal(SIGSEGV));
    std::exit(1);
  }
}

// Not inlined, and not instrumented by AddressSanitizer (its shadow check of
// 0xdeadbeef would fault first, at another address).
__attribute__((noinline, used, no_sanitize("address"))) void crash_with_segmentation_violation() {
  char volatile* const invalid = reinterpret_cast<char volatile*>(0xdeadbeef);
  *invalid = 32;
}

}  // extern "C"
