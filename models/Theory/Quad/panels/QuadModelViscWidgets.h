// QuadModelViscWidgets: the panel of the viscosity matrix, in a widget
// group, top to bottom: the entries b00, b01, b10, b11 of the host law's
// "Viscosity Params" and the choice of the host's "Viscosity Matrix Type".
#pragma once

#include <FL/Fl_Float_Input.H>

#include "framework/settings/ViscosityMatrixType.h"
#include "grafon/widgets/WidgetGroup.h"
#include "panels/NotifierWidgets.h"

class Nerin;

class QuadModelViscWidgets {
 public:
  using Entries = grafon::NotifierNumberEntry<double, Fl_Float_Input, 0>;

  QuadModelViscWidgets(Nerin& host, grafon::WidgetGroup& group);
  QuadModelViscWidgets(QuadModelViscWidgets const&) = delete;
  QuadModelViscWidgets& operator=(QuadModelViscWidgets const&) = delete;

  Entries& viscosityEntries() { return viscosity_; }
  grafon::NotifierChoice<ViscosityMatrixType, 0>& matrixTypeChoice() { return matrixType_; }

 private:
  Entries viscosity_;
  grafon::NotifierChoice<ViscosityMatrixType, 0> matrixType_;
};
