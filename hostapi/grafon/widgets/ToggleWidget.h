// ToggleWidget: a labelled set of switches, one Fl_Check_Button per name,
// in one row (horizontal) or one column.  Its value is a bit mask: bit i is
// switch i.  The switches stand as a bit set is written, the highest first
// and switch 0 last (at the right end of a row, the bottom of a column), so
// that they read in the order of the set's text form ("10110").
//
// value() reads the mask from the buttons; value(mask) sets button i to
// bit i (higher bits are ignored).  When the user flips a switch,
// changed_proc() is called once, then GUI::flushOutput().  At most 32 names (std::invalid_argument
// otherwise).
//
// Defined in host/grafon/widgets/ToggleWidget.cpp.
#pragma once

#include <string>
#include <vector>

#include <FL/Fl_Check_Button.H>

#include "grafon/widgets/LabeledWidget.h"

namespace grafon {

class ToggleWidget : public LabeledWidget {
 public:
  static constexpr std::size_t maxToggles = 32;
  // Room for the check box beside a name.
  static constexpr int boxWidth = 26;

  ToggleWidget(WidgetGroup& group, std::vector<std::string> names, std::string label, bool horizontal);
  ~ToggleWidget() override;

  unsigned value() const;
  void value(unsigned mask);

  std::vector<std::string> const& names() const { return names_; }
  Fl_Check_Button& button(std::size_t i) const { return *buttons_.at(i); }

  virtual void changed_proc() {}

  char const* kind() const override { return "Toggle"; }
  // The switches as they stand, '1' for on, switch 0 last ("10110":
  // switch 0 off, switches 1, 2 and 4 on).
  std::string valueText() const override;

 private:
  static void flipped(Fl_Widget*, void* self);

  std::vector<std::string> names_;
  std::vector<Fl_Check_Button*> buttons_;
};

}  // namespace grafon
