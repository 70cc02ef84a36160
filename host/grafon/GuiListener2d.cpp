// grafon::GuiListener2d: the event procedures that ignore their event.
#include "grafon/GuiListener2d.h"

namespace grafon {

GuiListener2d::~GuiListener2d() = default;

void GuiListener2d::button_proc(double, double) {}

void GuiListener2d::drag_proc(double, double) {}

void GuiListener2d::keyboard_proc(int) {}

void GuiListener2d::topkey_proc() {}

void GuiListener2d::leftkey_proc() {}

void GuiListener2d::rightkey_proc() {}

}  // namespace grafon
