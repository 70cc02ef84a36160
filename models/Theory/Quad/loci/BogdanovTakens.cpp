/*
 * Builds and draws the Bogdanov-Takens locus of a two-component law from a grid. The constructor
 * stores pointers to the law and settings, taking the grid from the grid values. make replaces
 * plCurve_ with the zero contours of a BogdanovTakensJet over that grid, and generalGeomObj turns
 * plCurve_ into polylines. store registers a copy in the geometry and JSON tables. Drawing and
 * storing show curves only after make has filled plCurve_.
 */
#include "loci/BogdanovTakens.h"

#include <memory>

#include "grafon/Attribute.h"
#include "grafon/Color.h"
#include "loci/ContourCurves.h"
#include "results/JSONTable.h"
#include "results/Table.h"
#include "riemann/jets/BogdanovTakensJet.h"
#include "scene/CurvePolyline.h"
#include "scene/Handles.h"
#include "space/SpaceType.h"

BogdanovTakens<2>::BogdanovTakens(ConsLaw<2> const& law, Scales<2> const& scales, ConsLawGridValues<2>& gridValues,
                                  Sense const& sense, CurveAttributes const& attributes, Projection const& projection,
                                  Interval const& interval, ParallelMode const& mode)
    : PLCurvePlotter<2, ClassPoint<2>>(&law),
      law_(&law),
      scales_(&scales),
      sense_(&sense),
      attributes_(&attributes),
      projection_(&projection),
      grid_(&gridValues.grid()),
      interval_(&interval),
      mode_(&mode) {}

BogdanovTakens<2>::~BogdanovTakens() = default;

void BogdanovTakens<2>::make() {
  plCurve_.clear();
  BogdanovTakensJet<2> const jet(*law_);
  // The contours replace every earlier curve; each point carries the jet's speed.
  plCurve_ = contourCurves(jet, *grid_);
}

void BogdanovTakens<2>::store(bool flag) {
  if (!flag) return;
  std::string const label = "BogdanovTakens";
  // The defaulted copy constructor copies the pointers, so the copy refers to the same law and
  // settings.
  auto copy = std::make_shared<BogdanovTakens<2>>(static_cast<BogdanovTakens<2> const&>(*this));
  Table<GeomRepresentable>::insert(label, copy);
  JSONTable::insert(label, copy);
}

std::string const& BogdanovTakens<2>::name() const {
  static std::string const text = "BogdanovTakens";
  return text;
}

grafon::GeomObj BogdanovTakens<2>::generalGeomObj(grafon::Space const& space) const {
  static grafon::Color const colour = grafon::Color::DARKORANGE;
  grafon::Scene scene(space);
  bool const waveManifold = SpaceType::isWaveManifold(space.name());
  // Without curves an empty scene is returned before any attribute is read.
  if (plCurve_.empty()) return scene;
  bool const coloured = attributes_->test(CurveAttributes::colorByType);
  int const style =
      attributes_->test(CurveAttributes::solidLines) ? grafon::Attribute::SOLID : grafon::Attribute::DASHDOTDOT;
  // States fill vertices 0 and 1; in a wave manifold vertex 2 is the speed, or the interval's
  // first number for the flat copy: (0.2, 0.3) with speed 1.5 and first 0 gives (0.2, 0.3, 1.5)
  // and (0.2, 0.3, 0).
  auto dressed = [&](std::list<ClassPoint<2>> const& curve, bool flat) {
    grafon::Polyline polyline =
        grafon::curvePolyline(space, curve, [&](std::span<double> vertex, ClassPoint<2> const& p) {
          vertex[0] = p.coords.data_[0];
          vertex[1] = p.coords.data_[1];
          if (waveManifold) vertex[2] = flat ? interval_->first : p.shockSpeed;
        });
    if (coloured) polyline.color() = colour;
    polyline.attributes().push_back(grafon::Attribute(style));
    polyline.attributes().push_back(grafon::Attribute(2));
    return polyline;
  };
  grafon::MultiPolyline lines(space);
  // Each curve gives one polyline, or two in a wave manifold.
  for (auto const& curve : plCurve_) {
    lines.add(dressed(curve, false));
    if (waveManifold) lines.add(dressed(curve, true));
  }
  scene.add(lines);
  return scene;
}

// Only plCurve_ is written.
void writeJSON(JSONWriter& writer, BogdanovTakens<2> const& locus) {
  writeJSONObject(writer, "plCurve_", locus.plCurve_);
}
