#include "gui/PanelsWindow.h"

#include <FL/Fl.H>

#include <algorithm>
#include <exception>
#include <functional>
#include <iostream>
#include <string>
#include <typeinfo>
#include <utility>

PanelsWindow::PanelsWindow(int x, int y, ModelWidgetsCreatorsBase const* creators,
                           grafon::WidgetGroup::CommandRunner runner)
    : ScreenWindow(x, y, 200, 100, "Panels") {
  scroll_ = std::make_unique<Fl_Scroll>(0, 0, w(), h());
  scroll_->end();
  add(*scroll_);
  resizable(*scroll_);
  group_ = std::make_unique<grafon::WidgetGroup>(0, 0);
  group_->commandRunner(std::move(runner));
  scroll_->add(*group_);

  if (creators != nullptr) {
    const std::pair<char const*, std::function<ModelWidgetsCreator const&()>> roles[] = {
        {"conservation law",
         [creators]() -> ModelWidgetsCreator const& { return creators->consLawWidgetsCreator(); }},
        {"viscosity", [creators]() -> ModelWidgetsCreator const& { return creators->viscWidgetsCreator(); }},
        {"bifurcation loci",
         [creators]() -> ModelWidgetsCreator const& { return creators->bifurcationLociWidgetsCreator(); }},
        {"transitional lines",
         [creators]() -> ModelWidgetsCreator const& { return creators->transWidgetsCreator(); }},
        {"transitional panel",
         [creators]() -> ModelWidgetsCreator const& { return creators->transitionalPanelCreator(); }},
        {"wave curves", [creators]() -> ModelWidgetsCreator const& { return creators->waveCurvesWidgetsCreator(); }},
    };
    for (auto const& [role, creator] : roles) {
      panelGroups_.push_back(std::make_unique<grafon::WidgetGroup>(0, 0));
      group_->append(*panelGroups_.back());
      try {
        if (std::shared_ptr<void> panel = creator().create(*panelGroups_.back())) panels_.push_back(std::move(panel));
      } catch (std::exception const& e) {
        std::cerr << "WARNING: Panels: the " << role << " panel cannot be shown: " << typeid(e).name() << ": "
                  << e.what() << "\n";
      }
    }
  }

  place(x, y, maxHeight);
}

void PanelsWindow::place(int x, int y, int heightLimit) {
  // Fitted to the panels; what is higher than the limit scrolls.
  int width = std::max(group_->w(), 200);
  int const height = std::clamp(group_->h(), 100, std::max(100, heightLimit));
  if (group_->h() > height) width += Fl::scrollbar_size();
  resize(x, y, width, height);
  scroll_->resize(0, 0, width, height);
}

PanelsWindow::~PanelsWindow() {
  hide();
  panels_.clear();
  while (!panelGroups_.empty()) panelGroups_.pop_back();
  group_.reset();
  scroll_.reset();
}
