// ContourBasic<2>: the zero set {U : f(U) = 0} of a scalar function f of the
// state (a Jet<2, 1>) over a grid, as polylines of ConsPoint<2>.
//
// The construction, all in the constructor:
//   1. the sign-change search marks the cells whose sampled values change
//      sign (SignChanges<2>::make);
//   2. for every marked cell, in the search's order: the cell's corner
//      states (fill_vertices), the zeros of f on its edges
//      (HyperCube<2, 1>::solve, one object for the whole run; in this
//      order each grid edge is solved once) and the pieces of its two
//      triangles, recorded with their zeros keyed by grid edge
//      (Consolidate<2>::add_cell);
//   3. the pieces joined across the cells into the contour
//      (Consolidate<2>::consolidate_in_domain), which does not depend on
//      the order of the cells.
// Each phase runs under a Boost CPU timer on standard error (6 places) that
// reports only under the debug name "timer", after the lines
//     time for make()/parallel_make():
//     time for hcube.solve():
//     time for consolidate_in_domain():
// The sign-change search is given, or made from the grid values and a grid
// mapping (SignChangesGridValues<2, 16>), or made from the jet itself at the
// nodes of a grid (SignChangesMapping<2>: the jet's values at the node
// states, computed row by row by the scan and not stored).
// A null sign-change object gives an empty contour.  The refinement switch
// (on) makes the in-cell solve refine each edge zero by bisection.
//
// The jet is referenced, never owned; it must outlive the object.  The sign
// change search reads the grid mapping, the cell solve the jet: both must
// describe the same function.  fill_vertices belongs to the host.
//
// Defined in src/contour/ContourBasic.cpp; fill_vertices in
// host/framework/contour/ContourBasic.cpp.
#pragma once

#include <cstddef>
#include <list>
#include <memory>

#include "concept/ConsPoint.h"
#include "contour/HyperCube.h"
#include "framework/grid/GridValuesGroup.h"
#include "numerics/basics/Grid.h"
#include "numerics/vecmat/FixedVector.h"
#include "riemann/expression/Exclusion.h"
#include "riemann/expression/GridValues.h"
#include "riemann/expression/SignChanges.h"
#include "riemann/jets/Jet.h"
#include "riemann/jets/Mapping.h"

template <std::size_t N>
class ContourBasic;

template <>
class ContourBasic<2> {
 public:
  using Polyline = std::list<ConsPoint<2>>;
  using Contour = std::list<Polyline>;

  // The two unsigned arguments are accepted and not used.
  ContourBasic(Jet<2, 1> const& jet, std::unique_ptr<SignChanges<2>> signChanges, unsigned, unsigned);
  ContourBasic(Jet<2, 1> const& jet, GridValues<2, 16>& gridValues, Mapping<16, 1> const& mapping,
               std::list<GridValuesGroup> groups, Exclusion<2> const& exclusion, unsigned, unsigned);
  ContourBasic(Jet<2, 1> const& jet, Grid<2> const& grid, Exclusion<2> const& exclusion, unsigned, unsigned);

  // The corner states of a cell into the vertex table: vertex v is the node
  // cell + (bit 1 of v, bit 0 of v) (host).
  static void fill_vertices(HyperCube<2, 1>& hcube, Grid<2> const& grid, VecMat::UVec<2> const& cell);

  Jet<2, 1> const& jet() const { return *jet_; }
  Contour const& contour() const { return contour_; }
  Contour& contour() { return contour_; }
  bool refine() const { return refine_; }

 private:
  Jet<2, 1> const* jet_;
  Contour contour_;
  bool refine_;
};
