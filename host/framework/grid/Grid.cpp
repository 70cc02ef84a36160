// The host's grid construction: corners and counts checked, axis by axis.
#include "numerics/basics/Grid.h"

#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

// Checks the axes in order and throws std::invalid_argument at the first bad one, naming the axis
// and its values. The corners must be finite and must differ, and the node count must lie in [2,
// maxPointsPerAxis].
template <std::size_t N>
void checkAxes(VecMat::DVec<N> const& lower, VecMat::DVec<N> const& upper, VecMat::UVec<N> const& n_points) {
  for (std::size_t i = 0; i < N; ++i) {
    double const lo = lower.data_[i];
    double const hi = upper.data_[i];
    // A new stream for each axis, so the message holds only the failing axis.
    std::ostringstream message;
    if (!std::isfinite(lo) || !std::isfinite(hi)) {
      message << "Grid: corners " << lo << " and " << hi << " on axis " << i << "; the corners must be finite";
      throw std::invalid_argument(message.str());
    }
    if (lo == hi) {
      message << "Grid: both corners are " << lo << " on axis " << i << "; the corners must differ on each axis";
      throw std::invalid_argument(message.str());
    }
    unsigned long const n = n_points.data_[i];
    if (n < 2 || n > Grid<N>::maxPointsPerAxis) {
      message << "Grid: " << n << " nodes on axis " << i << "; each axis takes from 2 to "
              << Grid<N>::maxPointsPerAxis << " nodes";
      throw std::invalid_argument(message.str());
    }
  }
}

}  // namespace

// The members are set before the check, but a throw from the constructor leaves no object to use.
template <std::size_t N>
Grid<N>::Grid(Vec const& lower, Vec const& upper, Index const& n_points, int mode)
    : lower_(lower), upper_(upper), mode_(mode), n_points_(n_points) {
  checkAxes<N>(lower, upper, n_points);
}

// The check runs before any assignment, so a rejected reset leaves the grid as it was.
template <std::size_t N>
void Grid<N>::reset(Vec const& lower, Vec const& upper, Index const& n_points) {
  checkAxes<N>(lower, upper, n_points);
  lower_ = lower;
  upper_ = upper;
  n_points_ = n_points;
}

// Only Grid<1> and Grid<2> are built from this file.
template class Grid<1>;
template class Grid<2>;
