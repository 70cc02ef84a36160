// PanelsWindow: the window of a model's settings panels.
//
// The window holds a scroll area, and in it the host's widget group, whose
// command runner runs the command lines of the panels' buttons.  In that
// group each panel has a widget group of its own, made by the model's
// creators in this order: conservation law, viscosity, bifurcation loci,
// transitional lines, transitional panel, wave curves (a default creator
// makes nothing: its group stays empty and takes no place).  A creator that
// throws leaves its group empty, with one warning on standard error,
//     WARNING: Panels: the <role> panel cannot be shown: <type>: <message>
// and the others go on.  Built with no creators at all (the model has
// none) the window stays empty.
//
// Below the panels a read-only message area, "Messages", shows the last
// messageLines warnings and refusals (showMessage, one line each, wrapped,
// the newest last and kept in view), as standard error has them, so that a
// refused entry says why where it was typed.
//
// The window is as wide as the panels and as high, plus the message area,
// at most maxHeight pixels (the panels scroll), at least 200 x 100.  place(x, y, heightLimit)
// moves it and fits it again, at most heightLimit pixels high.  Destroyed, it destroys
// the panels first, then their groups, so that no widget outlives its
// group and none is deleted twice.  The creators' objects must outlive the
// panels.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <FL/Fl_Multiline_Output.H>
#include <FL/Fl_Scroll.H>

#include "framework/model/ModelWidgetsCreatorsBase.h"
#include "grafon/widgets/WidgetGroup.h"
#include "gui/ScreenWindow.h"

class PanelsWindow : public ScreenWindow {
 public:
  static constexpr int maxHeight = 900;

  PanelsWindow(int x, int y, ModelWidgetsCreatorsBase const* creators, grafon::WidgetGroup::CommandRunner runner);
  ~PanelsWindow() override;

  void place(int x, int y, int heightLimit);

  grafon::WidgetGroup& group() const { return *group_; }

  static constexpr std::size_t messageLines = 4;
  // Adds one message line (a trailing newline dropped).
  void showMessage(std::string const& line);
  // The lines shown, each followed by a newline.
  std::string messages() const;
  // The group of each panel, in creation order.
  std::vector<std::unique_ptr<grafon::WidgetGroup>> const& panelGroups() const { return panelGroups_; }

 private:
  int messagesHeight() const;

  std::unique_ptr<Fl_Scroll> scroll_;
  std::unique_ptr<Fl_Multiline_Output> messages_;
  std::deque<std::string> lines_;
  std::unique_ptr<grafon::WidgetGroup> group_;
  std::vector<std::unique_ptr<grafon::WidgetGroup>> panelGroups_;
  std::vector<std::shared_ptr<void>> panels_;
};
