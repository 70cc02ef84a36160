// GuiSession::openDisplay, apart from the rest: the X headers define
// macros (None, Opposite, ...) that clash with the host's names.
#include "gui/GuiSession.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <cstdlib>

#include "commands/LineReport.h"
#include "grafon/widgets/GUI.h"

bool GuiSession::openDisplay(std::string& error) {
  char const* name = std::getenv("DISPLAY");
  if (name == nullptr || *name == '\0') {
    error = "DISPLAY is not set";
    return false;
  }
  // FLTK ends the process when it cannot open the display: try first.
  // The trial connection closes only after FLTK's is open: an X server
  // that loses its last client resets, and refuses connections meanwhile.
  Display* probe = XOpenDisplay(nullptr);
  if (probe == nullptr) {
    error = "cannot open the display '" + LineReport::shown(name) + "'";
    return false;
  }
  fl_open_display();
  XCloseDisplay(probe);
  grafon::GUI::setActive(true);
  return true;
}
