// QuadModelBifurcationLociWidgetsCreator: the Quad model's creator of the
// panel of its secondary-bifurcation settings
// (QuadModelBifurcationLociWidgets), for the results object it holds.
#pragma once

#include <memory>

#include "framework/model/ModelWidgetsCreatorsBase.h"

class QuadModelResults;

class QuadModelBifurcationLociWidgetsCreator : public ModelBifurcationLociWidgetsCreator {
 public:
  explicit QuadModelBifurcationLociWidgetsCreator(QuadModelResults& results) : results_(results) {}

  // A new panel, owned by the pointer.
  std::shared_ptr<void> create(grafon::WidgetGroup& group) const override;

 private:
  QuadModelResults& results_;
};
