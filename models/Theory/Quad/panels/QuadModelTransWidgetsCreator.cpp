/*
 * Each call builds a new transitional-lines panel into the group, for the held extra object.
 */
#include "panels/QuadModelTransWidgetsCreator.h"

#include "panels/QuadModelTransWidgets.h"

std::shared_ptr<void> QuadModelTransWidgetsCreator::create(grafon::WidgetGroup& group) const {
  return std::make_shared<QuadModelTransWidgets>(extra_, group);
}
