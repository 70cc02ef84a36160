// SignChangesBasic<2>: the sign changes (SignChanges<2>) of a scalar
// function whose node values are stored in a map.
//
// make():
//   1. fill(): the derived class fills the map of node values;
//   2. search_for_sign_changes() (host): the cells of the map's values, by
//      the cell scan (CellScan.h): row by row, four node values that are
//      numbers with min <= 0 <= max, kept by the exclusion policy; in grid
//      mode 1 only cells whose four nodes lie in the filled triangle
//      i + j < NC, in mode 3 (no mapping pass) none.
// Under the debug name "timer" make() writes to standard error
//     SignChangesBasic<2>::make():
//     time for fill():
//     <CPU timer report of fill()>
//     time for sign_changes():
//     <CPU timer report of the search>
// (Boost.Timer's default format, 6 decimals); otherwise nothing.
//
// The map holds 8 bytes a node for the object's life.
//
// make is defined in src/riemann/expression/SignChangesBasic.cpp,
// search_for_sign_changes in host/framework/grid/SignChangesBasic.cpp.
#pragma once

#include <cstddef>

#include "numerics/basics/Grid.h"
#include "riemann/expression/Exclusion.h"
#include "riemann/expression/FilledGridMap.h"
#include "riemann/expression/SignChanges.h"

template <std::size_t N>
class SignChangesBasic;

template <>
class SignChangesBasic<2> : public SignChanges<2> {
 public:
  SignChangesBasic(Grid<2> const& grid, Exclusion<2> const& exclusion);

  virtual void fill() = 0;

  void make() override;
  void search_for_sign_changes();

  FilledGridMap<2, 1>& filledGridMap() { return map_; }
  FilledGridMap<2, 1> const& filledGridMap() const { return map_; }

 protected:
  FilledGridMap<2, 1> map_;
};
