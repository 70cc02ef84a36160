/*
 * Builds and draws the coincidence locus of a two-component law from a grid, keeping, beside
 * plCurve_, drawable shock-point curves derived from it. make clears plCurve_ and the isolated
 * points, takes the zero contours of a CoincidenceJet over the grid, then makeDrawableCurves
 * converts each contour point into a shock point. generalGeomObj draws isolated points as markers
 * and the curves through drawShockPointCurves, with dress setting each polyline's colour and
 * style. store registers a copy in the geometry and JSON tables.
 */
#include "loci/Coincidence.h"

#include <memory>

#include "concept/SpareNodes.h"
#include "grafon/Attribute.h"
#include "grafon/Color.h"
#include "loci/ContourCurves.h"
#include "locus/MarkerGeometry.h"
#include "plotting/ShockPointCurvesGeometry.h"
#include "results/JSONTable.h"
#include "results/Table.h"
#include "riemann/jets/CoincidenceJet.h"
#include "scene/Handles.h"
#include "space/SpaceType.h"

namespace {

// A function-local static is built once on first use and shared by generalGeomObj and dress.
grafon::Color const& coincidenceColour() {
  static grafon::Color const colour = grafon::Color::SADDLEBROWN;
  return colour;
}

// Every drawable point is this one but for its states and its speed.
ClassShockPoint<2> const& drawablePoint() {
  // The template point is built once; each drawable point copies it and then gets only its own
  // coordinates and speed.
  static ClassShockPoint<2> const point = [] {
    ClassShockPoint<2> p;
    p.viscSignsType = static_cast<ViscSignsType>(7);
    p.viscSigns = "0000";
    return p;
  }();
  return point;
}

}  // namespace

Coincidence<2>::Coincidence(ConsLaw<2> const& law, Scales<2> const& scales, ConsLawGridValues<2>& gridValues,
                            CurveAttributes const& attributes, Projection const& projection, Interval const& interval,
                            ParallelMode const& mode)
    : PLCurvePlotter<2, ClassPoint<2>>(&law),
      RanHugPlotter<2, ClassShockPoint<2>>(&law),
      law_(&law),
      scales_(&scales),
      attributes_(&attributes),
      projection_(&projection),
      grid_(&gridValues.grid()),
      interval_(&interval),
      mode_(&mode) {}

Coincidence<2>::~Coincidence() = default;

void Coincidence<2>::make() {
  plCurve_.clear();
  isolatedCoincidencePoints_.clear();
  CoincidenceJet<2> const jet(*law_);
  plCurve_ = contourCurves(jet, *grid_);
  makeDrawableCurves();
}

// Points are appended through spare, built on the drawn curves, and each finished curve is pushed
// onto them, one per curve of plCurve_.
void Coincidence<2>::makeDrawableCurves() {
  auto& drawn = drawnCurves();
  SpareNodes<ClassShockPoint<2>> spare(drawn);
  for (auto const& curve : plCurve_) {
    std::list<ClassShockPoint<2>> shockCurve;
    for (ClassPoint<2> const& p : curve) {
      ClassShockPoint<2>& q = spare.append(shockCurve, drawablePoint());
      // The state fills both halves of the four-vector, (0.2, 0.3) giving (0.2, 0.3, 0.2, 0.3), so
      // both states of the shock point coincide.
      q.coords = VecMat::DVec<4>{p.coords.data_[0], p.coords.data_[1], p.coords.data_[0], p.coords.data_[1]};
      q.shockSpeed = p.shockSpeed;
    }
    drawn.push_back(std::move(shockCurve));
  }
}

void Coincidence<2>::store(bool flag) {
  if (!flag) return;
  std::string const label = "Coincidence";
  auto copy = std::make_shared<Coincidence<2>>(static_cast<Coincidence<2> const&>(*this));
  Table<GeomRepresentable>::insert(label, copy);
  JSONTable::insert(label, copy);
}

std::string const& Coincidence<2>::name() const {
  static std::string const text = "Coincidence";
  return text;
}

grafon::GeomObj Coincidence<2>::generalGeomObj(grafon::Space const& space) const {
  grafon::Color const& colour = coincidenceColour();
  grafon::Scene scene(space);
  bool const waveManifold = SpaceType::isWaveManifold(space.name());
  // Each isolated point gets a marker valued at its speed, and in a wave manifold a second one
  // valued at the interval's first number.
  for (ClassPoint<2> const& p : isolatedCoincidencePoints_) {
    scene.add(markerGeometry(makeMarker(0, *scales_, p.coords, p.shockSpeed), space, colour));
    if (waveManifold) scene.add(markerGeometry(makeMarker(0, *scales_, p.coords, interval_->first), space, colour));
  }
  // The curves are drawn only when plCurve_ holds some; sense_ is passed by address with the
  // stored projection and attributes.
  if (!plCurve_.empty()) scene.add(drawShockPointCurves(*this, space, {&sense_, projection_, attributes_}));
  return scene;
}

// The curve itself is not used: colour applies only with colorByType; the style is SOLID with
// solidLines, else DASHDOTDOT, followed by Attribute(2).
void Coincidence<2>::dress(std::list<ClassShockPoint<2>> const&, CurveAttributes const& attributes,
                           grafon::Polyline& polyline) const {
  if (attributes.test(CurveAttributes::colorByType)) polyline.color() = coincidenceColour();
  int const style =
      attributes.test(CurveAttributes::solidLines) ? grafon::Attribute::SOLID : grafon::Attribute::DASHDOTDOT;
  polyline.attributes().push_back(grafon::Attribute(style));
  polyline.attributes().push_back(grafon::Attribute(2));
}

// Writes the isolated points and plCurve_, not the drawable curves.
void writeJSON(JSONWriter& writer, Coincidence<2> const& locus) {
  writeJSONObject(writer, "isolatedCoincidencePoints_", locus.isolatedCoincidencePoints_, "plCurve_", locus.plCurve_);
}
