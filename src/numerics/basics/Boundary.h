// Boundary<2>: the box of the state space inside which the model's boundary
// and transitional lines are clipped, [lower, upper] in R^2 (a Domain<2>),
// with two further host fields, an integer code and a flag, which are 0 and
// false after construction.
#pragma once

#include <cstddef>

#include "numerics/basics/Domain.h"

template <std::size_t N>
class Boundary;

template <>
class Boundary<2> : public Domain<2> {
 public:
  Boundary() = default;
  Boundary(Vec const& lower, Vec const& upper) : Domain<2>(lower, upper) {}

  int code() const { return code_; }
  bool flag() const { return flag_; }

 private:
  int code_ = 0;
  bool flag_ = false;
};
