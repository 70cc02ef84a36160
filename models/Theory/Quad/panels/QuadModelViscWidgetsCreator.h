// QuadModelViscWidgetsCreator: the Quad model's creator of the viscosity
// panel (QuadModelViscWidgets), for the host it holds.
#pragma once

#include <memory>

#include "framework/model/ModelWidgetsCreatorsBase.h"

class Nerin;

class QuadModelViscWidgetsCreator : public ModelViscWidgetsCreator {
 public:
  explicit QuadModelViscWidgetsCreator(Nerin& host) : host_(host) {}

  // A new panel, owned by the pointer.
  std::shared_ptr<void> create(grafon::WidgetGroup& group) const override;

 private:
  Nerin& host_;
};
