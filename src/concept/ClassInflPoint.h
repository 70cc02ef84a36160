// ClassInflPoint<2>: a classified point of a locus in a two-component state
// space that carries a state and a third coordinate (3 coordinates), its
// shock speed, its 6 characteristic speeds and its viscosity-sign
// classification.  Fields, defaults, text and JSON forms are those of
// ClassifiedPoint<3>.
#pragma once

#include <cstddef>

#include "concept/ClassifiedPoint.h"

template <std::size_t N>
struct ClassInflPoint;

template <>
struct ClassInflPoint<2> : ClassifiedPoint<3> {};
