/*
 * Base for the GUI's top-level windows: draw counts each drawing and then calls paint, and the
 * close callback hides the window unless the key was Escape.
 */
#include "gui/ScreenWindow.h"

#include <FL/Fl.H>

ScreenWindow::ScreenWindow(int x, int y, int w, int h, std::string const& title) : Fl_Double_Window(x, y, w, h) {
  // Copied, so a temporary title is fine.
  copy_label(title.c_str());
  callback(&ScreenWindow::closeRequested);
  end();
}

ScreenWindow::~ScreenWindow() = default;

void ScreenWindow::draw() {
  ++draws_;
  paint();
}

void ScreenWindow::paint() { Fl_Double_Window::draw(); }

void ScreenWindow::closeRequested(Fl_Widget* window, void*) {
  // FLTK calls a window's callback for Escape too, as a shortcut.
  bool const escape = Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape;
  if (!escape) window->hide();
}
