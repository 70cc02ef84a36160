// The host's sign-change search: the cells, row by row and in each row by
// column, whose four node values are numbers with min <= 0 <= max, without
// the cells the exclusion policy removes.  In grid mode 1 only the cells
// whose four nodes lie in the filled triangle i + j < NC count, that is
// i + j + 2 < NC for the cell (i, j); in mode 3 the map holds no values of
// this fill and no cell counts.
//
// The scan of the cell rows is shared by one OpenMP team with the static row
// split (RowSplit.h); each thread keeps the candidates of its rows in order.
// The exclusion policy then sees the candidates in the calling thread, in
// row order, after begin(): it is never called from the team.
#include "riemann/expression/SignChangesBasic.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include <omp.h>

#include <tessik/Check.h>

#include "riemann/expression/RowSplit.h"

namespace {

// Whether the four corner values are numbers with min <= 0 <= max.
bool changesSign(double a, double b, double c, double d) {
  if (std::isnan(a) || std::isnan(b) || std::isnan(c) || std::isnan(d)) return false;
  bool const someNotAbove = a <= 0.0 || b <= 0.0 || c <= 0.0 || d <= 0.0;
  bool const someNotBelow = a >= 0.0 || b >= 0.0 || c >= 0.0 || d >= 0.0;
  return someNotAbove && someNotBelow;
}

}  // namespace

void SignChangesBasic<2>::search_for_sign_changes() {
  cells_.clear();
  Grid<2> const& grid = *grid_;
  int const mode = grid.mode();
  if (mode == 3) return;

  std::uint64_t const rows = grid.n_points().data_[0];
  std::uint64_t const columns = grid.n_points().data_[1];
  FilledGridMap<2, 1>::Store const& values = map_.values();
  TESSIK_CHECK(values.rows() == rows && values.columns() == columns, "the map is filled over the grid's nodes");
  VecMat::DVec<1> const* const v = values.data();

  // Cell rows i = 0 .. NR - 2; in mode 1 the cells of row i are j < NC - 2 - i.
  std::uint64_t const cellRows = rows - 1;
  std::vector<std::vector<VecMat::UVec<2>>> found;
  // A small grid is scanned by the calling thread alone: starting a team
  // costs more than its cells.
  bool const team = worthATeam(cellRows * (columns - 1));
#pragma omp parallel if (team)
  {
#pragma omp single
    found.resize(static_cast<std::size_t>(omp_get_num_threads()));
    auto const thread = static_cast<std::uint64_t>(omp_get_thread_num());
    RowBlock const block = staticRowBlock(cellRows, found.size(), thread);
    std::vector<VecMat::UVec<2>>& mine = found[thread];
    for (std::uint64_t i = block.begin; i < block.begin + block.count; ++i) {
      std::uint64_t length = columns - 1;
      if (mode == 1) length = i + 2 < columns ? columns - 2 - i : 0;
      VecMat::DVec<1> const* const lower = v + i * columns;
      VecMat::DVec<1> const* const upper = lower + columns;
      for (std::uint64_t j = 0; j < length; ++j)
        if (changesSign(lower[j].data_[0], lower[j + 1].data_[0], upper[j].data_[0], upper[j + 1].data_[0]))
          mine.push_back(VecMat::UVec<2>{i, j});
    }
  }

  exclusion_->begin(grid);
  for (std::vector<VecMat::UVec<2>> const& part : found)
    for (VecMat::UVec<2> const& cell : part)
      if (!exclusion_->excluded(grid, cell)) cells_.push_back(cell);
}
