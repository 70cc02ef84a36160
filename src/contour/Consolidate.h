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
// The domain join (host: begin_cells, add_cell, consolidate_in_domain).
// The zero set traced is that of the linear interpolant of f on each of the
// cells' triangles, a node value exactly 0 counting with the values <= 0
// (the limit of f - e, e -> 0+).  So a triangle whose three values are not
// all > 0 nor all <= 0 (and none NaN) has exactly two edges whose ends
// differ in that class, and one piece, from the zero of one to the zero of
// the other.  The zero of such an edge is its end node when f is exactly 0
// there (the node's own coordinates), otherwise the cell object's zero of
// the edge (interpolation and refinement between the edge's two corner
// states).  Every zero is a grid edge, numbered
//     i 2^32 + 3 j + k:  k = 0 the edge from node (i, j) to (i + 1, j),
//                        k = 1 to (i, j + 1),  k = 2 the diagonal to (i + 1, j + 1)
// (in the order of (i, j, k)),
// and each edge is in at most two triangles, so a zero is shared by at most
// two pieces and pieces meet exactly where they share one: there is no
// comparison of distances.  A piece whose two zeros lie at one node has no
// length: it only carries the contour around that node, so where several
// branches meet at a node each passes it as its own polyline.  A piece
// whose two zeros lie at the two ends of a triangle edge runs along that
// edge; when both triangles beside the edge give it (f > 0 at both third
// vertices) the one of the lower cell (for a diagonal, of simplex 0) is
// kept and the other dropped.
//
// begin_cells(grid, cells): empties the store for a run over the grid
// (cells: the expected number of add_cell calls, for capacity).
// add_cell(hcube, f, cell): with the cell's corner states in place
// (fill_vertices), solves the cell (hcube.solve(f)) with the skip flags set
// on its lower-face edges whose zero an earlier cell found, and records the
// cell's pieces.  Cells taken row by row (the sign-change search's order)
// so solve each grid edge once; in another order an edge may be solved
// twice and the zero first found is kept.  The zeros are held in a flat
// hash keyed by edge number; the two pieces of a zero refer to the same
// stored point, whose soln, dir and cube are those of the cell that found it
// (for a node zero: the node's coordinates, the face code of its edge).
// Under the debug name "Consolidate" every recorded piece is traced as
// "piece:\n" point0 "\n" point1 "\n".  A skipped edge or one without a zero
// (an infinite value) leaves the pieces that need it out.
//
// consolidate_in_domain(grid): joins the recorded pieces and the polylines
// of the bound list (a polyline of at least two points is a piece whose ends
// are the zeros of the grid edges of their (cube, dir); a third end on one
// edge, or an end off the grid, stays unmatched) and leaves the result in
// the bound list; the store is emptied.  Each chain of pieces that share
// zeros is walked once, after the chains left ending at one node (cut by
// the box there, or by a dropped piece) are joined there in the order of
// their edge numbers; consecutive points with equal coordinates are kept
// once, and a polyline of fewer than two points is dropped.  A chain that
// comes back to its first zero is closed: its last point is its first.  The
// result does not depend on the order of the cells or of the list: an open
// polyline starts at the end of the smaller edge number, a closed one at its
// zero of smallest number, towards the smaller of its two neighbours, and
// the polylines come in the order of their first zeros' numbers.  The work
// is linear in the pieces and points, apart from ordering the polylines.
//
// Defined in src/contour/Consolidate.cpp (the joining) and
// host/framework/contour/Consolidate.cpp (the cells, their pieces and
// consolidate_in_domain).
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <utility>
#include <vector>

#include "concept/ConsPoint.h"
#include "contour/EdgeKeyTable.h"
#include "contour/HyperCube.h"
#include "numerics/basics/Grid.h"
#include "numerics/vecmat/FixedVector.h"
#include "riemann/jets/Mapping.h"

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

  void begin_cells(Grid<2> const& grid, std::size_t cells);
  void add_cell(HyperCube<2, 1>& hcube, Mapping<2, 1> const& f, VecMat::UVec<2> const& cell);
  std::size_t pieces() const { return pieces_.size(); }
  void consolidate_in_domain(Grid<2> const& grid);

 private:
  // A zero's edge number and the ends of the (at most two) pieces at it,
  // end = 2 piece + side (-1: none).  Its point and, for a node zero, which
  // end of the edge it is (0, 1; -1 inside the edge) are held alongside.
  struct ZeroLinks {
    std::uint64_t key;
    std::int32_t end[2];
  };
  // A piece: its two zeros; a segment between them, or the polyline of the
  // bound list with that index.
  struct Piece {
    std::int32_t zero[2];
    std::int32_t polyline;
    bool dropped;
    bool walked;
  };

  // A walked chain and the edge number of the zero it is ordered by.
  using Chain = std::pair<std::uint64_t, Polyline>;

  std::int32_t newZero(ConsPoint<2> const& point, std::uint64_t key, std::int8_t at);
  void addPiece(std::int32_t z0, std::int32_t z1, std::int32_t polyline);
  void dropPiece(std::int32_t p);
  void clearZeros(std::size_t expectedKeys);

  // The steps of consolidate_in_domain.
  void beginDomain(Grid<2> const& grid);
  std::vector<Polyline> takeListPieces();
  void pairLooseEnds();
  std::vector<Chain> walkChains(std::vector<Polyline>& lists);
  void walk(std::int32_t start, std::int32_t end, bool cycle, std::vector<Polyline>& lists,
            std::vector<Chain>& chains);
  std::int32_t nextEnd(std::int32_t zero, std::int32_t arrival) const;
  bool before(std::int32_t a, std::int32_t b) const;

  Polylines* polylines_;
  std::vector<ZeroLinks> links_;
  std::vector<ConsPoint<2>> points_;
  std::vector<std::int8_t> at_;
  std::vector<Piece> pieces_;
  EdgeKeyTable table_;
  std::uint64_t rows_ = 0, columns_ = 0;
  bool trace_ = false;
};
