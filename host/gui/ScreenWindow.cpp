#include "gui/ScreenWindow.h"

ScreenWindow::ScreenWindow(int x, int y, int w, int h, const std::string& title) : Fl_Double_Window(x, y, w, h) {
  copy_label(title.c_str());
  end();
}

ScreenWindow::~ScreenWindow() = default;

void ScreenWindow::draw() {
  ++draws_;
  paint();
}

void ScreenWindow::paint() { Fl_Double_Window::draw(); }
