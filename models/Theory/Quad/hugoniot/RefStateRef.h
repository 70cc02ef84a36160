// RefStateRef<N>: a reference state owned by the object that derives from
// it, (0, ..., 0) at first; the host writes it before asking for a make.
#pragma once

#include <cstddef>

#include "numerics/vecmat/FixedVector.h"

template <std::size_t N>
class RefStateRef {
 public:
  VecMat::DVec<N> refState_;
};
