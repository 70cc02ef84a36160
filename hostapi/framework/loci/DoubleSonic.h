// DoubleSonic: the classified double-sonic locus.  It classifies the pairs
// of an unclassified locus (DoubleSonicClassification, with the left and
// right families and the sense) and keeps the markers of the change points;
// a model's make() remakes the unclassified locus, classifies it, makes the
// change-point table and the markers.  Its sense is the one the
// classification last used.
//
// Geometry: drawClassifiedLines (ClassifiedLinesGeometry.h).  A copy refers
// to the same unclassified locus and settings; its correspondence reads the
// copy's own classified curves.
#pragma once

#include <string>

#include "concept/ClassShockPoint.h"
#include "framework/classification/DoubleSonicClassification.h"
#include "framework/grid/Scales.h"
#include "framework/loci/UnclassifiedDoubleSonic.h"
#include "framework/settings/CurveAttributes.h"
#include "framework/settings/Family.h"
#include "framework/settings/Projection.h"
#include "framework/settings/Sense.h"
#include "locus/ClassificationPlotter.h"
#include "locus/ClassifiedLinesGeometry.h"
#include "locus/CorrespInterface.h"
#include "locus/Correspondence.h"
#include "locus/ShockPointMarkerSet.h"
#include "results/MultiSpaceResult.h"

class DoubleSonicBase : public MultiSpaceResult,
                        public ClassificationPlotter<2, DoubleSonicClassification>,
                        public CorrespInterface<Correspondence<2, ClassShockPoint<2>>> {
 public:
  explicit DoubleSonicBase(ConsLaw<2> const& law) : ClassificationPlotter<2, DoubleSonicClassification>(&law) {}
  DoubleSonicBase(DoubleSonicBase const&) = default;
  ~DoubleSonicBase() override = default;
};

class DoubleSonic : public DoubleSonicBase {
 public:
  DoubleSonic(UnclassifiedDoubleSonic& unclassified, ConsLaw<2> const& law, Scales<2> const& scales,
              Family const& left, Family const& right, Sense const& sense, Projection const& projection,
              CurveAttributes const& attributes)
      : DoubleSonicBase(law),
        unclassified_(&unclassified),
        law_(&law),
        scales_(&scales),
        left_(&left),
        right_(&right),
        sense_(&sense),
        projection_(&projection),
        curveAttributes_(&attributes),
        classif_(law, scales, left, right, sense),
        markers_(scales, 2, grafon::Color::FOREGROUND),
        correspondence_(classif_.plCurve_) {}
  DoubleSonic(DoubleSonic const& other)
      : DoubleSonicBase(other),
        unclassified_(other.unclassified_),
        law_(other.law_),
        scales_(other.scales_),
        left_(other.left_),
        right_(other.right_),
        sense_(other.sense_),
        projection_(other.projection_),
        curveAttributes_(other.curveAttributes_),
        classif_(other.classif_),
        markers_(other.markers_),
        correspondence_(classif_.plCurve_) {}
  DoubleSonic& operator=(DoubleSonic const&) = delete;
  ~DoubleSonic() override = default;

  std::string const& name() const override {
    static std::string const text = "Double Sonic";
    return text;
  }
  grafon::GeomObj generalGeomObj(grafon::Space const& space) const override {
    return drawClassifiedLines(*this, markers_, space);
  }

  Curves const& plCurve() const override { return classif_.plCurve_; }
  Curves& plCurve() override { return classif_.plCurve_; }
  Projection const& projection() const override { return *projection_; }
  Sense const& sense() const override { return classif_.sense(); }
  DoubleSonicClassification const& classification() const override { return classif_; }
  DoubleSonicClassification& classification() override { return classif_; }
  CurveAttributes const& curveAttributes() const override { return *curveAttributes_; }
  Correspondence<2, ClassShockPoint<2>> const& correspondence() const override { return correspondence_; }

  UnclassifiedDoubleSonic& unclassified() const { return *unclassified_; }
  ShockPointMarkerSet<2>& markers() { return markers_; }
  ShockPointMarkerSet<2> const& markers() const { return markers_; }

 private:
  UnclassifiedDoubleSonic* unclassified_;
  ConsLaw<2> const* law_;
  Scales<2> const* scales_;
  Family const* left_;
  Family const* right_;
  Sense const* sense_;
  Projection const* projection_;
  CurveAttributes const* curveAttributes_;
  DoubleSonicClassification classif_;
  ShockPointMarkerSet<2> markers_;
  Correspondence<2, ClassShockPoint<2>> correspondence_;
};
