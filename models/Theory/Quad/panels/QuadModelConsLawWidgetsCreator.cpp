/*
 * Each call builds a new law-parameter panel into the group, for the held host.
 */
#include "panels/QuadModelConsLawWidgetsCreator.h"

#include "panels/QuadModelConsLawWidgets.h"

std::shared_ptr<void> QuadModelConsLawWidgetsCreator::create(grafon::WidgetGroup& group) const {
  return std::make_shared<QuadModelConsLawWidgets>(host_, group);
}
