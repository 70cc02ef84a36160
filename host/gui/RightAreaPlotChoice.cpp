/*
 * Keeps a choice widget and a RightAreaPlot notifier in step both ways. A user pick stores the
 * value and notifies the setting; every notification sets the widget from the setting's index.
 */
#include "gui/RightAreaPlotChoice.h"

#include "grafon/widgets/Pruned.h"

RightAreaPlotChoice::RightAreaPlotChoice(grafon::WidgetGroup& group, Notifier<RightAreaPlot>& setting)
    : grafon::ChoiceWidget(group, grafon::pruned(EnumIO<RightAreaPlot>::enum_names()), setting.name() + ": "),
      setting_(setting) {
  subscribe(setting_);
  showSetting();
}

RightAreaPlotChoice::~RightAreaPlotChoice() = default;

void RightAreaPlotChoice::changed_proc() {
  // value() is the chosen item's index, cast straight to the enum.
  setting_.values()[0] = static_cast<RightAreaPlot>(value());
  setting_.notify();
}

void RightAreaPlotChoice::receive(Publisher&) { showSetting(); }

std::string RightAreaPlotChoice::subscriberId() const { return setting_.name() + " Widget"; }

void RightAreaPlotChoice::showSetting() { value(static_cast<int>(enumIndex(setting_.values()[0]))); }
