/*
 * Plots a classified inflection locus. classification_ owns the component curves and the change
 * points, and text input and output go straight to it. make_rhCurve rebuilds rhCurve_ from those
 * components. makeMarkers copies the change points into markers_ and makes them. generalGeomObj
 * draws each nonempty component and adds the markers when that attribute is set.
 */
#include "framework/loci/Inflection.h"

#include "grafon/Color.h"
#include "scene/CurvePolyline.h"
#include "scene/Handles.h"
#include "space/SpaceType.h"

Inflection::Inflection(UnclassifiedInflection& unclassified, ConsLaw<2> const& law, Scales<2> const& scales,
                       Family const& family, Sense const& sense, CurveAttributes const& attributes,
                       Projection const& projection, Interval const& interval)
    : ClassificationPlotter<2, InflectionClassification>(&law),
      classification_(law, scales, family),
      markers_(scales, 3, grafon::Color::MAGENTA),
      unclassified_(&unclassified),
      scales_(&scales),
      family_(&family),
      sense_(&sense),
      attributes_(&attributes),
      projection_(&projection),
      interval_(&interval) {}

Inflection::~Inflection() = default;

void Inflection::insert(std::ostream& os) const { classification_.insert(os); }

void Inflection::extract(std::istream& is) { classification_.extract(is); }

void Inflection::make_rhCurve() {
  // The list is cleared first, so each call replaces rhCurve_ and the curve never grows.
  rhCurve_.clear();
  for (auto const& comp : classification_.plCurve_) {
    std::list<ClassShockPoint<2>> curve;
    for (ClassInflPoint<2> const& p : comp) {
      ClassShockPoint<2> q;
      double const u = p.coords.data_[0], v = p.coords.data_[1];
      // Each state is paired with itself. For example, the point (0.2, 0.5) becomes (0.2, 0.5,
      // 0.2, 0.5) and keeps its shock speed and viscosity signs.
      q.coords = VecMat::DVec<4>{u, v, u, v};
      q.shockSpeed = p.shockSpeed;
      q.viscSignsType = p.viscSignsType;
      q.viscSigns = p.viscSigns;
      curve.push_back(q);
    }
    rhCurve_.push_back(std::move(curve));
  }
}

void Inflection::makeMarkers() {
  // The marker points are replaced wholesale on each call before the markers are made.
  markers_.points() = classification_.changePointList_;
  markers_.make();
}

grafon::GeomObj Inflection::generalGeomObj(grafon::Space const& space) const {
  grafon::Scene scene(space);
  bool const waveManifold = SpaceType::isWaveManifold(space.name());
  for (auto const& comp : classification_.plCurve_) {
    if (comp.empty()) continue;
    grafon::Polyline polyline =
        grafon::curvePolyline(space, comp, [&](std::span<double> vertex, ClassInflPoint<2> const& p) {
          vertex[0] = p.coords.data_[0];
          vertex[1] = p.coords.data_[1];
          // In a wave manifold the third vertex coordinate is the point's shock speed. Elsewhere
          // only (u, v) is written.
          if (waveManifold) vertex[2] = p.shockSpeed;
        });
    dressComp(comp, polyline);
    scene.add(polyline);
  }
  // The markers are drawn only while the markers attribute is set, and they come after every
  // component.
  if (attributes_->test(CurveAttributes::markers)) scene.add(markers_.generalGeomObj(space));
  return scene;
}
