/*
 * Each call builds a further bifurcation-loci panel into the given group, for the held results
 * object.
 */
#include "panels/QuadModelBifurcationLociWidgetsCreator.h"

#include "panels/QuadModelBifurcationLociWidgets.h"

std::shared_ptr<void> QuadModelBifurcationLociWidgetsCreator::create(grafon::WidgetGroup& group) const {
  return std::make_shared<QuadModelBifurcationLociWidgets>(results_, group);
}
