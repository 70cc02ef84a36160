// SignChangesMapping<2>::make: the cell scan over node rows of f computed by
// each thread, under a CPU timer that reports only under the debug name
// "timer".
#include "riemann/expression/SignChangesMapping.h"

#include <cstdint>
#include <iostream>
#include <utility>
#include <vector>

#include <boost/timer/timer.hpp>

#include <tessik/Debug.h>

#include "riemann/expression/CellScan.h"

namespace {

// The node rows of one thread: rows(i) gives node rows i and i + 1, taking
// row i over from the last call when it was that call's upper row.
class NodeRows {
 public:
  NodeRows(Grid<2> const& grid, Mapping<2, 1> const& f)
      : grid_(&grid),
        f_(&f),
        spacing_(grid.spacing()),
        states_(grid.n_points().data_[1]),
        lower_(grid.n_points().data_[1]),
        upper_(grid.n_points().data_[1]) {}

  cellscan::RowPair operator()(std::uint64_t i) {
    if (upperRow_ == i)
      std::swap(lower_, upper_);
    else
      compute(i, lower_);
    compute(i + 1, upper_);
    upperRow_ = i + 1;
    return {lower_.data(), upper_.data()};
  }

 private:
  // f at the states of node row i that the mode covers, in one run.
  void compute(std::uint64_t i, std::vector<VecMat::DVec<1>>& row) {
    std::uint64_t const length = cellscan::nodeRowLength(grid_->mode(), i, grid_->n_points().data_[1]);
    for (std::uint64_t j = 0; j < length; ++j) states_[j] = grid_->local_coords(VecMat::UVec<2>{i, j}, spacing_);
    f_->evaluatePoints(row.data(), states_.data(), length);
  }

  Grid<2> const* grid_;
  Mapping<2, 1> const* f_;
  VecMat::DVec<2> spacing_;
  std::vector<VecMat::DVec<2>> states_;
  std::vector<VecMat::DVec<1>> lower_, upper_;
  std::uint64_t upperRow_ = UINT64_MAX;
};

}  // namespace

void SignChangesMapping<2>::make() {
  bool const timing = Debug::debugging("timer");
  if (timing) std::cerr << "SignChangesMapping<" << 2 << ">::make():\n";
  boost::timer::auto_cpu_timer timer(std::cerr, 6);
  if (!timing) timer.stop();
  Grid<2> const& grid = *grid_;
  Mapping<2, 1> const& f = *f_;
  cellscan::scanCells(grid, *exclusion_, cells_, [&grid, &f] { return NodeRows(grid, f); });
  if (timing) std::cerr << "time for fill() and sign_changes():\n";
}
