// Segmentation-fault report: init_backtrace() installs crit_err_hdlr for
// SIGSEGV, which writes
//     signal <n> (<description>), address is <fault address> from <caller>
//     [bt]: (1) <symbol>
//     ...
// to standard error and ends the process with status 1.
#pragma once

#include <csignal>

extern "C" {
void init_backtrace();
void crit_err_hdlr(int sig, siginfo_t* info, void* context);
void crash_with_segmentation_violation();
}
