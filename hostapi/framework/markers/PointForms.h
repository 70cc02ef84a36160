// PointForms<2>: the outlines of the point markers of the plots, as lists of
// open or closed polylines in the plane.
//
// Each form takes the centre c of the marker and its size s (the full
// width and height), and stays inside the box c - s/2 .. c + s/2.  With
// h = s/2 the corners are
//     c + (-h0, -h1),  c + (h0, -h1),  c + (h0, h1),  c + (-h0, h1).
//   makeSquare           one closed outline: the four corners in that
//                        order and the first again (5 points);
//   makeCross            the two diagonals, each one 2-point outline:
//                        (-h0, -h1) to (h0, h1), then (-h0, h1) to (h0, -h1);
//   makeSquarePlusCross  the square's outline followed by the two diagonals.
// The first outline of a form is the one a filled marker fills.
//
// Defined in host/framework/markers/PointForms.cpp.
#pragma once

#include <cstddef>
#include <list>

#include "numerics/vecmat/FixedVector.h"

template <std::size_t N>
class PointForms;

template <>
class PointForms<2> {
 public:
  using Outline = std::list<VecMat::DVec<2>>;
  using Outlines = std::list<Outline>;

  static Outlines makeSquarePlusCross(VecMat::DVec<2> const& centre, VecMat::DVec<2> const& size);
  static Outlines makeSquare(VecMat::DVec<2> const& centre, VecMat::DVec<2> const& size);
  static Outlines makeCross(VecMat::DVec<2> const& centre, VecMat::DVec<2> const& size);
};
