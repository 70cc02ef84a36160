// ListenerCommand: the host's command that makes a listener the active
// listener of a view, so that the view's input events (and "Click" lines)
// go to it.  The argument text is not read.  The view and the listener must
// outlive the command.
//
// Defined in host/framework/commands/ListenerCommand.cpp.
#pragma once

#include <string>

#include "commands/Command.h"
#include "grafon/GuiListener2d.h"
#include "grafon/View2d.h"

class ListenerCommand : public Command {
 public:
  ListenerCommand(grafon::View2d& view, grafon::GuiListener2d& listener);
  ~ListenerCommand() override;

  void execute(std::string const& args) override;

  grafon::View2d& view() const { return view_; }
  grafon::GuiListener2d& listener() const { return listener_; }

 private:
  grafon::View2d& view_;
  grafon::GuiListener2d& listener_;
};
