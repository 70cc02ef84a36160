/*
 * Builds a grafon scene from the plotter's drawn curves; the first curve list is never read here.
 * The space's name picks the sides to draw, and statePolyline turns each curve into one polyline
 * for each side. The shock-point branch writes vertices through the space's map, using the
 * plotter's law. Every polyline goes through the plotter's dress before scene.add, so a subclass
 * can style it in place.
 */
#include "plotting/ShockPointCurvesGeometry.h"

#include <array>
#include <iostream>

#include <tessik/Debug.h>
#include "framework/law/ConsLaw.h"
#include "scene/CurvePolyline.h"
#include "scene/Handles.h"
#include "space/SpaceType.h"

namespace {

using Curve = RanHugPlotter<2, ClassShockPoint<2>>::Curve;

// first is 0 for the left state and 2 for the right, so the vertex takes coordinates first and
// first + 1. withSpeed is true only in a wave manifold, where the vertex has a third slot for the
// shock speed.
grafon::Polyline statePolyline(grafon::Space const& space, Curve const& curve, std::size_t first, bool withSpeed) {
  return grafon::curvePolyline(space, curve, [&](std::span<double> vertex, ClassShockPoint<2> const& p) {
    vertex[0] = p.coords.data_[first];
    vertex[1] = p.coords.data_[first + 1];
    if (withSpeed) vertex[2] = p.shockSpeed;
  });
}

}  // namespace

grafon::GeomObj drawShockPointCurves(RanHugPlotter<2, ClassShockPoint<2>> const& plotter, grafon::Space const& space,
                                     ShockCurvePlotSettings const& settings) {
  std::string const& name = space.name();
  bool const waveManifold = SpaceType::isWaveManifold(name);
  bool left = false, right = false, shockPoint = false;
  if (waveManifold) {
    SpaceType::waveManSide(name, left, right, shockPoint);
  } else {
    int const s = static_cast<int>(*settings.sense);
    int const p = static_cast<int>(*settings.projection);
    // Example: sense 0 with projection 1 gives both false and inRange true, so s != p draws the
    // right states only. Sense 2 draws both sides whatever the projection. Values outside 0..2
    // draw neither side.
    bool const both = s == 2 || p == 2;
    bool const inRange = 0 <= s && s <= 1 && 0 <= p && p <= 1;
    left = both || (inRange && s == p);
    right = both || (inRange && s != p);
  }
  if (Debug::debugging("RanHugPlotter"))
    std::cerr << "generalGeomObj() for ClassShockPoint<N>:\n"
              << "isWaveManifold = " << waveManifold << "\n"
              << "plotLeftState = " << left << "\n"
              << "plotRightState = " << right << "\n"
              << "plotShockPoint = " << shockPoint << "\n";

  grafon::Scene scene(space);
  auto addSide = [&](std::size_t first) {
    for (Curve const& curve : plotter.drawnCurves()) {
      grafon::Polyline polyline = statePolyline(space, curve, first, waveManifold);
      plotter.dress(curve, *settings.attributes, polyline);
      scene.add(polyline);
    }
  };
  if (left) addSide(0);
  if (right) addSide(2);
  // map receives the whole shock point and the law, so it can derive any coordinate; the state
  // branches above read the stored coordinates only.
  if (shockPoint) {
    ShockPointMap const map = SpaceType::shockPointMap(name);
    for (Curve const& curve : plotter.drawnCurves()) {
      grafon::Polyline polyline = grafon::curvePolyline(
          space, curve,
          [&](std::span<double> vertex, ClassShockPoint<2> const& p) { map(p, vertex, *plotter.ranHugLaw()); });
      plotter.dress(curve, *settings.attributes, polyline);
      scene.add(polyline);
    }
  }
  return scene;
}
