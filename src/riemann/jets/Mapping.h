// Mapping<M, N>: a function f : R^M -> R^N evaluated at one point at a time,
//     out = f(in).
// Evaluation is const and must be safe to call from several threads at once
// (grid fills and contour solves do), so implementations keep no caches.
#pragma once

#include <cstddef>

#include "numerics/vecmat/FixedVector.h"

template <std::size_t M, std::size_t N>
class Mapping {
 public:
  virtual ~Mapping() = default;

  virtual void evaluate(VecMat::FixedVector<double, N>& out, VecMat::FixedVector<double, M> const& in) const = 0;
};
