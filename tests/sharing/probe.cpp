// Probes of the process-wide statics as the loaded library sees them.  Every
// call goes through the library's own compiled copy of the framework code.
#include <string>

#include <tessik/Debug.h>
#include "enum/QuadParamsMode.h"
#include "notifier/EchoSuppressor.h"
#include "notifier/InfoMessage.h"
#include "notifier/NotifierBundle.h"
#include "notifier/NotifierInserterControl.h"

extern "C" {

bool probe_debugging(char const* name) { return Debug::debugging(name); }

void probe_suppress() { NotifierInserterControl::suppress(); }

void probe_pop() { NotifierInserterControl::pop(); }

bool probe_enabled() { return NotifierInserterControl::enabled(); }

void const* probe_echo_stack() { return &NotifierInserterControl::stack(); }

void const* probe_info_notifier() { return &InfoMessage::infoNotifier(); }

void const* probe_params_mode_names() { return &EnumIO<QuadParamsMode>::enum_names(); }

// Builds a "Parameters Mode" setting in the library, sets it to General and
// notifies, with the echo switched off when quiet is true.
void probe_change_params_mode(bool quiet) {
  NotifierBundle<QuadParamsMode> mode(QuadParamsMode::Duke, "");
  mode.value() = QuadParamsMode::General;
  if (quiet) {
    EchoSuppressor suppressor;
    mode.notifier().notify();
  } else {
    mode.notifier().notify();
  }
}
}
