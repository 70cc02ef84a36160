// SignChangesMapping<2>: the sign changes (SignChanges<2>) of a scalar
// function f : R^2 -> R at the node states of a grid,
//     v(i, j) = f(node(i, j)),   node(i, j) = grid.local_coords((i, j), spacing),
// found without storing them: make() is the cell scan (CellScan.h) over node
// rows that each thread computes as it reaches them, two at a time (the
// upper row of one cell row is the lower row of the next; the first row of
// each chunk of cell rows is also the last row of the chunk before,
// computed for both).  Node row i is computed over the nodes the grid mode covers
// (j < NC - i in mode 1), and only for cell rows that have cells; in mode 3
// nothing is.  So the values are those a map filled with f at the same
// nodes holds, the cells the same as SignChangesBasic<2> finds in it, and a
// search costs two rows of values per thread instead of 8 bytes a node.
//
// Under the debug name "timer" make() writes to standard error
//     SignChangesMapping<2>::make():
//     time for fill() and sign_changes():
//     <CPU timer report of the scan>
// (Boost.Timer's default format, 6 decimals); otherwise nothing.
//
// f must be safe to call from several threads at once; an exception from it
// leaves the team and is rethrown by make().  The grid, f and the exclusion
// policy are referenced, never owned.
#pragma once

#include <cstddef>

#include "numerics/basics/Grid.h"
#include "riemann/expression/Exclusion.h"
#include "riemann/expression/SignChanges.h"
#include "riemann/jets/Mapping.h"

template <std::size_t N>
class SignChangesMapping;

template <>
class SignChangesMapping<2> : public SignChanges<2> {
 public:
  SignChangesMapping(Grid<2> const& grid, Mapping<2, 1> const& f, Exclusion<2> const& exclusion)
      : SignChanges<2>(grid, exclusion), f_(&f) {}

  void make() override;

  Mapping<2, 1> const& mapping() const { return *f_; }

 private:
  Mapping<2, 1> const* f_;
};
