// UnclassifiedHugoniotBase<N>: the common base of the unclassified Hugoniot
// loci, a result drawn by the kind of space it is asked for.
#pragma once

#include <cstddef>

#include "results/MultiSpaceResult.h"

template <std::size_t N>
class UnclassifiedHugoniotBase;

template <>
class UnclassifiedHugoniotBase<2> : public MultiSpaceResult {};
