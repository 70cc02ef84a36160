// GridValues<N, P>: P numbers per node of a grid, computed from the node's
// state by the host's node-values operation
//     values(i, j) = node_values(node(i, j)),   node (i, j) at index i NC + j,
// and kept until the host's update test says they are stale.
//
// update_internal (N = 2):
//   1. under the debug name "GridValues", a log scope around the whole call;
//   2. if the update test answers false, nothing else happens;
//   3. the value list gets NR NC entries;
//   4. one OpenMP team (default size) splits the rows statically
//      (staticRowBlock, RowSplit.h); each thread computes every node of its
//      rows.
// Each node is written by one thread only and each value depends on its node
// alone, so the result is the same, bit for bit, for every team size.  An
// exception from the node-values operation is caught inside the team; the
// first one is rethrown after the team has ended, and the value list is then
// emptied so that no half-computed table passes as current.
//
// local_value(p) is node p's entry; an index outside the grid, or a table
// that has not been computed for the grid, is a programming error
// (always-on checks).
//
// The node-values operation must be safe to call from several threads at
// once.  The update test may record what it has seen: when it answers true
// the values are recomputed at once.
#pragma once

#include <cstddef>
#include <list>
#include <vector>

#include <tessik/Check.h>

#include "framework/GridValuesGroup.h"
#include "numerics/basics/Grid.h"
#include "numerics/vecmat/FixedVector.h"

template <std::size_t N, std::size_t P>
class GridValues {
 public:
  using State = VecMat::DVec<N>;
  using Values = VecMat::DVec<P>;

  explicit GridValues(Grid<N> const& grid) : grid_(grid) {}
  GridValues(GridValues const&) = delete;
  GridValues& operator=(GridValues const&) = delete;
  virtual ~GridValues() = default;

  // The P values of one state (host).
  virtual void node_values(State const& state, Values& values) const = 0;
  // Whether the stored values are stale for the given groups (host).
  virtual bool needs_update(std::list<GridValuesGroup> groups) = 0;

  Grid<N> const& grid() const { return grid_; }
  std::vector<Values> const& values() const { return values_; }

  Values const& local_value(VecMat::UVec<N> const& point) const {
    VecMat::UVec<N> const& n = grid_.n_points();
    std::size_t index = 0;
    for (std::size_t i = 0; i < N; ++i) {
      TESSIK_CHECK(point.data_[i] < n.data_[i], "0 <= point[i] and point[i] < grid_.n_points()[i]");
      index = index * n.data_[i] + point.data_[i];
    }
    TESSIK_CHECK(index < values_.size(), "the grid values are computed for every node of the grid");
    return values_[index];
  }

  void update_internal(std::list<GridValuesGroup> const& groups);

 protected:
  Grid<N> const& grid_;
  std::vector<Values> values_;
};

extern template class GridValues<2, 16>;
