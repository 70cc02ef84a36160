// FilledGridMap<2, 1>: the values of a mapping g : R^16 -> R over the nodes
// of a grid, taken from the grid values of the same grid,
//     element(i, j) = g(gridValues(i, j)),
// stored in an NR x NC matrix (0 after construction).
//
// fill(gridValues, g, groups):
//   1. the grid values must belong to this map's grid (always-on check);
//   2. the grid values are brought up to date for the groups;
//   3. in grid mode 3 nothing more happens: the map keeps what it had;
//   4. otherwise one OpenMP team (default size) shares the rows out one at a
//      time (dynamic schedule, chunk 1: the rows of the triangular mode have
//      unequal lengths); row i covers j < NC - i in mode 1 (none when
//      i >= NC) and every j otherwise.  Nodes outside the covered set keep
//      their values.
// When the grid's counts have changed since the last fill the matrix first
// takes the new counts (overlapping entries kept, new ones 0): a new zero
// matrix into which one team copies the overlap, rows split statically.
// The grid values are read straight from their table, whose size is checked
// once per fill (always-on check: the update must have computed every node).
// Both passes run on the calling thread alone over fewer than
// minNodesForTeam nodes (RowSplit.h).
// An exception from the mapping is caught inside the team and the first one
// rethrown after it.  The mapping must be safe to call from several threads
// at once.
#pragma once

#include <cstddef>
#include <list>

#include "framework/grid/GridValuesGroup.h"
#include "numerics/basics/Grid.h"
#include "numerics/vecmat/FixedVector.h"
#include "numerics/vecmat/Matrix.h"
#include "riemann/expression/GridMapNoPreCalc.h"
#include "riemann/expression/GridValues.h"
#include "riemann/jets/Mapping.h"

template <std::size_t N, std::size_t M>
class FilledGridMap;

template <>
class FilledGridMap<2, 1> : public GridMapNoPreCalc<2, 1> {
 public:
  using Store = VecMat::Matrix<VecMat::DVec<1>>;

  explicit FilledGridMap(Grid<2> const& grid);

  VecMat::DVec<1>& element(VecMat::GPoint<2> const& p) override { return values_(p.data_[0], p.data_[1]); }
  VecMat::DVec<1> const& element(VecMat::GPoint<2> const& p) const override {
    return values_(p.data_[0], p.data_[1]);
  }

  void fill(GridValues<2, 16>& gridValues, Mapping<16, 1> const& mapping, std::list<GridValuesGroup> groups);

  Grid<2> const& grid() const { return *grid_; }
  Store const& values() const { return values_; }

 private:
  Grid<2> const* grid_;
  VecMat::UVec<2> const* n_points_;
  Store values_;
};
