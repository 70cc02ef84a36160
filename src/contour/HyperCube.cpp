// HyperCube<2, 1>: the cell tables, derived from the vertex numbering, the
// edge list and the standard simplex, and the per-cell zero search.
#include "contour/HyperCube.h"

#include <cmath>

#include <tessik/Check.h>

namespace {

// Coordinate c of unit vertex v.
int bit(int v, int c) { return (v >> (1 - c)) & 1; }

}  // namespace

HyperCube<2, 1>::HyperCube(int refine) : refine_(refine) {
  // Unit coordinates from the bits, e.g. v = 2 gives coordinate 0 = 1, coordinate 1 = 0, the
  // corner (1,0).
  for (int v = 0; v < 4; ++v)
    for (int c = 0; c < 2; ++c) vertices_(c, v) = bit(v, c);

  std_simplex_ = IMat<2, 3>{0, 0, 1,   // coordinate 0 of (0,0), (0,1), (1,1)
                            0, 1, 1};  // coordinate 1
  permutations_ = IMat<2, 2>{0, 1,     // column s: the permutation of simplex s
                             1, 0};
  edges_ = IMat<2, 5>{0, 0, 1, 0, 2,   // first vertex of each edge
                      1, 3, 3, 2, 3};  // second vertex
  local_edges_ = IMat<2, 3>{0, 0, 1, 1, 2, 2};

  // The vertices of each simplex: x[perm(c, s)] = standard(c, k).
  int simplexVertex[2][3];
  for (int s = 0; s < 2; ++s)
    for (int k = 0; k < 3; ++k) {
      int x[2];
      // Scatters the standard vertex through the permutation, e.g. s = 1, k = 1: standard (0,1)
      // becomes x = (1,0), vertex 2.
      for (int c = 0; c < 2; ++c) x[permutations_(c, s)] = std_simplex_(c, k);
      simplexVertex[s][k] = 2 * x[0] + x[1];
    }

  // Matches an edge in either orientation; -1 when the pair is not a cell edge.
  auto edgeOf = [this](int a, int b) {
    for (int e = 0; e < 5; ++e)
      if ((edges_(0, e) == a && edges_(1, e) == b) || (edges_(0, e) == b && edges_(1, e) == a)) return e;
    return -1;
  };

  for (int s = 0; s < 2; ++s)
    for (int k = 0; k < 3; ++k) {
      int const e = edgeOf(simplexVertex[s][local_edges_(0, k)], simplexVertex[s][local_edges_(1, k)]);
      TESSIK_CHECK(e >= 0, "every simplex edge is a cell edge");
      simplex_edges_(k, s) = e;
    }

  for (int j = 0; j < 3; ++j)
    for (int k = 0; k < 3; ++k) {
      int shared = 0;
      for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b) shared += local_edges_(a, j) == local_edges_(b, k);
      // A pair is adjacent when it shares exactly one local vertex; j = k shares two and is
      // excluded, e.g. (0,1) and (1,2) share vertex 1.
      adjacency_(j, k) = shared == 1;
    }

  for (int e = 0; e < 5; ++e) {
    // Index of the edge's first incidence; row 1 then gets the count. The diagonal, edge 1, lies
    // in both simplices and gets two; each other edge gets one.
    incidence_index_(0, e) = static_cast<int>(n_incidences_);
    for (int s = 0; s < 2; ++s)
      for (int k = 0; k < 3; ++k)
        if (simplex_edges_(k, s) == e) {
          TESSIK_CHECK(n_incidences_ < maxIncidences, "HyperCube<2, 1>: too many edge-simplex incidences");
          incidences_(0, n_incidences_) = k;
          incidences_(1, n_incidences_) = s;
          ++n_incidences_;
        }
    incidence_index_(1, e) = static_cast<int>(n_incidences_) - incidence_index_(0, e);
  }

  for (int e = 0; e < 5; ++e) {
    face_index_(0, e) = static_cast<int>(n_faces_);
    int const a = edges_(0, e), b = edges_(1, e);
    for (int c = 0; c < 2; ++c) {
      // An edge lies on a face of coordinate c only if c is constant along it; the diagonal
      // changes both coordinates and gets no face.
      if (bit(a, c) != bit(b, c)) continue;
      bool const upper = bit(a, c) == 1;
      // Steps across the face, e.g. edge 0 = (0,1) on the lower face of coordinate 0: shift +2
      // gives (2,3), edge 4.
      int const shift = (upper ? -1 : 1) * (1 << (1 - c));
      int const neighbour = edgeOf(a + shift, b + shift);
      TESSIK_CHECK(neighbour >= 0, "the neighbour of a face edge is a cell edge");
      TESSIK_CHECK(n_faces_ < maxFaces, "HyperCube<2, 1>: too many edge-face pairs");
      faces_(0, n_faces_) = upper ? c + 1 : -(c + 1);
      faces_(1, n_faces_) = neighbour;
      ++n_faces_;
    }
    face_index_(1, e) = static_cast<int>(n_faces_) - face_index_(0, e);
  }

  // -1 marks no zero and no segment until solve fills them.
  edge_sol_ = VecMat::FixedVector<int, 5>(-1);
  sol_edge_ = VecMat::FixedVector<int, 5>(-1);
  simplex_sols_ = IMat<3, 2>(-1);
  simplex_segs_ = IMat<2, 2>(-1);
}

int HyperCube<2, 1>::faceCode(unsigned e) const {
  TESSIK_CHECK(e < nEdges, "HyperCube<2, 1>: edge index out of range");
  // The first face's code, or 0 when the edge's face count is 0.
  return face_index_(1, e) > 0 ? faces_(0, face_index_(0, e)) : 0;
}

double HyperCube<2, 1>::value(Mapping<2, 1> const& f, VecMat::DVec<2> const& x) const {
  VecMat::DVec<1> out;
  f.evaluate(out, x);
  return out.data_[0];
}

void HyperCube<2, 1>::solveEdge(Mapping<2, 1> const& f, unsigned e) {
  // Reset first, so a skipped or refused edge reads -1 in edge_sol_.
  edge_sol_.data_[e] = -1;
  if (edge_skip_.data_[e]) return;
  int const v0 = edges_(0, e), v1 = edges_(1, e);
  WorkArea& w = work_;
  w.f0 = vertex_values_(0, v0);
  w.f1 = vertex_values_(0, v1);
  double const a = w.f1 - w.f0;
  double const b = -w.f0;
  // Refuses a = 0 (and so an edge with both values 0) and a far-off zero.
  if (!(std::fabs(b) * 1e-5 < std::fabs(a))) return;
  w.t.data_[0] = b / a;
  // A NaN t fails both comparisons and is refused too.
  if (!(0.0 <= w.t.data_[0] && w.t.data_[0] <= 1.0)) return;

  VecMat::DVec<2> const P0 = vertex(v0), P1 = vertex(v1);
  for (int c = 0; c < 2; ++c) w.direction(c, 0) = P1.data_[c] - P0.data_[c];
  // The interpolant's zero, e.g. f0 = -1, f1 = 1 gives t = 0.5, the edge's midpoint.
  w.p = P0 + w.direction * w.t;

  if (refine_ != 0) {
    w.lo = P0;
    w.hi = P1;
    w.flo = value(f, w.lo);
    w.fhi = value(f, w.hi);
    for (int step = 0; step < 6; ++step) {
      double const fp = value(f, w.p);
      // Keeps the end whose value has the opposite sign to f(p); a zero or NaN at p, or no sign
      // change on either side, stops the loop.
      if (fp * w.flo < 0.0) {
        w.hi = w.p;
        w.fhi = fp;
      } else if (fp * w.fhi < 0.0) {
        w.lo = w.p;
        w.flo = fp;
      } else {
        break;
      }
      // After the sixth step this midpoint is stored without being evaluated.
      w.p = 0.5 * (w.lo + w.hi);
    }
  }

  TESSIK_CHECK(n_sols_ < maxSolutions, "HyperCube<2, 1>: too many solutions in a cell");
  // edge_sol_ and sol_edge_ are inverse maps between edges and zero numbers.
  edge_sol_.data_[e] = static_cast<int>(n_sols_);
  sol_edge_.data_[n_sols_] = static_cast<int>(e);
  solutions_(0, n_sols_) = w.p.data_[0];
  solutions_(1, n_sols_) = w.p.data_[1];
  ++n_sols_;
}

void HyperCube<2, 1>::solve(Mapping<2, 1> const& f) {
  // Uses the current vertex table, so fill_vertices must have set this cell's corners first.
  for (unsigned v = 0; v < nVertices; ++v) vertex_values_(0, v) = value(f, vertex(v));

  n_sols_ = 0;
  for (unsigned e = 0; e < nEdges; ++e) solveEdge(f, e);

  for (unsigned s = 0; s < nSimplices; ++s)
    for (unsigned k = 0; k < 3; ++k) simplex_sols_(k, s) = edge_sol_.data_[simplex_edges_(k, s)];

  n_segs_ = 0;
  for (unsigned s = 0; s < nSimplices; ++s) {
    // Row 0 is the first segment of the simplex and row 1 its last; with no segment the last is
    // first - 1, e.g. (0, -1), so last - first + 1 gives 0.
    simplex_segs_(0, s) = static_cast<int>(n_segs_);
    for (unsigned j = 0; j < 3; ++j)
      for (unsigned k = j + 1; k < 3; ++k) {
        // Every distinct pair of local edges is adjacent, so any two zeros of a triangle give a
        // segment, and three zeros give three segments.
        if (!adjacency_(j, k) || simplex_sols_(j, s) < 0 || simplex_sols_(k, s) < 0) continue;
        TESSIK_CHECK(n_segs_ < maxSegments, "HyperCube<2, 1>: too many segments in a cell");
        segments_(0, n_segs_) = simplex_sols_(j, s);
        segments_(1, n_segs_) = simplex_sols_(k, s);
        ++n_segs_;
      }
    simplex_segs_(1, s) = static_cast<int>(n_segs_) - 1;
  }
}
