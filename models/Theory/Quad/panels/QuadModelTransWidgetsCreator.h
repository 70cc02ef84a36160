// QuadModelTransWidgetsCreator: the Quad model's creator of the panel of
// its transitional boundary lines (QuadModelTransWidgets), for the extra
// object it holds.
#pragma once

#include <memory>

#include "framework/model/ModelWidgetsCreatorsBase.h"

class QuadModelExtra;

class QuadModelTransWidgetsCreator : public ModelTransWidgetsCreator {
 public:
  explicit QuadModelTransWidgetsCreator(QuadModelExtra& extra) : extra_(extra) {}

  // A new panel, owned by the pointer.
  std::shared_ptr<void> create(grafon::WidgetGroup& group) const override;

 private:
  QuadModelExtra& extra_;
};
