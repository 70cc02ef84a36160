// Grid<N>: the nodes of a regular grid over the box [lower, upper] of R^N
// (N = 1, 2), n_i >= 2 nodes on axis i:
//     spacing_i       = (upper_i - lower_i) / (n_i - 1)
//     node(p)_i       = p_i spacing_i + lower_i,     0 <= p_i < n_i.
// node(0) is the lower corner; node(n - 1) is the upper corner up to one
// rounding of the spacing.  For N = 2 axis 0 counts the rows (NR = n_0) and
// axis 1 the columns (NC = n_1); node (i, j) has the flat index i NC + j.
//
// The mode selects which nodes the grid mappings use: 1 only the triangle
// j < NC - i, 3 no mapping pass at all (grid values are still updated);
// any other value all nodes.
//
// The constructor and reset() belong to the host: they refuse, axis by
// axis, corners that are not finite or equal (the spacing would be NaN,
// infinite or zero) and counts outside [2, maxPointsPerAxis] (a count comes
// from user settings, and the grid values take 128 bytes a node) with
// std::invalid_argument.  An index outside the grid in local_coords is a
// programming error (always-on check).
//
// The constructor and reset are defined in host/framework/grid/Grid.cpp.
#pragma once

#include <cstddef>

#include <tessik/Check.h>

#include "numerics/vecmat/FixedVector.h"

template <std::size_t N>
class Grid {
 public:
  using Vec = VecMat::DVec<N>;
  using Index = VecMat::UVec<N>;

  static constexpr unsigned long maxPointsPerAxis = 4096;

  Grid(Vec const& lower, Vec const& upper, Index const& n_points, int mode = 0);

  // New corners and counts, checked as by the constructor; on refusal the
  // grid keeps what it had.
  void reset(Vec const& lower, Vec const& upper, Index const& n_points);
  void setMode(int mode) { mode_ = mode; }

  Vec const& lower() const { return lower_; }
  Vec const& upper() const { return upper_; }
  int mode() const { return mode_; }
  Index const& n_points() const { return n_points_; }

  Vec spacing() const {
    Vec h;
    for (std::size_t i = 0; i < N; ++i)
      h.data_[i] = (upper_.data_[i] - lower_.data_[i]) / static_cast<double>(n_points_.data_[i] - 1);
    return h;
  }

  Vec local_coords(Index const& point, Vec const& spacing) const {
    Vec x;
    for (std::size_t i = 0; i < N; ++i) {
      TESSIK_CHECK(point.data_[i] < n_points_.data_[i], "0 <= point[i] and point[i] < n_points_[i]");
      x.data_[i] = static_cast<double>(point.data_[i]) * spacing.data_[i] + lower_.data_[i];
    }
    return x;
  }

 private:
  Vec lower_;
  Vec upper_;
  int mode_;
  Index n_points_;
};

extern template class Grid<1>;
extern template class Grid<2>;
