/*
 * Builds the transitional-lines panel from the extra object's three notifiers and a command
 * button. Only the settings heading goes into the group's sub-group; the other widgets go into the
 * group itself, in member order.
 */
#include "panels/QuadModelTransWidgets.h"

#include "model/QuadModelExtra.h"

QuadModelTransWidgets::QuadModelTransWidgets(QuadModelExtra& extra, grafon::WidgetGroup& group)
    : commandsHeading_(group, "", " Quad Model Trans. Commands:"),
      linesButton_(group, "Transitional Boundary Lines", false, neverDisabled, true),
      settingsHeading_(group.subgroup(), "", " Quad Model Trans. Settings:"),
      projection_(group, extra.linesProjectionNotifier()),
      attributes_(group, extra.linesAttributesNotifier()),
      region_(group, extra.regionNotifier()) {}
