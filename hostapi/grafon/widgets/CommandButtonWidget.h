// CommandButtonWidget: a button that runs a named command through the
// host's command interpreter, with an entry for the command's arguments
// when it takes any.
//
//   CommandButtonWidget(group, name, takesArguments, disabled, echo)
//     name            the command; also the button's text
//     takesArguments  an entry beside the button holds the argument text;
//                     the line run is "name: text" (just the name while
//                     the entry is blank)
//     disabled        the button starts inactive when true; the value is
//                     read once, the widget keeps no reference to it
//     echo            the line is written to standard output before it
//                     runs, so that what the session wrote replays it
//
// A press runs the line through the command runner of the widget's group
// (WidgetGroup::commandRunner).  Without one, the press is refused with
// the warning "<name>: no command interpreter for this button"
// (LineReport::refuse).  press() does what a click does.
//
// Defined in host/grafon/widgets/CommandButtonWidget.cpp.
#pragma once

#include <string>

#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>

#include "grafon/widgets/LabeledWidget.h"

namespace grafon {

class CommandButtonWidget : public LabeledWidget {
 public:
  // The width of the argument entry.
  static constexpr int argumentsWidth = 160;
  // Room around the name on the button.
  static constexpr int buttonMargin = 20;

  CommandButtonWidget(WidgetGroup& group, std::string name, bool takesArguments, bool const& disabled, bool echo);
  ~CommandButtonWidget() override;

  // The line a press runs now.
  std::string line() const;
  // Runs the line; whether it ran.
  bool press();

  std::string const& name() const { return name_; }
  Fl_Button& button() const { return *button_; }
  // The argument entry, or null when the command takes no arguments.
  Fl_Input* arguments() const { return arguments_; }

  char const* kind() const override { return "CommandButton"; }
  std::string valueText() const override { return line(); }

 private:
  static void pressed(Fl_Widget*, void* self);

  std::string name_;
  bool echo_;
  Fl_Button* button_ = nullptr;
  Fl_Input* arguments_ = nullptr;
};

}  // namespace grafon
