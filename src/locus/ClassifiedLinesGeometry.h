// drawClassifiedLines: the scene of a classified line locus of shock points
// (transitional boundary, secondary-bifurcation and double-sonic lines),
// drawn by the side rule of its plotter (plotSides) in a space.
//
// The scene holds first the curve scene: for the left side, one polyline per
// classified curve through its left states (coordinates 0, 1); for the right
// side, the same through the right states (2, 3); in a wave manifold the
// shock speed is coordinate 2.  For a mapped wave manifold (neither side),
// each vertex is written by the space's enrolled shock-point map (a space
// without one raises SpaceType's std::logic_error).  Every polyline is
// dressed by the plotter.  Then, when the curve attributes ask for markers
// (0x4) and a side is shown, the marker sides are set to the shown sides and
// the markers' scene is added.
#pragma once

#include <cstddef>
#include <string>

#include "concept/ClassShockPoint.h"
#include "framework/settings/CurveAttributes.h"
#include "grafon/Space.h"
#include "locus/ClassificationPlotter.h"
#include "locus/ShockPointMarkerSet.h"
#include "scene/CurvePolyline.h"
#include "scene/Handles.h"
#include "space/SpaceType.h"

template <class CT>
grafon::GeomObj drawClassifiedLines(ClassificationPlotter<2, CT> const& plotter,
                                    ShockPointMarkerSet<2> const& markers, grafon::Space const& space) {
  std::string const& name = space.name();
  bool waveManifold = false, left = false, right = false, other = false;
  plotter.plotSides(name, waveManifold, left, right, other);

  grafon::Scene curves(space);
  auto addSide = [&](std::size_t first) {
    for (auto const& comp : plotter.plCurve()) {
      grafon::Polyline polyline =
          grafon::curvePolyline(space, comp, [&](std::span<double> vertex, ClassShockPoint<2> const& p) {
            vertex[0] = p.coords.data_[first];
            vertex[1] = p.coords.data_[first + 1];
            if (waveManifold) vertex[2] = p.shockSpeed;
          });
      plotter.dressComp(comp, polyline);
      curves.add(polyline);
    }
  };
  if (left) addSide(0);
  if (right) addSide(2);
  if (other) {
    ShockPointMap const map = SpaceType::shockPointMap(name);
    for (auto const& comp : plotter.plCurve()) {
      grafon::Polyline polyline = grafon::curvePolyline(
          space, comp,
          [&](std::span<double> vertex, ClassShockPoint<2> const& p) { map(p, vertex, *plotter.law()); });
      plotter.dressComp(comp, polyline);
      curves.add(polyline);
    }
  }

  grafon::Scene scene(space);
  scene.add(curves);
  if (plotter.curveAttributes().test(CurveAttributes::markers) && (left || right)) {
    ShockPointMarkerSet<2>::doPlotLeft() = left;
    ShockPointMarkerSet<2>::doPlotRight() = right;
    scene.add(markers.generalGeomObj(space));
  }
  return scene;
}
