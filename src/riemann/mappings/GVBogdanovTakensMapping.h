// GVBogdanovTakensMapping<2>: the Bogdanov-Takens function from a node's
// sixteen grid values (layout: GridValuesGroup),
//     lambda* = tr(adj(B) DF) / tr(adj(B)),   f = det(DF - lambda* I),
// the same number as BogdanovTakensJet<2> at that node.  It reads the Flux
// and Viscosity groups.  The evaluation and the group list belong to the
// host.
//
// Defined in host/framework/jets/GVBogdanovTakensMapping.cpp.
#pragma once

#include <cstddef>
#include <list>

#include "framework/grid/GridValuesGroup.h"
#include "riemann/jets/Mapping.h"

template <std::size_t N>
class GVBogdanovTakensMapping;

template <>
class GVBogdanovTakensMapping<2> : public Mapping<16, 1> {
 public:
  void evaluate(VecMat::FixedVector<double, 1>& out, VecMat::FixedVector<double, 16> const& in) const override;

  std::list<GridValuesGroup> gridValuesGroups() const;
};
