// ScreenWindow: a top-level, double-buffered window of the GUI that counts
// how often it was drawn, so that the host can tell when every window has
// been exposed.  Its title is copied.  paint() draws the window's content
// (by default its child widgets); the count goes up before each drawing.
//
// Escape never closes it (FLTK's default window callback would hide the
// window for good, from inside any entry of it); the window manager's close
// request hides it, and the GUI's loop ends once every window is hidden.
#pragma once

#include <FL/Fl_Double_Window.H>

#include <cstddef>
#include <string>

class ScreenWindow : public Fl_Double_Window {
 public:
  ScreenWindow(int x, int y, int w, int h, std::string const& title);
  ScreenWindow(ScreenWindow const&) = delete;
  ScreenWindow& operator=(ScreenWindow const&) = delete;
  ~ScreenWindow() override;

  std::size_t drawCount() const { return draws_; }
  std::string title() const { return label() ? label() : ""; }

  void draw() final;

 protected:
  virtual void paint();

 private:
  static void closeRequested(Fl_Widget* window, void*);

  std::size_t draws_ = 0;
};
