// QuadModelBifurcationLociWidgets: the panel of the secondary-bifurcation
// settings of the Quad model's results object, in a widget group, top to
// bottom: the heading "Quad Model Bif. Loci Settings:", the choice of
// "Sec. Bif. Sense" and the choice of "Sec. Bif. Line Label".
#pragma once

#include "enum/QuadSecBifLineLabel.h"
#include "framework/settings/Sense.h"
#include "grafon/widgets/MessageWidget.h"
#include "grafon/widgets/WidgetGroup.h"
#include "panels/NotifierWidgets.h"

class QuadModelResults;

class QuadModelBifurcationLociWidgets {
 public:
  QuadModelBifurcationLociWidgets(QuadModelResults& results, grafon::WidgetGroup& group);
  QuadModelBifurcationLociWidgets(QuadModelBifurcationLociWidgets const&) = delete;
  QuadModelBifurcationLociWidgets& operator=(QuadModelBifurcationLociWidgets const&) = delete;

  grafon::NotifierChoice<Sense, 0>& senseChoice() { return sense_; }
  grafon::NotifierChoice<QuadSecBifLineLabel, 0>& lineLabelChoice() { return lineLabel_; }

 private:
  grafon::MessageWidget heading_;
  grafon::NotifierChoice<Sense, 0> sense_;
  grafon::NotifierChoice<QuadSecBifLineLabel, 0> lineLabel_;
};
