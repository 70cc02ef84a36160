/*
 * Builds the panel window: a scroll area that holds the host's widget group, and a wrapped message
 * strip below it. Each creator role fills its own sub-group inside that group. The panel objects
 * the creators return are kept in panels_, so they live as long as the window. place sizes the
 * window to the group's height plus the strip, and showMessage keeps a rolling list of the last
 * messageLines lines.
 */
#include "gui/PanelsWindow.h"

#include <FL/Fl.H>

#include "grafon/widgets/GUI.h"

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
  // Starts at the window's initial size; place gives it its final size.
  scroll_ = std::make_unique<Fl_Scroll>(0, 0, w(), h());
  // Closes the scroll as the current group, so the widgets made next are not added to it
  // automatically.
  scroll_->end();
  add(*scroll_);
  resizable(*scroll_);
  messages_ = std::make_unique<Fl_Multiline_Output>(0, h() - messagesHeight(), w(), messagesHeight(), "Messages");
  messages_->labeltype(FL_NO_LABEL);
  messages_->textsize(grafon::GUI::default_labelsize);
  messages_->textfont(grafon::GUI::default_labelfont);
  messages_->color(FL_BACKGROUND_COLOR);
  messages_->wrap(1);  // long messages wrap; the newest stays in view
  add(*messages_);
  group_ = std::make_unique<grafon::WidgetGroup>(0, 0);
  group_->commandRunner(std::move(runner));
  scroll_->add(*group_);

  if (creators != nullptr) {
    // Each accessor is called later, inside the try, so a throwing accessor fails only its own
    // role.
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
      // Each role gets a sub-group even when its creator throws or makes nothing, so with creators
      // there are always six groups.
      panelGroups_.push_back(std::make_unique<grafon::WidgetGroup>(0, 0));
      group_->append(*panelGroups_.back());
      try {
        // A null result means the creator made no panel, and nothing is kept.
        if (std::shared_ptr<void> panel = creator().create(*panelGroups_.back())) panels_.push_back(std::move(panel));
      } catch (std::exception const& e) {
        std::cerr << "WARNING: Panels: the " << role << " panel cannot be shown: " << typeid(e).name() << ": "
                  << e.what() << "\n";
      }
    }
  }

  // Fitted now with the largest allowed height; the session places the window again with the
  // screen's limit.
  place(x, y, maxHeight);
}

int PanelsWindow::messagesHeight() const {
  // With a label size of 14 this is 4 * 18 + 6 = 78 pixels.
  return static_cast<int>(messageLines) * (grafon::GUI::default_labelsize + 4) + 6;
}

void PanelsWindow::place(int x, int y, int heightLimit) {
  // Fitted to the panels and the message area; panels higher than the
  // limit scroll.
  int const messages = messagesHeight();
  int width = std::max(group_->w(), 200);
  // The upper bound is raised to at least 100 so that std::clamp always gets low <= high. For
  // example, panels 1200 pixels high with a limit of 800 give 800.
  int const height = std::clamp(group_->h() + messages, 100, std::max(100, std::min(heightLimit, maxHeight)));
  int const panelsHeight = height - messages;
  // When the panels overflow, the width grows by the scrollbar's size so that the bar does not
  // cover them.
  if (group_->h() > panelsHeight) width += Fl::scrollbar_size();
  resize(x, y, width, height);
  scroll_->resize(0, 0, width, panelsHeight);
  messages_->resize(0, panelsHeight, width, messages);
}

void PanelsWindow::showMessage(std::string const& line) {
  std::string text = line;
  if (!text.empty() && text.back() == '\n') text.pop_back();
  lines_.push_back(std::move(text));
  while (lines_.size() > messageLines) lines_.pop_front();
  messages_->value(messages().c_str());
  // Moving the cursor to the end brings the newest line into view.
  messages_->position(messages_->size());
  messages_->redraw();
}

std::string PanelsWindow::messages() const {
  std::string text;
  for (std::string const& l : lines_) text += l + "\n";
  return text;
}

PanelsWindow::~PanelsWindow() {
  hide();
  panels_.clear();
  while (!panelGroups_.empty()) panelGroups_.pop_back();
  group_.reset();
  scroll_.reset();
  messages_.reset();
}
