// GVCoincidenceMapping<2>: the coincidence function from a node's sixteen
// grid values (layout: GridValuesGroup),
//     f = (DF00 - DF11)^2 + 4 DF01 DF10,
// the same number as CoincidenceJet<2> at that node.  It reads the Flux
// group.  The evaluation and the group list belong to the host.
//
// Defined in host/framework/jets/GVCoincidenceMapping.cpp.
#pragma once

#include <cstddef>
#include <list>

#include "framework/grid/GridValuesGroup.h"
#include "riemann/jets/Mapping.h"

template <std::size_t N>
class GVCoincidenceMapping;

template <>
class GVCoincidenceMapping<2> : public Mapping<16, 1> {
 public:
  void evaluate(VecMat::FixedVector<double, 1>& out, VecMat::FixedVector<double, 16> const& in) const override;

  std::list<GridValuesGroup> gridValuesGroups() const;
};
