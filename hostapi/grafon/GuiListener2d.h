// grafon::GuiListener2d: what a 2-D view tells the object listening to it.
// A view hands each input event to its active listener (View2d) through one
// of the event procedures: a button press at view coordinates (x, y), a drag
// to (x, y), a key with its code, and the top, left and right keys.  Every
// procedure does nothing unless a listener overrides it.
//
// Defined in host/grafon/GuiListener2d.cpp.
#pragma once

namespace grafon {

class GuiListener2d {
 public:
  GuiListener2d() = default;
  GuiListener2d(GuiListener2d const &) = default;
  GuiListener2d &operator=(GuiListener2d const &) = default;
  virtual ~GuiListener2d();

  virtual void button_proc(double x, double y);
  virtual void drag_proc(double x, double y);
  virtual void keyboard_proc(int key);
  virtual void topkey_proc();
  virtual void leftkey_proc();
  virtual void rightkey_proc();
};

}  // namespace grafon
