// QuadModelResults: the Quad model's results object.  It owns one instance
// of every locus result of the model and the four settings of the
// double-sonic and secondary-bifurcation loci, and hands each out by
// reference through the host's accessors.
//
// Members, built in this order and destroyed in reverse:
//    1  the host object (held by the ModelResults base), 2 the law,
//    3, 4  the host's double-sonic and sec-bif projection settings,
//    5  "Double Sonic Sense"      (the host's Sense at construction),
//    6  "Double Sonic Line Label" (All),
//    7  "Sec. Bif. Sense"         (the host's Sense at construction),
//    8  "Sec. Bif. Line Label"    (All),
//    9  unclassified Hugoniot locus through the host's current point,
//   10  Hugoniot locus, 11 coincidence, 12 Bogdanov-Takens,
//   13  unclassified inflection, 14 inflection,
//   15  unclassified double sonic, 16 double sonic,
//   17  double-sonic correspondence (on the host's Sense),
//   18  unclassified sec. bif., 19 sec. bif.,
//   20  sec-bif correspondence (on the host's Sense),
//   21  sec-bif extension curves.
// Nothing is computed at construction: the loci keep references to the host
// settings and objects and read them at their next make().  The two sense
// settings change only through their own notifiers after construction.
#pragma once

#include "closest/CorrespondenceResult.h"
#include "concept/ClassShockPoint.h"
#include "enum/QuadDoubleSonicLineLabel.h"
#include "enum/QuadSecBifLineLabel.h"
#include "framework/model/ModelResults.h"
#include "framework/settings/Projection.h"
#include "framework/settings/Sense.h"
#include "hugoniot/Hugoniot.h"
#include "hugoniot/QuadUnclassifiedHugoniot.h"
#include "law/QuadConsLaw.h"
#include "lines/QuadDoubleSonic.h"
#include "lines/QuadSecBif.h"
#include "loci/BogdanovTakens.h"
#include "loci/Coincidence.h"
#include "loci/QuadBogdanovTakens.h"
#include "loci/QuadCoincidence.h"
#include "loci/QuadInflection.h"
#include "locus/ContourCurvesExtension.h"
#include "locus/Correspondence.h"
#include "notifier/NotifierBundle.h"

class Nerin;

class QuadModelResults : public ModelResults {
 public:
  using ShockCorrespondenceResult = CorrespondenceResult<Correspondence<2, ClassShockPoint<2>>, ClassShockPoint<2>>;

  QuadModelResults(Nerin& host, QuadConsLaw const& law);
  ~QuadModelResults() override;

  QuadUnclassifiedHugoniot& modelUnclassifiedHugoniot() override;
  Hugoniot<2>& modelHugoniot() override;
  QuadCoincidence& modelCoincidence() override;
  QuadBogdanovTakens& modelBogdanovTakens() override;
  QuadUnclassifiedInflection& modelUnclassifiedInflection() override;
  QuadInflection& modelInflection() override;
  QuadUnclassifiedDoubleSonic& modelUnclassifiedDoubleSonic() override;
  QuadDoubleSonic& modelDoubleSonic() override;
  ShockCorrespondenceResult& modelDoubleSonicCorrespResult() override;
  QuadUnclassifiedSecBif& modelUnclassifiedSecBif() override;
  QuadSecBif& modelSecBif() override;
  ShockCorrespondenceResult& modelSecBifCorrespResult() override;
  ContourCurvesExtension<SecBif>& modelSecBifExtension() override;
  // "Sec. Bif. Sense", which the bifurcation panel changes.
  ModelSettings settingsLeftToHost() override;

  QuadConsLaw const& law() const { return law_; }
  Notifier<Sense>& doubleSonicSenseNotifier() { return doubleSonicSense_.notifier(); }
  Notifier<QuadDoubleSonicLineLabel>& doubleSonicLineLabelNotifier() { return doubleSonicLineLabel_.notifier(); }
  Notifier<Sense>& secBifSenseNotifier() { return secBifSense_.notifier(); }
  Notifier<QuadSecBifLineLabel>& secBifLineLabelNotifier() { return secBifLineLabel_.notifier(); }

 private:
  QuadConsLaw const& law_;
  NotifierBundle<Projection>& doubleSonicProjection_;
  NotifierBundle<Projection>& secBifProjection_;
  NotifierBundle<Sense> doubleSonicSense_;
  NotifierBundle<QuadDoubleSonicLineLabel> doubleSonicLineLabel_;
  NotifierBundle<Sense> secBifSense_;
  NotifierBundle<QuadSecBifLineLabel> secBifLineLabel_;
  QuadUnclassifiedHugoniot unclassifiedHugoniot_;
  Hugoniot<2> hugoniot_;
  QuadCoincidence coincidence_;
  QuadBogdanovTakens bogdanovTakens_;
  QuadUnclassifiedInflection unclassifiedInflection_;
  QuadInflection inflection_;
  QuadUnclassifiedDoubleSonic unclassifiedDoubleSonic_;
  QuadDoubleSonic doubleSonic_;
  ShockCorrespondenceResult doubleSonicCorrespondence_;
  QuadUnclassifiedSecBif unclassifiedSecBif_;
  QuadSecBif secBif_;
  ShockCorrespondenceResult secBifCorrespondence_;
  ContourCurvesExtension<SecBif> secBifExtension_;
};
