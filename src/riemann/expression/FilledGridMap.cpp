// FilledGridMap<2, 1>::fill: the parallel mapping pass over the grid values,
// and the parallel copy into a matrix of new counts; both on the calling
// thread alone below minNodesForTeam nodes (RowSplit.h).
#include "riemann/expression/FilledGridMap.h"

#include <algorithm>
#include <cstdint>

#include <omp.h>

#include <tessik/Check.h>

#include "riemann/expression/CellScan.h"
#include "riemann/expression/RowSplit.h"
#include "riemann/expression/TeamFailure.h"

namespace {

using Store = FilledGridMap<2, 1>::Store;

// The old matrix at new counts: entry (i, j) is old(i, j) where both have it
// and 0 elsewhere.  The rows of the overlap are copied by one team, split
// statically; the rest keeps the zeros of the new matrix.
Store withCounts(Store const& old, std::uint64_t rows, std::uint64_t columns) {
  Store fresh(rows, columns);
  VecMat::DVec<1>* const out = fresh.data();
  VecMat::DVec<1> const* const in = old.data();
  std::uint64_t const keepRows = std::min(old.rows(), rows);
  std::uint64_t const keepColumns = std::min(old.columns(), columns);
  std::uint64_t const oldColumns = old.columns();
  bool const team = worthATeam(keepRows * keepColumns);
#pragma omp parallel if (team)
  {
    RowBlock const block = staticRowBlock(keepRows, static_cast<std::uint64_t>(omp_get_num_threads()),
                                          static_cast<std::uint64_t>(omp_get_thread_num()));
    for (std::uint64_t i = block.begin; i < block.begin + block.count; ++i)
      std::copy_n(in + i * oldColumns, keepColumns, out + i * columns);
  }
  return fresh;
}

}  // namespace

FilledGridMap<2, 1>::FilledGridMap(Grid<2> const& grid)
    : grid_(&grid), n_points_(&grid.n_points()), values_(grid.n_points().data_[0], grid.n_points().data_[1]) {}

void FilledGridMap<2, 1>::fill(GridValues<2, 16>& gridValues, Mapping<16, 1> const& mapping,
                               std::list<GridValuesGroup> groups) {
  TESSIK_CHECK(grid_ == &gridValues.grid(), "&(grid_) == &(gridValues.grid())");
  gridValues.update_internal(groups);

  int const mode = grid_->mode();
  if (mode == 3) return;

  std::uint64_t const rows = n_points_->data_[0];
  std::uint64_t const columns = n_points_->data_[1];
  if (values_.rows() != rows || values_.columns() != columns) values_ = withCounts(values_, rows, columns);
  TESSIK_CHECK(gridValues.values().size() == rows * columns,
               "the grid values are computed for every node of the grid");
  VecMat::DVec<16> const* const in = gridValues.values().data();
  VecMat::DVec<1>* const out = values_.data();
  auto const signedRows = static_cast<long long>(rows);

  TeamFailure failure;
  bool const team = worthATeam(rows * columns);
#pragma omp parallel if (team)
  {
#pragma omp for schedule(dynamic, 1) nowait
    for (long long row = 0; row < signedRows; ++row) {
      if (failure.failed()) continue;
      auto const i = static_cast<std::uint64_t>(row);
      // j < length <= columns and i < rows: every index is inside both tables.
      std::uint64_t const length = cellscan::nodeRowLength(mode, i, columns);
      failure.guard([&] {
        for (std::uint64_t j = 0; j < length; ++j) mapping.evaluate(out[i * columns + j], in[i * columns + j]);
      });
    }
  }
  failure.rethrow();
}
