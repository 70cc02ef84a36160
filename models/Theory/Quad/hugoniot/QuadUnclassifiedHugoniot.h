// QuadUnclassifiedHugoniot: the Quad model's unclassified Hugoniot locus
// through the host's current point, traced by the star-shaped construction.
#pragma once

#include "hugoniot/StarShapedHugoniot.h"

class QuadUnclassifiedHugoniot : public StarShapedHugoniot {
 public:
  using StarShapedHugoniot::StarShapedHugoniot;
  ~QuadUnclassifiedHugoniot() override;
};
