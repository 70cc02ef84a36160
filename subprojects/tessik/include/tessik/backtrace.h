// Segmentation-fault report: init_backtrace() installs crit_err_hdlr for
// SIGSEGV (SA_RESTART | SA_SIGINFO, nothing blocked), which writes
//     signal <n> (<description>), address is <fault address> from <caller>
//     [bt]: (1) <symbol>
//     [bt]: (2) <symbol>
//     ...
// to standard error and ends the process with status 1.  <caller> is the
// instruction at which the signal interrupted the program (the saved RIP); it
// takes the place of frame 1, the signal trampoline.  Frame 0, the handler
// itself, is not written.  At most 100 frames are collected.
//
// The handler does nothing that is unsafe inside a signal handler: it formats
// into stack buffers, writes with write(2), symbolises without allocating
// (format_backtrace_symbol) and ends with _exit(1), so atexit handlers and
// static destructors do not run on a possibly corrupted heap.
//
// If the handler cannot be installed, init_backtrace writes
// "error setting signal handler for 11 (<description>)\n" to standard error
// and exits with status 1.
//
// Whichever of init_backtrace and the logging layer's start (the first
// Debug::add or Debug::init) runs last owns SIGSEGV.
#pragma once

#include <csignal>
#include <cstddef>

extern "C" {
void init_backtrace();
[[noreturn]] void crit_err_hdlr(int sig, siginfo_t* info, void* context);
// Stores 32 through the address 0xdeadbeef, which raises SIGSEGV.
void crash_with_segmentation_violation();

// Writes the symbol text of a code address into buffer, NUL-terminated and cut
// to size, in the layout of backtrace_symbols(3):
//     <module>(<symbol>+<offset>) [<address>]   a symbol covers the address
//     <module>(+<offset>) [<address>]           no symbol: offset from the load bias
//     [<address>]                               no module
// Returns the length of the whole text, like snprintf.  Does not allocate.
std::size_t format_backtrace_symbol(void* address, char* buffer, std::size_t size);
}
