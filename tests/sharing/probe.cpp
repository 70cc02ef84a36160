// Probes of the process-wide statics as the loaded library sees them.  Every
// call goes through the library's own compiled copy of the framework code.
#include <string>

#include "enum/QuadParamsMode.h"
#include "notifier/EchoSuppressor.h"
#include "notifier/InfoMessage.h"
#include "notifier/NotifierBundle.h"
#include "notifier/NotifierInserterControl.h"
#include "tessik/Debug.h"

extern "C" {

bool probe_debugging(const char* name) { return Debug::debugging(name); }

void probe_suppress() { NotifierInserterControl::suppress(); }

void probe_pop() { NotifierInserterControl::pop(); }

bool probe_enabled() { return NotifierInserterControl::enabled(); }

const void* probe_echo_stack() { return &NotifierInserterControl::stack(); }

const void* probe_info_notifier() { return &InfoMessage::infoNotifier(); }

const void* probe_params_mode_names() { return &EnumIO<QuadParamsMode>::enum_names(); }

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
