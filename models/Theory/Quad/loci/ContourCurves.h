// contourCurves: the zero contour of a locus jet over a grid, as curves of
// ClassPoint<2>: each contour point with the jet's speed there.  The cells
// are found from the jet's own values at the node states
// (ContourBasic<2> from the jet and the grid), so that a contour reads one
// number a node and needs no grid values.  Shared by the grid forms of the
// coincidence and Bogdanov-Takens loci.
#pragma once

#include <list>

#include "concept/ClassPoint.h"
#include "contour/ContourBasic.h"
#include "numerics/basics/Grid.h"
#include "riemann/expression/NullExclusion.h"

template <class Jet>
std::list<std::list<ClassPoint<2>>> contourCurves(Jet const& jet, Grid<2> const& grid) {
  NullExclusion<2> const none;
  ContourBasic<2> const contour(jet, grid, none, 0, 0);
  std::list<std::list<ClassPoint<2>>> curves;
  for (ContourBasic<2>::Polyline const& polyline : contour.contour()) {
    std::list<ClassPoint<2>> curve;
    for (ConsPoint<2> const& q : polyline) {
      ClassPoint<2> p;
      p.coords = q.coords_;
      p.shockSpeed = jet.evaluateSpeed(q.coords_);
      curve.push_back(p);
    }
    curves.push_back(std::move(curve));
  }
  return curves;
}
