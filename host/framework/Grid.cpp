// The host's grid construction: counts checked against [2, maxPointsPerAxis].
#include "numerics/basics/Grid.h"

#include <sstream>
#include <stdexcept>
#include <string>

namespace {

// Throws at the first axis out of range. For example, a count of 1 on axis 0 gives "Grid: 1 nodes
// on axis 0; each axis takes from 2 to ... nodes".
template <std::size_t N>
void checkCounts(VecMat::UVec<N> const& n_points) {
  for (std::size_t i = 0; i < N; ++i) {
    unsigned long const n = n_points.data_[i];
    if (n < 2 || n > Grid<N>::maxPointsPerAxis) {
      std::ostringstream message;
      message << "Grid: " << n << " nodes on axis " << i << "; each axis takes from 2 to "
              << Grid<N>::maxPointsPerAxis << " nodes";
      throw std::invalid_argument(message.str());
    }
  }
}

}  // namespace

template <std::size_t N>
Grid<N>::Grid(Vec const& lower, Vec const& upper, Index const& n_points, int mode)
    : lower_(lower), upper_(upper), mode_(mode), n_points_(n_points) {
  checkCounts<N>(n_points);
}

template <std::size_t N>
void Grid<N>::reset(Vec const& lower, Vec const& upper, Index const& n_points) {
  // Checking before any assignment means a rejected reset leaves the grid's old bounds and counts
  // untouched.
  checkCounts<N>(n_points);
  lower_ = lower;
  upper_ = upper;
  n_points_ = n_points;
}

// Only these two dimensions are instantiated here.
template class Grid<1>;
template class Grid<2>;
