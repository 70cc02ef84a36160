// ChoiceWidget: a labelled Fl_Choice of names; its value is the index of
// the chosen name.
//
// The names are added one by one as menu items (FLTK's special characters
// quoted, FltkText.h), so item i is name i whatever the names hold.  The
// value part is as wide as the widest name plus room for the arrow.
//
// value() is the index shown, -1 when none is; value(i) shows name i, and
// nothing for an index outside [0, names).  When the user picks another
// name, changed_proc() is called once, then GUI::flushOutput(); an index
// outside [0, names) (FLTK reports -1 when nothing is chosen) is never
// passed on.
//
// Defined in host/grafon/widgets/ChoiceWidget.cpp.
#pragma once

#include <string>
#include <vector>

#include <FL/Fl_Choice.H>

#include "grafon/widgets/LabeledWidget.h"

namespace grafon {

class ChoiceWidget : public LabeledWidget {
 public:
  // Room for the arrow of the choice box beside the widest name.
  static constexpr int arrowWidth = 30;

  ChoiceWidget(WidgetGroup& group, std::vector<std::string> const& choices, std::string const& label);
  ~ChoiceWidget() override;

  int value() const { return choice_->value(); }
  void value(int index);

  std::vector<std::string> const& choices() const { return choices_; }
  Fl_Choice& choice() const { return *choice_; }

  virtual void changed_proc() {}

  char const* kind() const override { return "Choice"; }
  // "<index> <name>", or "-1" when no name is shown.
  std::string valueText() const override;

 private:
  static void picked(Fl_Widget*, void* self);
  bool inRange(int index) const { return index >= 0 && static_cast<std::size_t>(index) < choices_.size(); }

  std::vector<std::string> choices_;
  Fl_Choice* choice_ = nullptr;
};

}  // namespace grafon
