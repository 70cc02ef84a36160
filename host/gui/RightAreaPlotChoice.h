// RightAreaPlotChoice: the choice of what the right area of a 3-D window
// plots ("Right Area Plot": None, Speed, Eigenvalues), a host toolkit
// choice kept in step with its setting both ways.
//
// It offers pruned(EnumIO<RightAreaPlot>::enum_names()) under the label
// "<notifier's name>: " and shows the setting's value.  A pick by the user
// stores the chosen value and notifies the setting (its echo, JSON report
// and the window that redraws on it run, then this choice shows the stored
// value again); any notification of the setting shows its value, without
// notifying again.  The choice subscribes to the notifier last, when
// built; the notifier must outlive it.  subscriberId() is the notifier's
// name followed by " Widget".
#pragma once

#include <string>

#include <tessik/PubSub.h>
#include "framework/settings/RightAreaPlot.h"
#include "grafon/widgets/ChoiceWidget.h"
#include "grafon/widgets/WidgetGroup.h"
#include "notifier/Notifier.h"

class RightAreaPlotChoice : public grafon::ChoiceWidget, public Subscriber {
 public:
  RightAreaPlotChoice(grafon::WidgetGroup& group, Notifier<RightAreaPlot>& setting);
  ~RightAreaPlotChoice() override;

  void changed_proc() override;
  void receive(Publisher& publisher) override;
  std::string subscriberId() const override;

 private:
  void showSetting();

  Notifier<RightAreaPlot>& setting_;
};
