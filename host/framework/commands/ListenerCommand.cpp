// ListenerCommand: activate the listener.
#include "framework/commands/ListenerCommand.h"

ListenerCommand::ListenerCommand(grafon::View2d& view, grafon::GuiListener2d& listener)
    : view_(view), listener_(listener) {}

ListenerCommand::~ListenerCommand() = default;

// Ignores its text; the view keeps the address of listener_, which later Click lines use.
void ListenerCommand::execute(std::string const&) { view_.setActiveListener(&listener_); }
