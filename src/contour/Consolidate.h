// Consolidate<2>: joins the pieces of a zero contour into longer polylines.
// It works on one list of polylines of ConsPoint<2> at a time (bind), which
// it references and edits in place.
//
// edges_into_multiPolyline(hcube, cell): each segment of the solved cell
// becomes the two-point polyline (point0, point1), point k being the zero at
// that end with soln = its index in the cell, dir = the face code of its cell
// edge (0 on the diagonal) and cube = cell.  A segment whose ends have equal
// coordinates is dropped.  Debug names: "Consolidate" traces every segment,
// "short polylines" warns about each dropped one.
//
// join_pass(): one pass over the ordered pairs (s, p) of distinct polylines,
// s in the outer loop; the first pair whose end points share a soln is
// joined, the shared zero kept once:
//     front(s) = front(p):  reverse(s without its front), then p
//     back(s)  = front(p):  s without its back, then p
//     front(s) = back(p):   p without its back, then s
//     back(s)  = back(p):   s without its back, then reverse(p)
// Both originals are removed and the joined polyline is appended.  Returns
// whether a pair was joined.  join() repeats passes until none joins.  soln
// numbers the zeros of one cell only: join the pieces of one cell this way.
//
// consolidate_in_domain(grid) (host): joins the polylines of different cells
// where they end at the same zero, in time linear in the number of pieces.
// Two ends are the same zero when they lie on the same grid edge: an end with
// face code d = +-(c + 1) in cell `cube` lies on the grid edge that the cell
// across that face sees with face code -d; failing that, when their
// coordinates are equal bit for bit (a zero at a grid node, shared by
// several edges).  Shared-edge zeros are computed from the same corner
// states in the same order in both cells, so they are equal bit for bit and
// the joined polyline holds each zero once.  A closed contour comes back as
// a polyline whose last point is its first.
#pragma once

#include <cstddef>
#include <list>

#include "concept/ConsPoint.h"
#include "contour/HyperCube.h"
#include "numerics/basics/Grid.h"
#include "numerics/vecmat/FixedVector.h"

template <std::size_t N>
class Consolidate;

template <>
class Consolidate<2> {
 public:
  using Polyline = std::list<ConsPoint<2>>;
  using Polylines = std::list<Polyline>;

  explicit Consolidate(Polylines& polylines) : polylines_(&polylines) {}

  void bind(Polylines& polylines) { polylines_ = &polylines; }
  Polylines& polylines() const { return *polylines_; }

  void edges_into_multiPolyline(HyperCube<2, 1> const& hcube, VecMat::UVec<2> const& cell);
  bool join_pass();
  void join();

  void consolidate_in_domain(Grid<2> const& grid);

 private:
  Polylines* polylines_;
};
