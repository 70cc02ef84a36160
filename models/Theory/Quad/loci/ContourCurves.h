// contourCurves: the zero contour of a grid mapping over the grid values, as
// curves of ClassPoint<2>: each contour point with the jet's speed there.
// Shared by the grid forms of the coincidence and Bogdanov-Takens loci.
#pragma once

#include <list>

#include "concept/ClassPoint.h"
#include "contour/ContourBasic.h"
#include "framework/grid/ConsLawGridValues.h"
#include "riemann/expression/NullExclusion.h"

template <class Jet, class Mapping>
std::list<std::list<ClassPoint<2>>> contourCurves(Jet const& jet, Mapping const& mapping,
                                                  ConsLawGridValues<2>& gridValues) {
  NullExclusion<2> const none;
  ContourBasic<2> const contour(jet, gridValues, mapping, mapping.gridValuesGroups(), none, 0, 0);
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
