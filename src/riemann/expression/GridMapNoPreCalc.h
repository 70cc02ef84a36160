// GridMapNoPreCalc<N, M>: a map from the nodes of a grid to R^M whose values
// are looked up, not computed on access: element(p) is the stored value at
// node p.
#pragma once

#include <cstddef>

#include "numerics/vecmat/FixedVector.h"

template <std::size_t N, std::size_t M>
class GridMapNoPreCalc {
 public:
  virtual ~GridMapNoPreCalc() = default;

  virtual VecMat::DVec<M>& element(VecMat::GPoint<N> const& p) = 0;
  virtual VecMat::DVec<M> const& element(VecMat::GPoint<N> const& p) const = 0;
};
