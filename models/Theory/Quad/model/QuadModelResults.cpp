// The results object's construction: which host objects each locus is
// bound to.
#include "model/QuadModelResults.h"

#include "framework/model/Nerin.h"

// Initialisers run in declaration order, and several members are built from earlier ones through
// their accessors: inflection_ from modelUnclassifiedInflection(), doubleSonic_ from
// modelUnclassifiedDoubleSonic(), the two correspondences from modelDoubleSonic().correspondence()
// and modelSecBif().correspondence(), and secBifExtension_ from modelSecBif(). Each accessor
// returns a member that is already constructed only because it is declared earlier, so reordering
// the declarations would pass unconstructed objects. The two sense bundles start from the host's
// Sense value as read here.
QuadModelResults::QuadModelResults(Nerin& host, QuadConsLaw const& law)
    : ModelResults(host),
      law_(law),
      doubleSonicProjection_(host.settings().doubleSonicProjection),
      secBifProjection_(host.settings().secBifProjection),
      doubleSonicSense_(host.settings().sense.value(), "Double Sonic "),
      doubleSonicLineLabel_(QuadDoubleSonicLineLabel::All, ""),
      secBifSense_(host.settings().sense.value(), "Sec. Bif. "),
      secBifLineLabel_(QuadSecBifLineLabel::All, ""),
      unclassifiedHugoniot_(host.law(), host.scales(), host.grid(), host.currentPoint()),
      hugoniot_(unclassifiedHugoniot_, host.settings().sense.value(), host.law(), host.scales(), host.grid(),
                host.settings().hugoniotAttributes.value(), host.settings().hugoniotProjection.value(),
                host.settings().interval),
      coincidence_(law_, host.scales(), host.gridValues(), host.settings().coincidenceAttributes.value(),
                   host.settings().coincidenceProjection.value(), host.settings().interval,
                   host.settings().parallelMode),
      bogdanovTakens_(law_, host.scales(), host.gridValues(), host.settings().sense.value(),
                      host.settings().coincidenceAttributes.value(), host.settings().coincidenceProjection.value(),
                      host.settings().interval, host.settings().parallelMode),
      unclassifiedInflection_(law_, host.scales(), host.gridValues(), host.grid1(), host.settings().sense.value(),
                              host.settings().coincidenceProjection.value(), host.settings().parallelMode),
      inflection_(modelUnclassifiedInflection(), law_, host.scales(), host.settings().inflectionFamily.value(),
                  host.settings().sense.value(), host.settings().inflectionAttributes.value(),
                  host.settings().coincidenceProjection.value(), host.settings().interval),
      unclassifiedDoubleSonic_(law_, host.scales(), host.pairGrid1(), host.pairGrid2(), host.settings().parallelMode,
                               host.settings().contourFlag, host.settings().contourParameter, host.boundary(),
                               host.settings().doubleSonicLeftFamily.value(),
                               host.settings().doubleSonicRightFamily.value(), doubleSonicSense_.value(),
                               doubleSonicProjection_.value(), doubleSonicLineLabel_.value()),
      doubleSonic_(modelUnclassifiedDoubleSonic(), law_, host.scales(), host.settings().doubleSonicLeftFamily.value(),
                   host.settings().doubleSonicRightFamily.value(), doubleSonicSense_.value(),
                   doubleSonicProjection_.value(), host.settings().doubleSonicAttributes.value()),
      doubleSonicCorrespondence_(law_, host.scales(), modelDoubleSonic().correspondence(),
                                 host.settings().sense.value(), doubleSonicProjection_.value(),
                                 host.settings().doubleSonicAttributes.value(), host.currentPoint(),
                                 host.shockWaveRecord(), host.shockWaveResult()),
      unclassifiedSecBif_(law_, host.scales(), host.pairGrid1(), host.pairGrid2(), host.settings().parallelMode,
                          host.settings().contourFlag, host.settings().contourParameter, host.boundary(),
                          secBifSense_.value(), secBifProjection_.value(), secBifLineLabel_.value()),
      secBif_(modelUnclassifiedSecBif(), law_, host.scales(), secBifSense_.value(), secBifProjection_.value(),
              host.settings().secBifAttributes.value()),
      secBifCorrespondence_(law_, host.scales(), modelSecBif().correspondence(), host.settings().sense.value(),
                            secBifProjection_.value(), host.settings().secBifAttributes.value(), host.currentPoint(),
                            host.shockWaveRecord(), host.shockWaveResult()),
      secBifExtension_(modelSecBif(), law_, host.scales(), host.grid(), host.grid1(), host.settings().interval,
                       host.settings().inflectionFamily.value(), host.settings().sense.value(),
                       host.settings().characteristicSide, host.settings().signsChoice,
                       host.settings().extensionAttributes.value(), host.settings().parallelMode,
                       host.settings().contourParameter) {}

QuadModelResults::~QuadModelResults() = default;

// The two Hugoniot members are the only loci here built on host.law() instead of law_.
QuadUnclassifiedHugoniot& QuadModelResults::modelUnclassifiedHugoniot() { return unclassifiedHugoniot_; }
// hugoniot_ was built on unclassifiedHugoniot_, with the host's Hugoniot attributes and
// projection.
Hugoniot<2>& QuadModelResults::modelHugoniot() { return hugoniot_; }
QuadCoincidence& QuadModelResults::modelCoincidence() { return coincidence_; }
// Shares the coincidence attributes and projection with the coincidence locus, and also takes the
// host's Sense.
QuadBogdanovTakens& QuadModelResults::modelBogdanovTakens() { return bogdanovTakens_; }
QuadUnclassifiedInflection& QuadModelResults::modelUnclassifiedInflection() { return unclassifiedInflection_; }
// Built on the unclassified inflection above, and drawn with the coincidence projection setting as
// well.
QuadInflection& QuadModelResults::modelInflection() { return inflection_; }
// Takes its sense and line label from this object's own bundles and its projection from the host's
// double-sonic projection setting, together with both pair grids, the contour settings and the
// host's boundary.
QuadUnclassifiedDoubleSonic& QuadModelResults::modelUnclassifiedDoubleSonic() { return unclassifiedDoubleSonic_; }
QuadDoubleSonic& QuadModelResults::modelDoubleSonic() { return doubleSonic_; }
// Unlike the double-sonic loci, this correspondence is built on the host's Sense, not on
// doubleSonicSense_.
QuadModelResults::ShockCorrespondenceResult& QuadModelResults::modelDoubleSonicCorrespResult() {
  return doubleSonicCorrespondence_;
}
// The same kinds of inputs as the unclassified double sonic, but with the sec-bif sense,
// projection and line label, and no family choice.
QuadUnclassifiedSecBif& QuadModelResults::modelUnclassifiedSecBif() { return unclassifiedSecBif_; }
QuadSecBif& QuadModelResults::modelSecBif() { return secBif_; }
// Also built on the host's Sense rather than on secBifSense_.
QuadModelResults::ShockCorrespondenceResult& QuadModelResults::modelSecBifCorrespResult() {
  return secBifCorrespondence_;
}
// Built on secBif_, with the host's grids, interval, inflection family, sense, characteristic
// side, signs choice and contour parameter.
ContourCurvesExtension<SecBif>& QuadModelResults::modelSecBifExtension() { return secBifExtension_; }

// Only the sec-bif sense goes to the host; the double-sonic sense and both line labels stay here,
// changed through their notifier accessors, and QuadModelExtra enrols the sec-bif line label as a
// command.
ModelSettings QuadModelResults::settingsLeftToHost() {
  ModelSettings settings;
  settings.senses.push_back(secBifSense_.notifier());
  return settings;
}
