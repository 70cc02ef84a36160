/*
 * Holds an unclassified inflection locus as component curves of ConsPoint<3>. It moves the locus
 * between text, JSON, the result tables and drawings. The text form is the name line followed by a
 * component block with the column header. extract reads only when that name line is ahead.
 * store(true) registers one shared copy under the name in both tables. generalGeomObj draws each
 * nonempty curve from its points' first two coordinates.
 */
#include "framework/loci/UnclassifiedInflection.h"

#include <memory>

#include "locus/ComponentBlock.h"
#include "results/JSONTable.h"
#include "results/Table.h"
#include "scene/CurvePolyline.h"
#include "scene/Handles.h"

UnclassifiedInflection::UnclassifiedInflection(ConsLaw<2> const& law, ConsLawGridValues<2>& gridValues,
                                               Grid<1> const& grid, Sense const& sense, Projection const& projection,
                                               ParallelMode const& mode)
    : PLCurvePlotter<2, ConsPoint<3>>(&law),
      gridValues_(&gridValues),
      grid_(&grid),
      sense_(&sense),
      projection_(&projection),
      mode_(&mode) {}

UnclassifiedInflection::~UnclassifiedInflection() = default;

std::string const& UnclassifiedInflection::name() const {
  static std::string const text = "Unclassified Inflection";
  return text;
}

std::string const& UnclassifiedInflection::header() {
  // This header names the columns of each component-block line: coordinates, solution, direction
  // and cube.
  static std::string const text = "# coords: DVec<3>\tsoln: unsigned\tdir: int\tcube: UVec<3>\n";
  return text;
}

void UnclassifiedInflection::insert(std::ostream& os) const {
  os << UnclassifiedInflection::name() << "\n";
  writeComponentBlock(os, plCurve_, header());
}

void UnclassifiedInflection::extract(std::istream& is) {
  // If the name line is not ahead, nothing is read and plCurve_ keeps its curves.
  if (!componentblock::expectAhead(is, UnclassifiedInflection::name() + "\n")) return;
  readComponentBlock(is, plCurve_);
}

void UnclassifiedInflection::store(bool flag) {
  // store(false) does nothing.
  if (!flag) return;
  std::string const label = name();
  // The tables get one separate object, built by copy construction, and both tables share it.
  auto copy = std::make_shared<UnclassifiedInflection>(static_cast<UnclassifiedInflection const&>(*this));
  Table<GeomRepresentable>::insert(label, copy);
  JSONTable::insert(label, copy);
}

grafon::GeomObj UnclassifiedInflection::generalGeomObj(grafon::Space const& space) const {
  grafon::Scene scene(space);
  for (auto const& curve : plCurve_) {
    // Empty curves are skipped, so no polyline is made without vertices.
    if (curve.empty()) continue;
    grafon::Polyline polyline =
        grafon::curvePolyline(space, curve, [](std::span<double> vertex, ConsPoint<3> const& p) {
          vertex[0] = p.coords_.data_[0];
          vertex[1] = p.coords_.data_[1];
        });
    dressComp(curve, polyline);
    scene.add(polyline);
  }
  return scene;
}

void writeJSON(JSONWriter& writer, UnclassifiedInflection const& locus) {
  // Only plCurve_ is written, under the key "plCurve_".
  writeJSONObject(writer, "plCurve_", locus.plCurve_);
}
