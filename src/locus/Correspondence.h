// Correspondence<2, P>: access to the curve set of a locus of state pairs
// (points of type P, left state in coordinates 0-1, right state in 2-3),
// through which a correspondence search finds, for a state on one side,
// the states of the other side paired with it.
//
// It refers to curves owned by the locus; a locus that is copied binds its
// copy's correspondence to the copy's own curves (rebind), so a stored copy
// never reads the curves of the object it was copied from.
#pragma once

#include <cstddef>
#include <list>

template <std::size_t N, class P>
class Correspondence;

template <class P>
class Correspondence<2, P> {
 public:
  using point_type = P;
  using Curves = std::list<std::list<P>>;

  explicit Correspondence(Curves const& curves) : curves_(&curves) {}

  Curves const& curves() const { return *curves_; }
  void rebind(Curves const& curves) { curves_ = &curves; }

 private:
  Curves const* curves_;
};
