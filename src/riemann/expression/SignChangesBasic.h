// SignChangesBasic<2>: the grid cells in which a scalar function sampled at
// the nodes changes sign.  A cell is named by its lower-left node (i, j) and
// has the nodes (i, j), (i, j + 1), (i + 1, j), (i + 1, j + 1).
//
// make():
//   1. fill(): the derived class fills the map of node values;
//   2. search_for_sign_changes() (host): the cells, row by row, whose four
//      node values are numbers with min <= 0 <= max and which the exclusion
//      policy keeps; in grid mode 1 only cells whose four nodes lie in the
//      filled triangle i + j < NC, in mode 3 (no mapping pass) none.
// Under the debug name "timer" make() writes to standard error
//     SignChangesBasic<2>::make():
//     time for fill():
//     <CPU timer report of fill()>
//     time for sign_changes():
//     <CPU timer report of the search>
// (Boost.Timer's default format, 6 decimals); otherwise nothing.
//
// The grid and the exclusion policy are referenced, never owned.
//
// make is defined in src/riemann/expression/SignChangesBasic.cpp,
// search_for_sign_changes in host/framework/grid/SignChangesBasic.cpp.
#pragma once

#include <cstddef>
#include <list>

#include "numerics/basics/Grid.h"
#include "numerics/vecmat/FixedVector.h"
#include "riemann/expression/Exclusion.h"
#include "riemann/expression/FilledGridMap.h"

template <std::size_t N>
class SignChangesBasic;

template <>
class SignChangesBasic<2> {
 public:
  SignChangesBasic(Grid<2> const& grid, Exclusion<2> const& exclusion);
  virtual ~SignChangesBasic() = default;

  virtual void fill() = 0;

  void make();
  void search_for_sign_changes();

  Grid<2> const& grid() const { return *grid_; }
  Exclusion<2> const& exclusion() const { return *exclusion_; }
  std::list<VecMat::UVec<2>> const& cells() const { return cells_; }
  FilledGridMap<2, 1>& filledGridMap() { return map_; }
  FilledGridMap<2, 1> const& filledGridMap() const { return map_; }

 protected:
  Grid<2> const* grid_;
  Exclusion<2> const* exclusion_;
  std::list<VecMat::UVec<2>> cells_;
  FilledGridMap<2, 1> map_;
};
