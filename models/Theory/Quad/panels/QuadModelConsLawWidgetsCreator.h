// QuadModelConsLawWidgetsCreator: the Quad model's creator of the panel of
// its law's parameter triples (QuadModelConsLawWidgets), for the host it
// holds.
#pragma once

#include <memory>

#include "framework/model/ModelWidgetsCreatorsBase.h"

class Nerin;

class QuadModelConsLawWidgetsCreator : public ModelConsLawWidgetsCreator {
 public:
  explicit QuadModelConsLawWidgetsCreator(Nerin& host) : host_(host) {}

  // A new panel, owned by the pointer.
  std::shared_ptr<void> create(grafon::WidgetGroup& group) const override;

 private:
  Nerin& host_;
};
