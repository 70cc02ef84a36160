// QuadModelTransWidgets: the panel of the transitional boundary lines of
// the Quad model's extra object, in a widget group, top to bottom:
//   " Quad Model Trans. Commands:"     heading
//   "Transitional Boundary Lines"      command button: runs the command
//                                      without arguments, echoing it
//   " Quad Model Trans. Settings:"     heading, in the group's sub-group
//   the choice of "Trans. Boundary Lines Projection", the switches of
//   "Trans. Boundary Lines Attributes" and the choice of "Transitional
//   Region", in the group itself.
#pragma once

#include "enum/QuadTransitionalRegion.h"
#include "framework/settings/CurveAttributes.h"
#include "framework/settings/Projection.h"
#include "grafon/widgets/CommandButtonWidget.h"
#include "grafon/widgets/MessageWidget.h"
#include "grafon/widgets/WidgetGroup.h"
#include "panels/NotifierWidgets.h"

class QuadModelExtra;

class QuadModelTransWidgets {
 public:
  using Attributes = grafon::NotifierToggleGeneral<CurveAttributes, BitsetConverter<CurveAttributes>>;

  QuadModelTransWidgets(QuadModelExtra& extra, grafon::WidgetGroup& group);
  QuadModelTransWidgets(QuadModelTransWidgets const&) = delete;
  QuadModelTransWidgets& operator=(QuadModelTransWidgets const&) = delete;

  grafon::CommandButtonWidget& linesButton() { return linesButton_; }
  grafon::NotifierChoice<Projection, 0>& projectionChoice() { return projection_; }
  Attributes& attributesToggles() { return attributes_; }
  grafon::NotifierChoice<QuadTransitionalRegion, 0>& regionChoice() { return region_; }

 private:
  // The button is never disabled.
  static constexpr bool neverDisabled = false;

  grafon::MessageWidget commandsHeading_;
  grafon::CommandButtonWidget linesButton_;
  grafon::MessageWidget settingsHeading_;
  grafon::NotifierChoice<Projection, 0> projection_;
  Attributes attributes_;
  grafon::NotifierChoice<QuadTransitionalRegion, 0> region_;
};
