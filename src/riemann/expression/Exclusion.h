// Exclusion<2>: a policy of the sign-change search that removes grid cells
// from the contour: excluded(grid, cell) is true for a cell (named by its
// lower-left node) whose sign change must be ignored.  The search calls
// begin(grid) once before it scans the cells; by default it does nothing.
#pragma once

#include <cstddef>

#include "numerics/basics/Grid.h"
#include "numerics/vecmat/FixedVector.h"

template <std::size_t N>
class Exclusion;

template <>
class Exclusion<2> {
 public:
  virtual ~Exclusion() = default;

  virtual void begin(Grid<2> const&) const {}
  virtual bool excluded(Grid<2> const& grid, VecMat::UVec<2> const& cell) const = 0;
};
