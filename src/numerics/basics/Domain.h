// Domain<N>: the closed box [lower, upper] = { x : lower_i <= x_i <= upper_i }
// of R^N (N = 2, 3) that bounds grids, work areas and the state space.
//
// The corners are stored in the object, contiguously, lower then upper
// (corners(): one array of two vectors, which a notifier of vectors can view
// as its two values), and reached through two pointers to them, which always
// point at the object's own corners: copies, copy assignment included, copy
// the corner values through the source's pointers and keep their own
// pointers.  The integer field holds the box's display shape (a Shape value;
// 0 after construction) for those who keep it up to date with display_shape.
//
// The three geometric operations belong to the host:
//   inside(p)                    lower <= p <= upper component-wise, edges included;
//   segmentIntersection(a, b, x) where the segment from a to b crosses the box's
//                                boundary (see the host's definition);
//   display_shape(lo, hi)        the shape of the box [lo, hi] by its non-zero extents.
//
// inside, segmentIntersection and display_shape are defined in
// host/framework/grid/Domain.cpp.
#pragma once

#include <array>
#include <cstddef>

#include "framework/settings/Shape.h"
#include "numerics/vecmat/FixedVector.h"

template <std::size_t N>
class Domain {
 public:
  using Vec = VecMat::DVec<N>;

  Domain() : lowerPtr_(&corners_[0]), upperPtr_(&corners_[1]) {}
  Domain(Vec const& lower, Vec const& upper)
      : corners_{lower, upper}, lowerPtr_(&corners_[0]), upperPtr_(&corners_[1]) {}
  Domain(Domain const& other)
      : corners_{*other.lowerPtr_, *other.upperPtr_},
        lowerPtr_(&corners_[0]),
        upperPtr_(&corners_[1]),
        shape_(other.shape_) {}
  Domain& operator=(Domain const& other) {
    // Through the source's pointers into our own corners; our pointers stay.
    Vec const lower = *other.lowerPtr_;
    Vec const upper = *other.upperPtr_;
    corners_[0] = lower;
    corners_[1] = upper;
    shape_ = other.shape_;
    return *this;
  }
  virtual ~Domain() = default;

  // Returns whether the segment crosses the boundary; x is written only then.
  virtual bool segmentIntersection(Vec const& a, Vec const& b, Vec& x) const;
  virtual bool inside(Vec const& p) const;
  virtual Shape display_shape(Vec const& lower, Vec const& upper) const;

  Vec& lower() { return *lowerPtr_; }
  Vec const& lower() const { return *lowerPtr_; }
  Vec& upper() { return *upperPtr_; }
  Vec const& upper() const { return *upperPtr_; }
  int& shape() { return shape_; }
  int shape() const { return shape_; }
  // The two corners, lower then upper, as one array.
  std::array<Vec, 2>& corners() { return corners_; }
  std::array<Vec, 2> const& corners() const { return corners_; }

 private:
  std::array<Vec, 2> corners_{};
  Vec* lowerPtr_;
  Vec* upperPtr_;
  int shape_ = 0;
};

extern template class Domain<2>;
extern template class Domain<3>;
