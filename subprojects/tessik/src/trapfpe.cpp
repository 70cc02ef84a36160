#include <tessik/trapfpe.h>

#include <fenv.h>
#include <ucontext.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include "writeAll.h"

#if !defined(__x86_64__)
#error "fpeSignalHandler reads the x87 and SSE state of x86-64"
#endif

using tessik::detail::writeAll;

namespace {

struct FpState {
  unsigned controlWord;
  unsigned statusWord;
  unsigned mxcsr;
};

// The interrupted code's state, saved by the kernel in the signal frame; the
// handler's own state, should a context come without it.
FpState interruptedState(ucontext_t const& uc) {
  if (auto const* fp = uc.uc_mcontext.fpregs) {
    return {fp->cwd, fp->swd, fp->mxcsr};
  }
  unsigned short cw = 0;
  unsigned short sw = 0;
  unsigned mxcsr = 0;
  asm volatile("fnstcw %0" : "=m"(cw));
  asm volatile("fnstsw %0" : "=m"(sw));
  asm volatile("stmxcsr %0" : "=m"(mxcsr));
  return {cw, sw, mxcsr};
}

}  // namespace

extern "C" {

char const* fpeCodeName(int code) {
  switch (code) {
    case FPE_INTDIV: return "FPE_INTDIV";
    case FPE_INTOVF: return "FPE_INTOVF";
    case FPE_FLTDIV: return "FPE_FLTDIV";
    case FPE_FLTOVF: return "FPE_FLTOVF";
    case FPE_FLTUND: return "FPE_FLTUND";
    case FPE_FLTRES: return "FPE_FLTRES";
    case FPE_FLTINV: return "FPE_FLTINV";
    case FPE_FLTSUB: return "FPE_FLTSUB";
    default: return "FPE_UNKNOWN";
  }
}

void fpeSignalHandler(int sig, siginfo_t* info, void* context) {
  if (context == nullptr) return;
  auto const& uc = *static_cast<ucontext_t const*>(context);
  char const* codeName = fpeCodeName(info != nullptr ? info->si_code : 0);
  const FpState state = interruptedState(uc);
  // The exception bits sit at the same places in the x87 status word and in
  // MXCSR; fetestexcept reads them the same way.
  unsigned const raised = (state.statusWord | state.mxcsr) & FE_ALL_EXCEPT;

  char report[512];
  int n;
  if (sig == SIGFPE) {
    n = std::snprintf(report, sizeof report,
                      "X87CR:   0x%04X\n"
                      "X87SR:   0x%04X\n"
                      "MXCSR:   0x%08X\n"
                      "signal:  SIGFPE with code %s\n"
                      "invalid flag:    0x%04X\n"
                      "divByZero flag:  0x%04X\n",
                      state.controlWord, state.statusWord, state.mxcsr, codeName,
                      raised & static_cast<unsigned>(FE_INVALID), raised & static_cast<unsigned>(FE_DIVBYZERO));
  } else {
    n = std::snprintf(report, sizeof report, "Signal is not SIGFPE, it's %i.\n", sig);
  }
  if (n > 0)
    writeAll(STDOUT_FILENO, report,
             static_cast<std::size_t>(n) < sizeof report ? static_cast<std::size_t>(n) : sizeof report - 1);
  std::abort();
}

void installFpeHandler() {
  struct sigaction action {};
  action.sa_sigaction = fpeSignalHandler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_SIGINFO;
  if (::sigaction(SIGFPE, &action, nullptr) != 0) {
    std::perror("Yikes");
    std::exit(1);
  }
}

void trapfpe() {
  ::feclearexcept(FE_ALL_EXCEPT);
  ::feenableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  installFpeHandler();
}

// Not inlined, and the operand is volatile, so the square root is computed
// here at run time and never folded into a constant NaN.
__attribute__((noinline, used)) double crash_with_floating_point_exception() {
  double volatile operand = -2.0;
  return std::sqrt(operand);
}

}  // extern "C"
