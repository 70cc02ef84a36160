/*
 * Turns the current source curves into extension curves and draws them. The constructor keeps only
 * the addresses of the host's settings. make() refreshes sources_, builds one ExtensionMap from
 * the current law, grid, family, side and signs, and appends and makes one ExtensionCurve per
 * source. geomObj draws each nonempty extension curve as a polyline, and only in a state space.
 */
#include "framework/loci/CurvesExtension.h"

#include <iostream>

#include "scene/CurvePolyline.h"
#include "scene/Handles.h"
#include "space/SpaceType.h"

// Only addresses are stored, so every setting must outlive this object, and changes to a setting
// are seen at the next make().
CurvesExtension::CurvesExtension(ConsLaw<2> const& law, Scales<2> const& scales, Grid<2> const& grid,
                                 Grid<1> const& grid1, Interval const& interval, Family const& family,
                                 Sense const& sense, Projection const& projection, CharacteristicSide const& side,
                                 SignsChoice const& signs, CurveAttributes const& attributes,
                                 ParallelMode const& mode, double const& number)
    : law_(&law),
      scales_(&scales),
      grid_(&grid),
      grid1_(&grid1),
      interval_(&interval),
      family_(&family),
      sense_(&sense),
      projection_(&projection),
      side_(&side),
      signs_(&signs),
      attributes_(&attributes),
      mode_(&mode),
      number_(&number) {}

CurvesExtension::~CurvesExtension() = default;

void CurvesExtension::make() {
  sourceCurves(sources_);
  // Both lists are cleared before they are refilled, so repeated makes replace the curves rather
  // than add to them.
  extensionCurves_.clear();
  otherCurves_.clear();
  ExtensionMap const map = currentMap();
  if (map.everyStateIsAShock()) {
    std::cerr << "WARNING: CurvesExtension::make(): every state is a shock of every other; "
              << "the extension curves are empty\n";
    // Each source still gets an entry, but that entry is never made, so its curve has no points
    // and geomObj skips it.
    for (Curve<2>& source : sources_) extensionCurves_.emplace_back(source);
    return;
  }
  for (Curve<2>& source : sources_) addExtension(source, map);
}

// A fresh map is built from the settings as they are at the time of this call.
void CurvesExtension::addExtensionClassified(Curve<2>& source) { addExtension(source, currentMap()); }

ExtensionMap CurvesExtension::currentMap() const { return ExtensionMap(*law_, *grid_, *family_, *side_, *signs_); }

void CurvesExtension::addExtension(Curve<2> const& source, ExtensionMap const& map) {
  extensionCurves_.emplace_back(source, map);
  extensionCurves_.back().make();
}

grafon::GeomObj CurvesExtension::geomObj(grafon::Space const& space) const {
  grafon::Scene scene(space);
  // Any other space gets an empty scene.
  if (!SpaceType::isStateSpace(space.name())) return scene;
  for (ExtensionCurve const& e : extensionCurves_) {
    auto const& points = e.curve().points();
    if (points.empty()) continue;
    // Only the first two coordinates of each point become a vertex.
    scene.add(grafon::curvePolyline(space, points, [](std::span<double> vertex, auto const& p) {
      vertex[0] = p.data_[0];
      vertex[1] = p.data_[1];
    }));
  }
  return scene;
}
