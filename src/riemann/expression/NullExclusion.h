// NullExclusion<2>: the exclusion policy that keeps every cell: excluded()
// is always false.
#pragma once

#include <cstddef>

#include "riemann/expression/Exclusion.h"

template <std::size_t N>
class NullExclusion;

template <>
class NullExclusion<2> : public Exclusion<2> {
 public:
  bool excluded(Grid<2> const&, VecMat::UVec<2> const&) const override { return false; }
};
