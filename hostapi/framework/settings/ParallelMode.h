// ParallelMode: whether the grid forms of the loci fill their grids on one
// thread or on all of them.
#pragma once

#include <cstdint>

enum class ParallelMode : std::int32_t { Serial, Parallel };
