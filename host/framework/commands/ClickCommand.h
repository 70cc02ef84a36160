// ClickCommand: a button press in a view given as a command line,
//     Click: x y
// with the view coordinates x and y (the form a point listener echoes).
// The view's active listener gets button_proc(x, y).
//
// The text is two finite numbers (read as VecMat::readReal reads them), each
// followed by a blank or the end, and nothing but blanks after them.  A line
// that cannot be carried out clicks nothing and is refused with one of
//     Click: no listener is active; give a listener command first
//     Click: cannot read "<text>": <reason>
// the text stripped of surrounding blanks and in LineReport::shown's form,
// the reason one of
//     x is missing            y is missing
//     x is not a number       y is not a number
//     x is out of range       y is out of range
//     x is not finite         y is not finite
//     text after the two numbers
// The listener is asked for first, so without one nothing is read.  The
// view must outlive the command.
#pragma once

#include <string>

#include "commands/Command.h"
#include "grafon/View2d.h"

class ClickCommand : public Command {
 public:
  explicit ClickCommand(grafon::View2d& view);
  ~ClickCommand() override;

  void execute(std::string const& args) override;

  grafon::View2d& view() const { return view_; }

 private:
  grafon::View2d& view_;
};
