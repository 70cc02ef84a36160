// Inflection: the classified inflection locus of one family.  It classifies
// the curves of an unclassified inflection locus point by point
// (InflectionClassification), keeps the zero-strength Rankine-Hugoniot
// curve of the locus and the markers of the classification's change points.
//
// make_rhCurve(): every classified component becomes a curve of shock
// points with both states at the inflection point (u, v, u, v), its speed,
// type and signs: the shocks of zero strength that the locus carries.
// makeMarkers(): the classification's change points into the marker set,
// which is then made.  A model's make() calls, in order, the unclassified
// make, the classification, its change-point table, make_rhCurve and
// makeMarkers.
//
// Text form: the classification's.  Geometry: one polyline per non-empty
// classified component through its states (in a wave manifold, the speed
// as coordinate 2), dressed as classified components are; then the markers
// when the curve attributes ask for them (0x4).
//
// Everything given to the constructor is referenced and must outlive the
// locus and its copies; a copy refers to the same unclassified locus.
//
// Defined in host/framework/loci/Inflection.cpp.
#pragma once

#include <istream>
#include <list>
#include <ostream>
#include <string>

#include "concept/ClassShockPoint.h"
#include "framework/classification/InflectionClassification.h"
#include "framework/grid/Scales.h"
#include "framework/loci/UnclassifiedInflection.h"
#include "framework/settings/CurveAttributes.h"
#include "framework/settings/Family.h"
#include "framework/settings/Interval.h"
#include "framework/settings/Projection.h"
#include "framework/settings/Sense.h"
#include "locus/ClassificationPlotter.h"
#include "locus/InflPointMarkerSet.h"
#include "results/MultiSpaceResult.h"

class Inflection : public MultiSpaceResult, public ClassificationPlotter<2, InflectionClassification> {
 public:
  using Curves = ClassificationPlotter<2, InflectionClassification>::Curves;
  using RHCurves = std::list<std::list<ClassShockPoint<2>>>;

  Inflection(UnclassifiedInflection& unclassified, ConsLaw<2> const& law, Scales<2> const& scales,
             Family const& family, Sense const& sense, CurveAttributes const& attributes,
             Projection const& projection, Interval const& interval);
  Inflection(Inflection const&) = default;
  ~Inflection() override;

  void insert(std::ostream& os) const override;
  void extract(std::istream& is) override;
  grafon::GeomObj generalGeomObj(grafon::Space const& space) const override;

  Curves const& plCurve() const override { return classification_.plCurve_; }
  Curves& plCurve() override { return classification_.plCurve_; }
  Projection const& projection() const override { return *projection_; }
  Sense const& sense() const override { return *sense_; }
  InflectionClassification const& classification() const override { return classification_; }
  InflectionClassification& classification() override { return classification_; }
  CurveAttributes const& curveAttributes() const override { return *attributes_; }

  void make_rhCurve();
  void makeMarkers();

  UnclassifiedInflection& unclassified() const { return *unclassified_; }
  Scales<2> const& scales() const { return *scales_; }
  Family const& family() const { return *family_; }
  Interval const& interval() const { return *interval_; }
  RHCurves const& rhCurve() const { return rhCurve_; }
  InflPointMarkerSet<2> const& markers() const { return markers_; }

 private:
  InflectionClassification classification_;
  InflPointMarkerSet<2> markers_;
  UnclassifiedInflection* unclassified_;
  Scales<2> const* scales_;
  Family const* family_;
  Sense const* sense_;
  CurveAttributes const* attributes_;
  Projection const* projection_;
  Interval const* interval_;
  RHCurves rhCurve_;
};
