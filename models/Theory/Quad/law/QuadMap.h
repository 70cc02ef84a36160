// QuadMap: the Quad law's parameter map, the projection of the ten flux
// parameters (a1 b1 c1 d1 e1 a2 b2 c2 d2 e2) onto the (a, b) parameter
// plane,
//     (a, b) = (a1, b1),
// built as a grafon::Proj2dMap on the coordinates 0 and 1 with the flag
// false.
//
// apply(in, out): out[0..1] = in[0..1]; in and out need two entries.
// apply_inverse(in, out): from (a, b) = in[0..1] to the Duke flux of
// (a, b, c), c being the e1 that out[4] holds on entry:
//     out = (a, b, 1, 0, c, b, 1, 0, -c, 0);
// in needs two entries and out ten.  A range that is too short throws
// std::out_of_range("range violation").  apply_derivative is the
// projection's.
#pragma once

#include <span>

#include "grafon/Map.h"
#include "grafon/Space.h"

class QuadMap : public grafon::Proj2dMap {
 public:
  // From the flux-parameter space onto the two-dimensional parameter space.
  QuadMap(grafon::Space const& paramDomain, grafon::Space const& paramSpace);
  ~QuadMap() override;

  void apply(std::span<double const> in, std::span<double> out) const override;
  void apply_inverse(std::span<double const> in, std::span<double> out) const override;
};
