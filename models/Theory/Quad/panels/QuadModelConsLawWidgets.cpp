/*
 * Builds the law-parameter panel: it binds the host's law as the Quad law, takes that law's two
 * triple notifiers, then adds each triple's heading and entries.
 */
#include "panels/QuadModelConsLawWidgets.h"

#include "framework/model/Nerin.h"

// law_ must stay declared before duke_ and unbounded_, because members initialize in declaration
// order and both read law_.
QuadModelConsLawWidgets::QuadModelConsLawWidgets(Nerin& host, grafon::WidgetGroup& group)
    : law_(dynamic_cast<QuadConsLaw&>(host.law())),
      duke_(law_.dukeParamsNotifier()),
      unbounded_(law_.unboundedParamsNotifier()),
      dukeHeading_(group, "", "Duke Flux Params:"),
      dukeEntries_(group, duke_),
      unboundedHeading_(group, "", "Unbounded Flux Params:"),
      unboundedEntries_(group, unbounded_) {}
