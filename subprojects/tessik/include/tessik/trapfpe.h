// Floating-point traps: trapfpe() clears the exception flags, traps invalid
// operation, division by zero and overflow (not underflow, not inexact) for
// the calling thread, and installs fpeSignalHandler for SIGFPE (SA_SIGINFO,
// nothing blocked).  If the handler cannot be installed it prints the system
// error prefixed with "Yikes" (perror) and exits with status 1.
//
// fpeSignalHandler writes to standard output, with write(2) so that the report
// survives the abort() even when standard output is a pipe or a file:
//     X87CR:   0x%04X                 x87 control word
//     X87SR:   0x%04X                 x87 status word
//     MXCSR:   0x%08X                 SSE control and status register
//     signal:  SIGFPE with code %s    fpeCodeName(si_code)
//     invalid flag:    0x%04X         raised flags & FE_INVALID (1)
//     divByZero flag:  0x%04X         raised flags & FE_DIVBYZERO (4)
// then aborts.  The registers and flags are those of the interrupted code, read
// from the saved context (the kernel starts a handler with a fresh
// floating-point state); the raised flags are the exception bits of the saved
// MXCSR and x87 status word.  For another signal it writes
// "Signal is not SIGFPE, it's %i.\n" and aborts; with a null context it
// returns without doing anything.
//
// A host-side diagnostic only: the model computes with NaN on purpose, and a
// comparison with NaN raises the invalid-operation trap.  Whichever of trapfpe
// and the logging layer's start runs last owns SIGFPE; abort() raises SIGABRT,
// which the logging layer reports when it is started.
#pragma once

#include <csignal>

extern "C" {
void trapfpe();
void installFpeHandler();
void fpeSignalHandler(int sig, siginfo_t* info, void* context);
// Returns sqrt(-2.0), computed at run time: a quiet NaN, or SIGFPE once
// trapfpe() has enabled the invalid-operation trap.
double crash_with_floating_point_exception();
// The name of a SIGFPE code: "FPE_INTDIV" (1) ... "FPE_FLTSUB" (8), else "FPE_UNKNOWN".
char const* fpeCodeName(int code);
}
