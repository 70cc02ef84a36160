// The cell scan shared by the sign-change searches (SignChangesBasic<2> over
// a stored map, SignChangesMapping<2> over node rows computed as it goes).
//
// A cell (i, j), named by its lower-left node, changes sign when its four
// node values v(i, j), v(i, j + 1), v(i + 1, j), v(i + 1, j + 1) are numbers
// with min <= 0 <= max.  Of an NR x NC grid,
//     node row i  has the nodes j < NC - i in grid mode 1 (none for i >= NC),
//                 every j < NC otherwise;
//     cell row i  (i < NR - 1) has the cells j < NC - 2 - i in mode 1 (none
//                 when i + 2 >= NC: all four nodes in the triangle
//                 i + j < NC), every j < NC - 1 otherwise;
// and mode 3 has no cells.
//
// scanCells(grid, exclusion, cells, makeRows):
//   1. cells is emptied; in mode 3 nothing more happens;
//   2. one OpenMP team (none below minNodesForTeam cells, RowSplit.h) takes
//      the cell rows in chunks of rowsPerChunk, one chunk at a time (dynamic
//      schedule: a thread held up on a busy machine leaves the chunks it has
//      not begun to the others); each thread calls makeRows() once and
//      then, for each cell row i of a chunk in order that has cells,
//      rows(i), which gives the node rows i and i + 1 (pointers to their
//      first nodes, valid until the next call) over at least the nodes the
//      mode covers; the cells of a chunk that change sign are kept in
//      order;
//   3. exclusion.begin(grid) and, in the calling thread and in row order,
//      every candidate the policy keeps is appended to cells.
// The cells are the same, in the same order, for every team size.  An
// exception from makeRows or rows(i) is caught inside the team, the chunks
// not begun are skipped, and the first one is rethrown after the team,
// before the exclusion policy is called.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <list>
#include <optional>
#include <vector>

#include "numerics/basics/Grid.h"
#include "numerics/vecmat/FixedVector.h"
#include "riemann/expression/Exclusion.h"
#include "riemann/expression/RowSplit.h"
#include "riemann/expression/TeamFailure.h"

namespace cellscan {

// Cell rows per chunk of the team's schedule: enough chunks for a balance,
// and (for a scan that computes its node rows) one node row computed twice
// per chunk.
inline constexpr std::uint64_t rowsPerChunk = 32;

// Whether the four corner values are numbers with min <= 0 <= max.
inline bool changesSign(double a, double b, double c, double d) {
  if (std::isnan(a) || std::isnan(b) || std::isnan(c) || std::isnan(d)) return false;
  bool const someNotAbove = a <= 0.0 || b <= 0.0 || c <= 0.0 || d <= 0.0;
  bool const someNotBelow = a >= 0.0 || b >= 0.0 || c >= 0.0 || d >= 0.0;
  return someNotAbove && someNotBelow;
}

inline std::uint64_t nodeRowLength(int mode, std::uint64_t i, std::uint64_t columns) {
  if (mode == 1) return i < columns ? columns - i : 0;
  return columns;
}

inline std::uint64_t cellRowLength(int mode, std::uint64_t i, std::uint64_t columns) {
  if (mode == 1) return i + 2 < columns ? columns - 2 - i : 0;
  return columns - 1;
}

// The two node rows of a cell row.
struct RowPair {
  VecMat::DVec<1> const* lower;
  VecMat::DVec<1> const* upper;
};

template <class MakeRows>
void scanCells(Grid<2> const& grid, Exclusion<2> const& exclusion, std::list<VecMat::UVec<2>>& cells,
               MakeRows const& makeRows) {
  cells.clear();
  int const mode = grid.mode();
  if (mode == 3) return;

  std::uint64_t const cellRows = grid.n_points().data_[0] - 1;
  std::uint64_t const columns = grid.n_points().data_[1];
  std::uint64_t const chunks = (cellRows + rowsPerChunk - 1) / rowsPerChunk;
  std::vector<std::vector<VecMat::UVec<2>>> found(chunks);
  TeamFailure failure;
  bool const team = worthATeam(cellRows * (columns - 1));
  auto const signedChunks = static_cast<long long>(chunks);
#pragma omp parallel if (team)
  {
    std::optional<decltype(makeRows())> rows;
    failure.guard([&] { rows.emplace(makeRows()); });
#pragma omp for schedule(dynamic, 1) nowait
    for (long long chunk = 0; chunk < signedChunks; ++chunk) {
      if (failure.failed()) continue;
      failure.guard([&] {
        auto const c = static_cast<std::uint64_t>(chunk);
        std::vector<VecMat::UVec<2>>& mine = found[c];
        for (std::uint64_t i = c * rowsPerChunk; i < std::min(cellRows, (c + 1) * rowsPerChunk); ++i) {
          std::uint64_t const length = cellRowLength(mode, i, columns);
          if (length == 0) continue;
          RowPair const pair = (*rows)(i);
          for (std::uint64_t j = 0; j < length; ++j)
            if (changesSign(pair.lower[j].data_[0], pair.lower[j + 1].data_[0], pair.upper[j].data_[0],
                            pair.upper[j + 1].data_[0]))
              mine.push_back(VecMat::UVec<2>{i, j});
        }
      });
    }
  }
  failure.rethrow();

  exclusion.begin(grid);
  for (std::vector<VecMat::UVec<2>> const& part : found)
    for (VecMat::UVec<2> const& cell : part)
      if (!exclusion.excluded(grid, cell)) cells.push_back(cell);
}

}  // namespace cellscan
