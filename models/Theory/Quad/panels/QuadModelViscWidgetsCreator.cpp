/*
 * Each call builds a new viscosity panel into the group, for the held host.
 */
#include "panels/QuadModelViscWidgetsCreator.h"

#include "panels/QuadModelViscWidgets.h"

std::shared_ptr<void> QuadModelViscWidgetsCreator::create(grafon::WidgetGroup& group) const {
  return std::make_shared<QuadModelViscWidgets>(host_, group);
}
