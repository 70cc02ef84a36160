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
// The window is as wide as the panels and as high, at most maxHeight
// pixels (the rest scrolls), at least 200 x 100.  place(x, y, heightLimit)
// moves it and fits it again, at most heightLimit pixels high.  Destroyed, it destroys
// the panels first, then their groups, so that no widget outlives its
// group and none is deleted twice.  The creators' objects must outlive the
// panels.
#pragma once

#include <memory>
#include <vector>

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
  // The group of each panel, in creation order.
  std::vector<std::unique_ptr<grafon::WidgetGroup>> const& panelGroups() const { return panelGroups_; }

 private:
  std::unique_ptr<Fl_Scroll> scroll_;
  std::unique_ptr<grafon::WidgetGroup> group_;
  std::vector<std::unique_ptr<grafon::WidgetGroup>> panelGroups_;
  std::vector<std::shared_ptr<void>> panels_;
};
