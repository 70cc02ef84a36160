// The host's sign-change search: the cells, row by row and in each row by
// column, whose four node values are numbers with min <= 0 <= max, without
// the cells the exclusion policy removes.  In grid mode 1 only the cells
// whose four nodes lie in the filled triangle i + j < NC count, that is
// i + j + 2 < NC for the cell (i, j); in mode 3 the map holds no values of
// this fill and no cell counts.
#include "riemann/expression/SignChangesBasic.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <tessik/Check.h>

void SignChangesBasic<2>::search_for_sign_changes() {
  cells_.clear();
  Grid<2> const& grid = *grid_;
  int const mode = grid.mode();
  if (mode == 3) return;

  std::uint64_t const rows = grid.n_points().data_[0];
  std::uint64_t const columns = grid.n_points().data_[1];
  VecMat::Matrix<VecMat::DVec<1>> const& values = map_.values();
  TESSIK_CHECK(values.rows() == rows && values.columns() == columns, "the map is filled over the grid's nodes");
  VecMat::DVec<1> const* const v = values.data();

  exclusion_->begin(grid);
  for (std::uint64_t i = 0; i + 1 < rows; ++i) {
    for (std::uint64_t j = 0; j + 1 < columns; ++j) {
      if (mode == 1 && i + j + 2 >= columns) break;
      double const f[4] = {v[i * columns + j].data_[0], v[i * columns + j + 1].data_[0],
                           v[(i + 1) * columns + j].data_[0], v[(i + 1) * columns + j + 1].data_[0]};
      if (std::any_of(f, f + 4, [](double x) { return std::isnan(x); })) continue;
      auto const [lo, hi] = std::minmax_element(f, f + 4);
      if (!(*lo <= 0.0 && 0.0 <= *hi)) continue;
      VecMat::UVec<2> const cell{i, j};
      if (exclusion_->excluded(grid, cell)) continue;
      cells_.push_back(cell);
    }
  }
}
