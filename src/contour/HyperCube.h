// HyperCube<2, 1>: one grid cell of the plane, cut into two triangles, and
// the piecewise-linear zero set of a scalar function f : R^2 -> R on it.
//
// The cell: vertex v has coordinate 0 = bit 1 of v and coordinate 1 = bit 0
// of v, so the unit vertices are 0 (0,0), 1 (0,1), 2 (1,0), 3 (1,1).  Its five
// edges (first vertex, second vertex):
//     0: (0, 1)   on the lower face of coordinate 0   face code -1, neighbour edge 4
//     1: (0, 3)   the diagonal                        no face
//     2: (1, 3)   on the upper face of coordinate 1   face code +2, neighbour edge 3
//     3: (0, 2)   on the lower face of coordinate 1   face code -2, neighbour edge 2
//     4: (2, 3)   on the upper face of coordinate 0   face code +1, neighbour edge 0
// A face code -(c + 1) is the lower face of coordinate c, +(c + 1) the upper
// one; the neighbour edge is the same segment seen from the adjacent cell
// across that face (vertex numbers + 2^(1-c) across a lower face, - 2^(1-c)
// across an upper one).
//
// The triangles (Freudenthal decomposition along the main diagonal): simplex
// s takes the standard simplex (0,0), (0,1), (1,1) through permutation s of
// the coordinates, (0, 1) or (1, 0): simplex 0 = {0, 1, 3}, simplex 1 =
// {0, 2, 3}.  Local edge k of a simplex joins its local vertices (0,1), (0,2),
// (1,2); simplex 0 has the cell edges (0, 1, 2), simplex 1 (3, 1, 4).
//
// solve(f), with the current vertex table (the cell's corner states):
//   1. f at the four vertices;
//   2. on each cell edge e = 0..4 whose skip flag is clear, with f0, f1 the
//      values at its ends, a = f1 - f0 and b = -f0: a zero when
//      |b| 1e-5 < |a| and 0 <= t = b / a <= 1, at p = P0 + t (P1 - P0) (the
//      linear interpolant's zero; a = 0 and NaN values give none);
//   3. with refinement on, up to 6 bisection steps on the bracket [P0, P1]:
//      fp = f(p); fp f(lo) < 0: hi = p; else fp f(hi) < 0: lo = p; else
//      stop; p = (lo + hi) / 2.  The zero is the last p.  (For an f that is
//      linear along the edge this moves an exact zero by up to a 64th of
//      the edge.)
//   4. the zeros are numbered in edge order; each simplex gives one segment
//      for each pair of adjacent local edges that both carry a zero: one
//      segment for a triangle cut across, three when a zero sits at a
//      vertex.
// The tables have fixed sizes (5 zeros, 10 segments, 6 edge-simplex
// incidences, 4 edge-face pairs); exceeding one is a programming error
// (always-on checks).  The object is built once and reused for every cell;
// solve allocates nothing.
#pragma once

#include <cstddef>

#include "numerics/vecmat/FixedMatrix.h"
#include "numerics/vecmat/FixedVector.h"
#include "riemann/jets/Mapping.h"

template <std::size_t N, std::size_t M>
class HyperCube;

template <>
class HyperCube<2, 1> {
 public:
  static constexpr unsigned maxSolutions = 5;
  static constexpr unsigned maxSegments = 10;
  static constexpr unsigned maxIncidences = 10;
  static constexpr unsigned maxFaces = 10;
  static constexpr unsigned nVertices = 4;
  static constexpr unsigned nEdges = 5;
  static constexpr unsigned nSimplices = 2;

  template <std::size_t R, std::size_t C>
  using IMat = VecMat::FixedMatrix<int, R, C>;
  template <std::size_t R, std::size_t C>
  using DMat = VecMat::FixedMatrix<double, R, C>;

  explicit HyperCube(int refine);

  void solve(Mapping<2, 1> const& f);

  // The corner states (coordinate c of vertex v at (c, v)); the unit cell
  // after construction.
  DMat<2, 4>& vertices() { return vertices_; }
  DMat<2, 4> const& vertices() const { return vertices_; }
  VecMat::DVec<2> vertex(unsigned v) const { return {vertices_(0, v), vertices_(1, v)}; }

  // Set by the owner of the object to leave edges unsolved.
  VecMat::FixedVector<bool, 5>& edgeSkip() { return edge_skip_; }

  int refine() const { return refine_; }
  unsigned nSolutions() const { return n_sols_; }
  unsigned nSegments() const { return n_segs_; }
  unsigned nIncidences() const { return n_incidences_; }
  unsigned nFaces() const { return n_faces_; }

  IMat<2, 3> const& standardSimplex() const { return std_simplex_; }
  IMat<2, 2> const& permutations() const { return permutations_; }
  IMat<2, 5> const& edges() const { return edges_; }                 // (end, edge) -> vertex
  IMat<3, 2> const& simplexEdges() const { return simplex_edges_; }  // (local edge, simplex) -> edge
  IMat<2, 3> const& localEdges() const { return local_edges_; }      // (end, local edge) -> local vertex
  IMat<3, 3> const& edgeAdjacency() const { return adjacency_; }
  IMat<3, 2> const& simplexSolutions() const { return simplex_sols_; }
  VecMat::FixedVector<int, 5> const& edgeSolution() const { return edge_sol_; }
  VecMat::FixedVector<int, 5> const& solutionEdge() const { return sol_edge_; }
  DMat<2, 5> const& solutions() const { return solutions_; }  // (coordinate, zero)
  VecMat::DVec<2> solution(unsigned n) const { return {solutions_(0, n), solutions_(1, n)}; }
  DMat<1, 4> const& vertexValues() const { return vertex_values_; }
  IMat<2, 10> const& segments() const { return segments_; }                  // (end, segment) -> zero
  IMat<2, 2> const& simplexSegments() const { return simplex_segs_; }        // (first/last, simplex)
  IMat<2, 10> const& edgeIncidences() const { return incidences_; }          // (local edge/simplex, pair)
  IMat<2, 5> const& edgeIncidenceIndex() const { return incidence_index_; }  // (first/count, edge)
  IMat<2, 10> const& edgeFaces() const { return faces_; }                    // (face code/neighbour, pair)
  IMat<2, 5> const& edgeFaceIndex() const { return face_index_; }            // (first/count, edge)

  // The face code of the first face of cell edge e, 0 for an edge on no face.
  int faceCode(unsigned e) const;

 private:
  struct WorkArea {
    double f0 = 0.0, f1 = 0.0;  // values at the edge's ends
    DMat<2, 1> direction;       // P1 - P0
    VecMat::DVec<1> t;
    VecMat::DVec<2> lo, hi;  // bracket ends
    double flo = 0.0, fhi = 0.0;
    VecMat::DVec<2> p;  // current point
  };

  double value(Mapping<2, 1> const& f, VecMat::DVec<2> const& x) const;
  void solveEdge(Mapping<2, 1> const& f, unsigned e);

  int refine_;
  unsigned n_sols_ = 0;
  unsigned n_segs_ = 0;
  unsigned n_incidences_ = 0;
  unsigned n_faces_ = 0;
  DMat<2, 4> vertices_;
  IMat<2, 3> std_simplex_;
  IMat<2, 2> permutations_;
  IMat<2, 5> edges_;
  IMat<3, 2> simplex_edges_;
  IMat<2, 3> local_edges_;
  IMat<3, 3> adjacency_;
  IMat<3, 2> simplex_sols_;
  VecMat::FixedVector<int, 5> edge_sol_;
  VecMat::FixedVector<int, 5> sol_edge_;
  VecMat::FixedVector<bool, 5> edge_skip_;
  DMat<2, 5> solutions_;
  DMat<1, 4> vertex_values_;
  IMat<2, 10> segments_;
  IMat<2, 2> simplex_segs_;
  IMat<2, 10> incidences_;
  IMat<2, 5> incidence_index_;
  IMat<2, 10> faces_;
  IMat<2, 5> face_index_;
  WorkArea work_;
};
