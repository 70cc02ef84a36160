// SecBif: the classified secondary-bifurcation locus.  It classifies the
// pairs of an unclassified locus (SecBifClassification) and keeps the
// markers of the change points; a model's make() remakes the unclassified
// locus, classifies it, makes the change-point table and the markers.
//
// Geometry: drawClassifiedLines (ClassifiedLinesGeometry.h).  A copy refers
// to the same unclassified locus and settings; its correspondence reads the
// copy's own classified curves.
#pragma once

#include <string>

#include "concept/ClassShockPoint.h"
#include "framework/classification/SecBifClassification.h"
#include "framework/grid/Scales.h"
#include "framework/loci/UnclassifiedSecBif.h"
#include "framework/settings/CurveAttributes.h"
#include "framework/settings/Projection.h"
#include "framework/settings/Sense.h"
#include "locus/ClassificationPlotter.h"
#include "locus/ClassifiedLinesGeometry.h"
#include "locus/CorrespInterface.h"
#include "locus/Correspondence.h"
#include "locus/ShockPointMarkerSet.h"
#include "results/MultiSpaceResult.h"

class SecBifBase : public MultiSpaceResult,
                   public ClassificationPlotter<2, SecBifClassification>,
                   public CorrespInterface<Correspondence<2, ClassShockPoint<2>>> {
 public:
  explicit SecBifBase(ConsLaw<2> const& law) : ClassificationPlotter<2, SecBifClassification>(&law) {}
  SecBifBase(SecBifBase const&) = default;
  ~SecBifBase() override = default;
};

class SecBif : public SecBifBase {
 public:
  SecBif(UnclassifiedSecBif& unclassified, ConsLaw<2> const& law, Scales<2> const& scales, Sense const& sense,
         Projection const& projection, CurveAttributes const& attributes)
      : SecBifBase(law),
        unclassifiedSecBif_(&unclassified),
        law_(&law),
        scales_(&scales),
        sense_(&sense),
        projection_(&projection),
        curveAttributes_(&attributes),
        classif_(law, scales, sense),
        markers_(scales, 2, grafon::Color::FOREGROUND),
        correspondence_(classif_.plCurve_) {}
  SecBif(SecBif const& other)
      : SecBifBase(other),
        unclassifiedSecBif_(other.unclassifiedSecBif_),
        law_(other.law_),
        scales_(other.scales_),
        sense_(other.sense_),
        projection_(other.projection_),
        curveAttributes_(other.curveAttributes_),
        classif_(other.classif_),
        markers_(other.markers_),
        correspondence_(classif_.plCurve_) {}
  SecBif& operator=(SecBif const&) = delete;
  ~SecBif() override = default;

  std::string const& name() const override {
    static std::string const text = "Secondary Bifurcation";
    return text;
  }
  grafon::GeomObj generalGeomObj(grafon::Space const& space) const override {
    return drawClassifiedLines(*this, markers_, space);
  }

  Curves const& plCurve() const override { return classif_.plCurve_; }
  Curves& plCurve() override { return classif_.plCurve_; }
  Projection const& projection() const override { return *projection_; }
  Sense const& sense() const override { return *sense_; }
  SecBifClassification const& classification() const override { return classif_; }
  SecBifClassification& classification() override { return classif_; }
  CurveAttributes const& curveAttributes() const override { return *curveAttributes_; }
  Correspondence<2, ClassShockPoint<2>> const& correspondence() const override { return correspondence_; }

  UnclassifiedSecBif& unclassified() const { return *unclassifiedSecBif_; }
  ShockPointMarkerSet<2>& markers() { return markers_; }
  ShockPointMarkerSet<2> const& markers() const { return markers_; }

 private:
  UnclassifiedSecBif* unclassifiedSecBif_;
  ConsLaw<2> const* law_;
  Scales<2> const* scales_;
  Sense const* sense_;
  Projection const* projection_;
  CurveAttributes const* curveAttributes_;
  SecBifClassification classif_;
  ShockPointMarkerSet<2> markers_;
  Correspondence<2, ClassShockPoint<2>> correspondence_;
};
