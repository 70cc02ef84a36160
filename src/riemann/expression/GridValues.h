// GridValues<N, P>: P numbers per node of a grid, computed from the node's
// state by the host's node-values operation
//     values(i, j) = node_values(node(i, j)),   node (i, j) at index i NC + j,
// and kept until the host's update test says they are stale.
//
// update_internal (N = 2):
//   1. under the debug name "GridValues", a log scope around the whole call;
//   2. if the update test answers false, nothing else happens;
//   3. the value list gets NR NC entries: a list of another length is
//      dropped and a new one of zero values made (nothing of the old one is
//      copied);
//   4. one OpenMP team (default size) splits the rows statically
//      (staticRowBlock, RowSplit.h); each thread computes every node of its
//      rows with the row-values operation.  A grid of fewer than minNodesForTeam nodes
//      (RowSplit.h) is computed by the calling thread alone.
// The row-values operation of row i writes out[j] = node_values(node(i, j))
// for j = 0 .. NC - 1, node(i, j) = grid().local_coords((i, j), spacing); by
// default it calls the node-values operation node by node.  A host may
// compute a row at once (sharing its working storage between the nodes), as
// long as every entry is the same, bit for bit, as the node-values operation
// gives.
// Each node is written by one thread only and each value depends on its node
// alone, so the result is the same, bit for bit, for every team size.  An
// exception from the node-values operation is caught inside the team; the
// first one is rethrown after the team has ended, and the value list is then
// dropped so that no half-computed table passes as current: every entry of a
// value list that is not empty has been written by the last update.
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
#include <cstdint>
#include <list>
#include <vector>

#include <tessik/Check.h>

#include "framework/grid/GridValuesGroup.h"
#include "numerics/basics/Grid.h"
#include "numerics/vecmat/FixedVector.h"

template <std::size_t N, std::size_t P>
class GridValues {
 public:
  using State = VecMat::DVec<N>;
  using Values = VecMat::DVec<P>;
  using Table = std::vector<Values>;

  explicit GridValues(Grid<N> const& grid) : grid_(grid) {}
  GridValues(GridValues const&) = delete;
  GridValues& operator=(GridValues const&) = delete;
  virtual ~GridValues() = default;

  // The P values of one state (host).
  virtual void node_values(State const& state, Values& values) const = 0;
  // The P values of every node of row i into out[0 .. NC - 1] (host; by
  // default node_values at each node).
  virtual void row_values(std::uint64_t i, State const& spacing, Values* out) const;
  // Whether the stored values are stale for the given groups (host).
  virtual bool needs_update(std::list<GridValuesGroup> groups) = 0;

  Grid<N> const& grid() const { return grid_; }
  Table const& values() const { return values_; }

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
  Table values_;
};

extern template class GridValues<2, 16>;
