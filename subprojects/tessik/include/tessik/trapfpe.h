// Floating-point traps: trapfpe() clears the exception flags, traps invalid
// operation, division by zero and overflow, and installs fpeSignalHandler,
// which prints the interrupted code's x87 control and status words, MXCSR, the
// signal code and the invalid and division-by-zero flags on standard output,
// then aborts.
//
// A host-side diagnostic only: the model computes with NaN on purpose, and a
// comparison with NaN raises the invalid-operation trap.
#pragma once

#include <csignal>

extern "C" {
void trapfpe();
void installFpeHandler();
void fpeSignalHandler(int sig, siginfo_t* info, void* context);
double crash_with_floating_point_exception();
// The name of a SIGFPE code: "FPE_INTDIV" (1) ... "FPE_FLTSUB" (8), else "FPE_UNKNOWN".
const char* fpeCodeName(int code);
}
