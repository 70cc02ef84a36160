// StandaloneQuadUnclassifiedHugoniot: the result product "Model Unclassified
// Hugoniot", built with the host's law, scales and grid; the host sets its
// reference state (the RefStateRef<2> base) before make.
#pragma once

#include "hugoniot/StandaloneStarShapedHugoniot.h"

class StandaloneQuadUnclassifiedHugoniot : public StandaloneStarShapedHugoniot {
 public:
  using StandaloneStarShapedHugoniot::StandaloneStarShapedHugoniot;
  ~StandaloneQuadUnclassifiedHugoniot() override;
};
