// FilledGridMap<2, 1>::fill: the parallel mapping pass over the grid values.
#include "riemann/expression/FilledGridMap.h"

#include <cstdint>
#include <exception>

#include <tessik/Check.h>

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
  if (values_.rows() != rows || values_.columns() != columns) values_.resize(rows, columns);
  VecMat::DVec<1>* const out = values_.data();
  auto const signedRows = static_cast<long long>(rows);

  std::exception_ptr failure;
  bool failed = false;
#pragma omp parallel
  {
#pragma omp for schedule(dynamic, 1) nowait
    for (long long row = 0; row < signedRows; ++row) {
      bool skip;
#pragma omp atomic read
      skip = failed;
      if (skip) continue;
      auto const i = static_cast<std::uint64_t>(row);
      std::uint64_t const length = mode == 1 ? (i < columns ? columns - i : 0) : columns;
      try {
        for (std::uint64_t j = 0; j < length; ++j)
          mapping.evaluate(out[i * columns + j], gridValues.local_value(VecMat::UVec<2>{i, j}));
      } catch (...) {
#pragma omp critical(FilledGridMap_fill_failure)
        {
          if (!failure) failure = std::current_exception();
#pragma omp atomic write
          failed = true;
        }
      }
    }
  }
  if (failure) std::rethrow_exception(failure);
}
