// DoubleSonic: the classified double-sonic locus.  It classifies the pairs
// of an unclassified locus (DoubleSonicClassification, with the left and
// right families and the sense) and keeps the markers of the change points;
// a model's make() remakes the unclassified locus, classifies it, makes the
// change-point table and the markers.  Its sense is the one the
// classification last used.
//
// What it keeps, how it is drawn and copied: ClassifiedLines.h.
#pragma once

#include <string>

#include "concept/ClassShockPoint.h"
#include "framework/classification/DoubleSonicClassification.h"
#include "framework/grid/Scales.h"
#include "framework/loci/ClassifiedLines.h"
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

class DoubleSonic : public ClassifiedLines<DoubleSonicBase, UnclassifiedDoubleSonic, DoubleSonicClassification> {
 public:
  DoubleSonic(UnclassifiedDoubleSonic& unclassified, ConsLaw<2> const& law, Scales<2> const& scales,
              Family const& left, Family const& right, Sense const& sense, Projection const& projection,
              CurveAttributes const& attributes)
      : ClassifiedLines(unclassified, law, scales, projection, attributes, law, scales, left, right, sense) {}

  std::string const& name() const override {
    static std::string const text = "Double Sonic";
    return text;
  }
  Sense const& sense() const override { return classification().sense(); }
};
