// SecBif: the classified secondary-bifurcation locus.  It classifies the
// pairs of an unclassified locus (SecBifClassification) and keeps the
// markers of the change points; a model's make() remakes the unclassified
// locus, classifies it, makes the change-point table and the markers.
//
// What it keeps, how it is drawn and copied: ClassifiedLines.h.
#pragma once

#include <string>

#include "concept/ClassShockPoint.h"
#include "framework/classification/SecBifClassification.h"
#include "framework/grid/Scales.h"
#include "framework/loci/ClassifiedLines.h"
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

class SecBif : public ClassifiedLines<SecBifBase, UnclassifiedSecBif, SecBifClassification> {
 public:
  SecBif(UnclassifiedSecBif& unclassified, ConsLaw<2> const& law, Scales<2> const& scales, Sense const& sense,
         Projection const& projection, CurveAttributes const& attributes)
      : ClassifiedLines(unclassified, law, scales, projection, attributes, law, scales, sense), sense_(&sense) {}

  std::string const& name() const override {
    static std::string const text = "Secondary Bifurcation";
    return text;
  }
  Sense const& sense() const override { return *sense_; }

 private:
  Sense const* sense_;
};
