// The host's box operations: membership, boundary crossing of a segment, and
// the display shape.
//
// segmentIntersection(a, b, x): with P(t) = a + t (b - a), t in [0, 1], the
// parameters where P(t) lies in the closed box form one interval [t0, t1]
// (Liang-Barsky: intersect, per axis, the slab lower_i <= P_i(t) <= upper_i).
// When a lies outside the box the crossing is the entry point P(t0); when a
// lies inside (edges included) and b outside, it is the exit point P(t1);
// when both lie inside, or the segment misses the box, or a coordinate is
// not a number, there is none.  The crossing point is clamped into the box
// so that rounding cannot put it outside.
#include "numerics/basics/Domain.h"

#include <algorithm>
#include <cmath>

template <std::size_t N>
bool Domain<N>::inside(Vec const& p) const {
  Vec const& lo = lower();
  Vec const& hi = upper();
  for (std::size_t i = 0; i < N; ++i)
    if (!(lo.data_[i] <= p.data_[i] && p.data_[i] <= hi.data_[i])) return false;
  return true;
}

template <std::size_t N>
bool Domain<N>::segmentIntersection(Vec const& a, Vec const& b, Vec& x) const {
  Vec const& lo = lower();
  Vec const& hi = upper();
  for (std::size_t i = 0; i < N; ++i)
    if (std::isnan(a.data_[i]) || std::isnan(b.data_[i])) return false;
  bool const aInside = inside(a);
  if (aInside && inside(b)) return false;

  double t0 = 0.0;
  double t1 = 1.0;
  for (std::size_t i = 0; i < N; ++i) {
    double const d = b.data_[i] - a.data_[i];
    if (!(lo.data_[i] <= hi.data_[i])) return false;  // an empty box, or NaN corners
    if (d == 0.0) {
      if (!(lo.data_[i] <= a.data_[i] && a.data_[i] <= hi.data_[i])) return false;
      continue;
    }
    double ta = (lo.data_[i] - a.data_[i]) / d;
    double tb = (hi.data_[i] - a.data_[i]) / d;
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    if (!(t0 <= t1)) return false;
  }
  double const t = aInside ? t1 : t0;
  for (std::size_t i = 0; i < N; ++i) {
    double const xi = a.data_[i] + t * (b.data_[i] - a.data_[i]);
    x.data_[i] = std::clamp(xi, lo.data_[i], hi.data_[i]);
  }
  return true;
}

template <std::size_t N>
Shape Domain<N>::display_shape(Vec const& lower, Vec const& upper) const {
  std::size_t extents = 0;
  for (std::size_t i = 0; i < N; ++i) {
    if (!(lower.data_[i] <= upper.data_[i])) return Shape::Empty;  // NaN corners too
    if (lower.data_[i] < upper.data_[i]) ++extents;
  }
  switch (extents) {
    case 0: return Shape::Point;
    case 1: return Shape::Segment;
    case 2: return Shape::Rectangle;
    default: return Shape::Box;
  }
}

template class Domain<2>;
template class Domain<3>;
