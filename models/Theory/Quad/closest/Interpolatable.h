// Interpolatable<P, N>: how a search over curves of points of type P sees
// them: project(p) is the point's image in R^N, interpolate(a, b, t) the
// point at t in [0, 1] between a and b.  interpolateAlong(first, last, t)
// interpolates on the segment that starts at position first of a component
// whose end position is last: a default point when first == last, a copy of
// the point at first when it is the component's last point, otherwise
// interpolate(*first, *next(first), t).
#pragma once

#include <cstddef>
#include <iterator>
#include <list>

#include "numerics/vecmat/FixedVector.h"

template <class P, std::size_t N>
class Interpolatable {
 public:
  using Position = typename std::list<P>::const_iterator;

  virtual ~Interpolatable() = default;

  virtual VecMat::DVec<N> project(P const& p) const = 0;
  virtual P interpolate(P const& a, P const& b, double t) const = 0;
  virtual P interpolateAlong(Position first, Position last, double t) const {
    if (first == last) return P();
    Position const next = std::next(first);
    if (next == last) return *first;
    return interpolate(*first, *next, t);
  }
};
