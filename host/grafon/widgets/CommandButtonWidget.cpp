/*
 * A push button that builds a command line when pressed and hands it to the command runner of the
 * nearest enclosing WidgetGroup that has one. The line is the button's name, or the name and the
 * trimmed text of an input beside the button when it takes arguments. The constructor sets up
 * either the bare button or a row of button and input as the single value part. press() does the
 * work, and pressed() is the FLTK callback that forwards to it and flushes output. With no runner,
 * the press is refused through LineReport and returns false.
 */
#include "grafon/widgets/CommandButtonWidget.h"

#include <iostream>
#include <memory>
#include <utility>

#include <tessik/stringUtil.h>
#include "commands/LineReport.h"
#include "grafon/widgets/FltkText.h"
#include "grafon/widgets/NoCurrentGroup.h"

namespace grafon {

CommandButtonWidget::CommandButtonWidget(WidgetGroup& group, std::string name, bool takesArguments,
                                         bool const& disabled, bool echo)
    : LabeledWidget(group), name_(std::move(name)), echo_(echo) {
  int const buttonWidth = GUI::measure(name_).first + buttonMargin;
  {
    NoCurrentGroup noCurrent;
    auto button = std::make_unique<Fl_Button>(0, 0, buttonWidth, valueHeight);
    button->copy_label(fltkButtonLabel(name_).c_str());
    button->labelfont(GUI::default_labelfont);
    button->labelsize(GUI::default_labelsize);
    button->callback(&CommandButtonWidget::pressed, this);
    // disabled is read only here, so the flag it refers to need not outlive the constructor.
    if (disabled) button->deactivate();
    if (!takesArguments) {
      setValuePart(*button);
      button_ = button.release();
    } else {
      auto row = std::make_unique<Fl_Group>(0, 0, buttonWidth + argumentsWidth, valueHeight);
      // The Fl_Group constructor makes the new row current; clearing that keeps the input from
      // joining the row implicitly, so it is added explicitly after the button.
      Fl_Group::current(nullptr);
      row->resizable(nullptr);
      auto entry = std::make_unique<Fl_Input>(buttonWidth, 0, argumentsWidth, valueHeight);
      entry->textfont(GUI::default_labelfont);
      entry->textsize(GUI::default_labelsize);
      row->add(*button);
      button_ = button.release();
      row->add(*entry);
      arguments_ = entry.release();
      setValuePart(*row);
      row.release();
    }
  }
  relabel("");
}

CommandButtonWidget::~CommandButtonWidget() = default;

std::string CommandButtonWidget::line() const {
  const std::string args = arguments_ != nullptr ? stripSurroundingWhiteSpace(arguments_->value()) : std::string();
  // Arguments "  10 -1 " on "Flux Params" give "Flux Params: 10 -1"; blank arguments give the name
  // alone.
  return args.empty() ? name_ : name_ + ": " + args;
}

bool CommandButtonWidget::press() {
  WidgetGroup const* holder = group();
  WidgetGroup::CommandRunner const* run = holder != nullptr ? holder->commandRunner() : nullptr;
  if (run == nullptr) {
    LineReport::refuse(LineReport::shown(name_) + ": no command interpreter for this button");
    return false;
  }
  const std::string text = line();
  if (echo_) std::cout << text << "\n";
  return (*run)(text);
}

void CommandButtonWidget::pressed(Fl_Widget*, void* self) {
  static_cast<CommandButtonWidget*>(self)->press();
  GUI::flushOutput();
}

}  // namespace grafon
