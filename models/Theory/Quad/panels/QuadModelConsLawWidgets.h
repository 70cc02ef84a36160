// QuadModelConsLawWidgets: the panel of the Quad law's two parameter
// triples, in a widget group, top to bottom:
//   "Duke Flux Params:"        entries a, b, c of "Duke Flux Params"
//   "Unbounded Flux Params:"   entries a, b, c of "Unbounded Flux Params"
// The host's law is cast to the Quad law first: a law of another model
// raises std::bad_cast before anything is added to the group.  Either
// triple's change reaches both widgets through the law (a triple outside
// its family is all NaN and shows "nan").
#pragma once

#include <FL/Fl_Float_Input.H>

#include "grafon/widgets/MessageWidget.h"
#include "grafon/widgets/WidgetGroup.h"
#include "law/QuadConsLaw.h"
#include "panels/NotifierWidgets.h"

class Nerin;

class QuadModelConsLawWidgets {
 public:
  QuadModelConsLawWidgets(Nerin& host, grafon::WidgetGroup& group);
  QuadModelConsLawWidgets(QuadModelConsLawWidgets const&) = delete;
  QuadModelConsLawWidgets& operator=(QuadModelConsLawWidgets const&) = delete;

  using Entries = grafon::NotifierNumberEntry<double, Fl_Float_Input, 0>;
  Entries& dukeEntries() { return dukeEntries_; }
  Entries& unboundedEntries() { return unboundedEntries_; }

 private:
  QuadConsLaw& law_;
  Notifier<double>& duke_;
  Notifier<double>& unbounded_;
  grafon::MessageWidget dukeHeading_;
  Entries dukeEntries_;
  grafon::MessageWidget unboundedHeading_;
  Entries unboundedEntries_;
};
