// QuadMap: the Quad law's parameter map, the projection of the ten flux
// parameters (a1 b1 c1 d1 e1 a2 b2 c2 d2 e2) onto the (a, b) parameter
// plane,
//     (a, b) = (a1, b1),
// built as a grafon::Proj2dMap on the coordinates 0 and 1 with the flag
// false (an inverse keeps the dropped coordinates that the output holds).
#pragma once

#include "grafon/Map.h"
#include "grafon/Space.h"

class QuadMap : public grafon::Proj2dMap {
 public:
  // From the flux-parameter space onto the two-dimensional parameter space.
  QuadMap(grafon::Space const& paramDomain, grafon::Space const& paramSpace);
  ~QuadMap() override;
};
