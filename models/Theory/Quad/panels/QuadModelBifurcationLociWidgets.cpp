/*
 * Builds the secondary-bifurcation settings panel: a heading, then two choices, each bound to one
 * of the results object's notifiers, added in member order.
 */
#include "panels/QuadModelBifurcationLociWidgets.h"

#include "model/QuadModelResults.h"

QuadModelBifurcationLociWidgets::QuadModelBifurcationLociWidgets(QuadModelResults& results,
                                                                 grafon::WidgetGroup& group)
    : heading_(group, "", "Quad Model Bif. Loci Settings:"),
      sense_(group, results.secBifSenseNotifier()),
      lineLabel_(group, results.secBifLineLabelNotifier()) {}
