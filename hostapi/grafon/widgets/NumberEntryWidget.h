// NumberEntryWidget<T, Input>: a labelled number entry (T double, Input an
// FLTK input such as Fl_Float_Input).  Its value is the number its text
// reads as.
//
// value(v) shows the shortest text that reads back as exactly v, or v to
// `digits` significant digits when that is shorter (NumberText.h); value()
// reads the text back (NaN when it is no number).  The value part is wide
// enough for `digits` digits with sign, point and exponent.
//
// The user's edit is committed with Enter, or when the entry loses the
// focus after a change; then changed_proc() is called, once per change
// (FLTK clears the changed flag after the callback, so a focus loss after
// Enter calls nothing), and then GUI::flushOutput().
#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "grafon/widgets/LabeledWidget.h"
#include "grafon/widgets/NoCurrentGroup.h"
#include "grafon/widgets/NumberText.h"

namespace grafon {

template <class T, class Input>
class NumberEntryWidget : public LabeledWidget {
  static_assert(std::is_same_v<T, double>, "number entries show doubles");

 public:
  NumberEntryWidget(WidgetGroup& group, std::string const& label, int digits)
      : LabeledWidget(group), digits_(digits) {
    // Digits, sign, point and an exponent such as "e-308".
    int const width = GUI::measure(std::string(static_cast<std::size_t>(digits > 0 ? digits : 1) + 7, '0')).first;
    {
      NoCurrentGroup noCurrent;
      auto input = std::make_unique<Input>(0, 0, width + labelMargin, valueHeight);
      input->textfont(GUI::default_labelfont);
      input->textsize(GUI::default_labelsize);
      input->when(FL_WHEN_ENTER_KEY | FL_WHEN_RELEASE);
      input->callback(&NumberEntryWidget::committed, this);
      setValuePart(*input);
      input_ = input.release();
    }
    relabel(label);
  }
  ~NumberEntryWidget() override = default;

  T value() const { return numberValue(input_->value()); }
  void value(T v) { input_->value(numberText(v, digits_).c_str()); }

  int digits() const { return digits_; }
  Input& input() const { return *input_; }

  virtual void changed_proc() {}

  char const* kind() const override { return "NumberEntry"; }
  std::string valueText() const override { return input_->value(); }

 private:
  static void committed(Fl_Widget*, void* self) {
    static_cast<NumberEntryWidget*>(self)->changed_proc();
    GUI::flushOutput();
  }

  int digits_;
  Input* input_ = nullptr;
};

}  // namespace grafon
