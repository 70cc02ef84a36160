// Mapping<M, N>: a function f : R^M -> R^N evaluated at one point at a time,
//     out = f(in),
// or at a run of points, out[k] = f(in[k]) for k < count (evaluatePoints; by
// default one evaluate per point).  An implementation may share working
// storage between the points of a run, as long as every out[k] is the same,
// bit for bit, as evaluate(out[k], in[k]) gives.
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

  virtual void evaluatePoints(VecMat::FixedVector<double, N>* out, VecMat::FixedVector<double, M> const* in,
                              std::size_t count) const {
    for (std::size_t k = 0; k < count; ++k) evaluate(out[k], in[k]);
  }
};
