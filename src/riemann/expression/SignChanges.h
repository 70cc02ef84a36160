// SignChanges<2>: the grid cells in which a scalar function sampled at the
// nodes of a grid changes sign, the cells a contour solves.  A cell is named
// by its lower-left node (i, j) and has the nodes (i, j), (i, j + 1),
// (i + 1, j), (i + 1, j + 1); the rule that picks the cells, row by row, is
// the cell scan's (CellScan.h), and the exclusion policy removes cells from
// them.  make() (derived class) finds the cells of the function as it is
// now; cells() lists those of the last make.
//
// Two searches: SignChangesBasic<2> over a stored map of the node values,
// SignChangesMapping<2> over node values computed as the scan goes and not
// stored.
//
// The grid and the exclusion policy are referenced, never owned.
#pragma once

#include <cstddef>
#include <list>

#include "numerics/basics/Grid.h"
#include "numerics/vecmat/FixedVector.h"
#include "riemann/expression/Exclusion.h"

template <std::size_t N>
class SignChanges;

template <>
class SignChanges<2> {
 public:
  SignChanges(Grid<2> const& grid, Exclusion<2> const& exclusion) : grid_(&grid), exclusion_(&exclusion) {}
  virtual ~SignChanges() = default;

  virtual void make() = 0;

  Grid<2> const& grid() const { return *grid_; }
  Exclusion<2> const& exclusion() const { return *exclusion_; }
  std::list<VecMat::UVec<2>> const& cells() const { return cells_; }

 protected:
  Grid<2> const* grid_;
  Exclusion<2> const* exclusion_;
  std::list<VecMat::UVec<2>> cells_;
};
