// ClassPoint<2>: a classified point of a locus in a two-component state
// space: one state (2 coordinates), its shock speed, its 4 characteristic
// speeds and its viscosity-sign classification.  Fields, defaults, text and
// JSON forms are those of ClassifiedPoint<2>.
#pragma once

#include <cstddef>

#include "concept/ClassifiedPoint.h"

template <std::size_t N>
struct ClassPoint;

template <>
struct ClassPoint<2> : ClassifiedPoint<2> {};
