// ClassShockPoint<2>: a classified shock point of a two-component system: a
// left state (coordinates 0, 1) and a right state (coordinates 2, 3), the
// shock speed, the 8 characteristic speeds (at both states) and the
// viscosity-sign classification.  Fields, defaults, text and JSON forms are
// those of ClassifiedPoint<4>.
#pragma once

#include <cstddef>

#include "concept/ClassifiedPoint.h"

template <std::size_t N>
struct ClassShockPoint;

template <>
struct ClassShockPoint<2> : ClassifiedPoint<4> {};
