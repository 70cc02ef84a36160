// GridValues<2, 16>::update_internal: the parallel update of the node values,
// and the default row-values operation.
#include "riemann/expression/GridValues.h"

#include <cstdint>
#include <optional>

#include <omp.h>

#include <tessik/Debug.h>
#include <tessik/Log.h>

#include "riemann/expression/RowSplit.h"
#include "riemann/expression/TeamFailure.h"

// The default row operation computes node (i, j) for j = 0 .. NC - 1 and writes each result to
// out[j], so out must hold NC entries.
template <std::size_t N, std::size_t P>
void GridValues<N, P>::row_values(std::uint64_t i, State const& spacing, Values* out) const {
  static_assert(N == 2, "a row of a two-dimensional grid");
  std::uint64_t const columns = grid_.n_points().data_[1];
  for (std::uint64_t j = 0; j < columns; ++j) node_values(grid_.local_coords(VecMat::UVec<2>{i, j}, spacing), out[j]);
}

template <std::size_t N, std::size_t P>
void GridValues<N, P>::update_internal(std::list<GridValuesGroup> const& groups) {
  static_assert(N == 2, "the update runs over the rows and columns of a two-dimensional grid");
  std::optional<tlog::Scope> scope;
  if (Debug::debugging("GridValues"))
    scope.emplace(0, "../src/riemann/expression/GridValues", 108, "%s\n", __PRETTY_FUNCTION__);

  if (!needs_update(groups)) return;

  Grid<2> const& grid = grid_;
  std::uint64_t const rows = grid.n_points().data_[0];
  std::uint64_t const columns = grid.n_points().data_[1];
  std::uint64_t const nodes = rows * columns;
  // A table of the right length is reused and overwritten. A table of any other length is replaced
  // by a fresh one, and none of its old entries are copied.
  if (values_.size() != nodes) {
    values_ = Table();
    values_.resize(nodes);
  }
  State const spacing = grid.spacing();
  Values* const values = values_.data();

  TeamFailure failure;
  // Below minNodesForTeam (65536) nodes the region runs on the calling thread alone. A 128 x 128
  // grid (16384 nodes) is one such case.
  bool const team = worthATeam(nodes);
#pragma omp parallel if (team)
  {
    // The blocks are contiguous. For example, 10 rows over 4 threads gives blocks of 3, 3, 2 and 2
    // rows, starting at rows 0, 3, 6 and 8.
    RowBlock const block = staticRowBlock(rows, static_cast<std::uint64_t>(omp_get_num_threads()),
                                          static_cast<std::uint64_t>(omp_get_thread_num()));
    failure.guard([&] {
      // Row i starts at entry i * columns, the same index i NC + j that local_value reads.
      for (std::uint64_t i = block.begin; i < block.begin + block.count; ++i)
        row_values(i, spacing, values + i * columns);
    });
  }
  if (failure) {
    // The table is dropped before rethrowing, so no partly computed table is left looking current.
    values_ = Table();
    failure.rethrow();
  }
}

template class GridValues<2, 16>;
