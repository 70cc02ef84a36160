// The host's sign-change search: the cell scan (CellScan.h) over the rows of
// the filled map.  In grid mode 1 only the cells whose four nodes lie in the
// filled triangle i + j < NC count, that is i + j + 2 < NC for the cell
// (i, j); in mode 3 the map holds no values of this fill and no cell counts.
//
// The cell rows are shared by one OpenMP team in chunks taken one at a time;
// the candidates of each chunk are kept in order.  The exclusion policy then
// sees the candidates in the calling thread, in row order, after begin(): it
// is never called from the team.
#include "riemann/expression/SignChangesBasic.h"

#include <cstdint>

#include <tessik/Check.h>

#include "riemann/expression/CellScan.h"

void SignChangesBasic<2>::search_for_sign_changes() {
  Grid<2> const& grid = *grid_;
  std::uint64_t const rows = grid.n_points().data_[0];
  std::uint64_t const columns = grid.n_points().data_[1];
  FilledGridMap<2, 1>::Store const& values = map_.values();
  if (grid.mode() != 3)
    TESSIK_CHECK(values.rows() == rows && values.columns() == columns, "the map is filled over the grid's nodes");
  VecMat::DVec<1> const* const v = values.data();
  cellscan::scanCells(grid, *exclusion_, cells_, [v, columns] {
    return [v, columns](std::uint64_t i) { return cellscan::RowPair{v + i * columns, v + (i + 1) * columns}; };
  });
}
