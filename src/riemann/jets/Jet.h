// Jet<M, N>: a mapping f : R^M -> R^N that can also deliver its derivatives
// at a point x,
//     value        = f(x)
//     first(i, j)  = df_i / dx_j                 (order >= 1)
//     second[i](j, k) = d^2 f_i / dx_j dx_k      (order >= 2)
// The order argument asks for the value only (0), also the first (1) or also
// the second derivative (2); holders of a higher order than asked are left
// as they are.  order() is the highest order the jet offers; it is 0 after
// this base's constructor and set by the derived constructors.
//
// The value evaluate of Mapping<M, N> is the derivative evaluate at order 0
// with scratch derivative holders.  A derived class that overrides the
// derivative evaluate must bring this one back into scope with
//     using Jet<M, N>::evaluate;
#pragma once

#include <cstddef>

#include "numerics/vecmat/FixedMatrix.h"
#include "numerics/vecmat/FixedVector.h"
#include "riemann/jets/Mapping.h"

template <std::size_t M, std::size_t N>
class Jet : public Mapping<M, N> {
 public:
  using Value = VecMat::FixedVector<double, N>;
  using Point = VecMat::FixedVector<double, M>;
  using First = VecMat::FixedMatrix<double, N, M>;
  using Second = VecMat::FixedVector<VecMat::FixedMatrix<double, M, M>, N>;

  void evaluate(Value& out, Point const& in) const override {
    First first;
    Second second;
    evaluate(out, first, second, in, 0);
  }

  virtual void evaluate(Value& value, First& first, Second& second, Point const& x, unsigned int order) const = 0;

  int order() const { return order_; }

 protected:
  int order_ = 0;
};
