// The results object's construction: which host objects each locus is
// bound to.
#include "QuadModelResults.h"

#include "framework/model/Nerin.h"

namespace {

// Every setting the constructor reads comes through this reference to the host's one settings
// object, so all loci read the same values.
HostSettings& settingsOf(Nerin& host) { return host.settings(); }

}  // namespace

// Members are initialised in declaration order, not in the order listed here, and several
// initializers use members built before them. hugoniot_ takes unclassifiedHugoniot_. inflection_,
// doubleSonic_ and secBif_ take their unclassified loci through the accessors. Both
// correspondences take the correspondence of the classified locus they follow. secBifExtension_
// takes secBif_. Each such member must therefore be declared after the ones it uses. The
// double-sonic and secondary-bifurcation loci read their sense, projection and line label from
// this object's own members, each sense built from the shared sense with its own text prefix. The
// other loci read the shared settings' sense and projections.
QuadModelResults::QuadModelResults(Nerin& host, QuadConsLaw const& law)
    : ModelResults(host),
      law_(law),
      doubleSonicProjection_(settingsOf(host).doubleSonicProjection),
      secBifProjection_(settingsOf(host).secBifProjection),
      doubleSonicSense_(settingsOf(host).sense.value(), "Double Sonic "),
      doubleSonicLineLabel_(QuadDoubleSonicLineLabel::All, ""),
      secBifSense_(settingsOf(host).sense.value(), "Sec. Bif. "),
      secBifLineLabel_(QuadSecBifLineLabel::All, ""),
      unclassifiedHugoniot_(host.law(), host.scales(), host.grid(), host.currentPoint()),
      hugoniot_(unclassifiedHugoniot_, settingsOf(host).sense.value(), host.law(), host.scales(), host.grid(),
                settingsOf(host).hugoniotAttributes.value(), settingsOf(host).hugoniotProjection.value(),
                settingsOf(host).interval),
      coincidence_(law_, host.scales(), host.gridValues(), settingsOf(host).coincidenceAttributes.value(),
                   settingsOf(host).coincidenceProjection.value(), settingsOf(host).interval,
                   settingsOf(host).parallelMode),
      bogdanovTakens_(law_, host.scales(), host.gridValues(), settingsOf(host).sense.value(),
                      settingsOf(host).coincidenceAttributes.value(), settingsOf(host).coincidenceProjection.value(),
                      settingsOf(host).interval, settingsOf(host).parallelMode),
      unclassifiedInflection_(law_, host.scales(), host.gridValues(), host.grid1(), settingsOf(host).sense.value(),
                              settingsOf(host).coincidenceProjection.value(), settingsOf(host).parallelMode),
      inflection_(modelUnclassifiedInflection(), law_, host.scales(), settingsOf(host).inflectionFamily.value(),
                  settingsOf(host).sense.value(), settingsOf(host).inflectionAttributes.value(),
                  settingsOf(host).coincidenceProjection.value(), settingsOf(host).interval),
      unclassifiedDoubleSonic_(law_, host.scales(), host.pairGrid1(), host.pairGrid2(), settingsOf(host).parallelMode,
                               settingsOf(host).contourFlag, settingsOf(host).contourParameter, host.boundary(),
                               settingsOf(host).doubleSonicLeftFamily.value(),
                               settingsOf(host).doubleSonicRightFamily.value(), doubleSonicSense_.value(),
                               doubleSonicProjection_.value(), doubleSonicLineLabel_.value()),
      doubleSonic_(modelUnclassifiedDoubleSonic(), law_, host.scales(), settingsOf(host).doubleSonicLeftFamily.value(),
                   settingsOf(host).doubleSonicRightFamily.value(), doubleSonicSense_.value(),
                   doubleSonicProjection_.value(), settingsOf(host).doubleSonicAttributes.value()),
      doubleSonicCorrespondence_(law_, host.scales(), modelDoubleSonic().correspondence(),
                                 settingsOf(host).sense.value(), doubleSonicProjection_.value(),
                                 settingsOf(host).doubleSonicAttributes.value(), host.currentPoint(),
                                 host.shockWaveRecord(), host.shockWaveResult()),
      unclassifiedSecBif_(law_, host.scales(), host.pairGrid1(), host.pairGrid2(), settingsOf(host).parallelMode,
                          settingsOf(host).contourFlag, settingsOf(host).contourParameter, host.boundary(),
                          secBifSense_.value(), secBifProjection_.value(), secBifLineLabel_.value()),
      secBif_(modelUnclassifiedSecBif(), law_, host.scales(), secBifSense_.value(), secBifProjection_.value(),
              settingsOf(host).secBifAttributes.value()),
      secBifCorrespondence_(law_, host.scales(), modelSecBif().correspondence(), settingsOf(host).sense.value(),
                            secBifProjection_.value(), settingsOf(host).secBifAttributes.value(), host.currentPoint(),
                            host.shockWaveRecord(), host.shockWaveResult()),
      secBifExtension_(modelSecBif(), law_, host.scales(), host.grid(), host.grid1(), settingsOf(host).interval,
                       settingsOf(host).inflectionFamily.value(), settingsOf(host).sense.value(),
                       settingsOf(host).characteristicSide, settingsOf(host).signsChoice,
                       settingsOf(host).extensionAttributes.value(), settingsOf(host).parallelMode,
                       settingsOf(host).contourParameter) {}

// Members are destroyed in reverse declaration order, so the extension, the correspondences and
// the classified loci go before the loci they were built from.
QuadModelResults::~QuadModelResults() = default;

// Each accessor returns a reference to a member that lives as long as this object. The constructor
// itself calls some of them to hand one locus to the next.
QuadUnclassifiedHugoniot& QuadModelResults::modelUnclassifiedHugoniot() { return unclassifiedHugoniot_; }
Hugoniot<2>& QuadModelResults::modelHugoniot() { return hugoniot_; }
QuadCoincidence& QuadModelResults::modelCoincidence() { return coincidence_; }
QuadBogdanovTakens& QuadModelResults::modelBogdanovTakens() { return bogdanovTakens_; }
QuadUnclassifiedInflection& QuadModelResults::modelUnclassifiedInflection() { return unclassifiedInflection_; }
// The classified inflection locus, built on the unclassified one with the shared inflection
// family.
QuadInflection& QuadModelResults::modelInflection() { return inflection_; }
QuadUnclassifiedDoubleSonic& QuadModelResults::modelUnclassifiedDoubleSonic() { return unclassifiedDoubleSonic_; }
// The double-sonic locus, built on the unclassified one with the shared left and right families
// and this object's double-sonic sense and projection.
QuadDoubleSonic& QuadModelResults::modelDoubleSonic() { return doubleSonic_; }
// The double-sonic correspondence, built from the double-sonic locus's correspondence together
// with the host's current point and shock-wave record and result.
QuadModelResults::ShockCorrespondenceResult& QuadModelResults::modelDoubleSonicCorrespResult() {
  return doubleSonicCorrespondence_;
}
QuadUnclassifiedSecBif& QuadModelResults::modelUnclassifiedSecBif() { return unclassifiedSecBif_; }
// The classified secondary-bifurcation locus, using this object's secondary-bifurcation sense and
// projection rather than the shared ones.
QuadSecBif& QuadModelResults::modelSecBif() { return secBif_; }
// Built the same way as the double-sonic correspondence, from secBif_'s correspondence and the
// host's current point and shock-wave record and result.
QuadModelResults::ShockCorrespondenceResult& QuadModelResults::modelSecBifCorrespResult() {
  return secBifCorrespondence_;
}
// The contour extension of secBif_, also using both grids, the shared inflection family, the
// characteristic side and the signs choice.
ContourCurvesExtension<SecBif>& QuadModelResults::modelSecBifExtension() { return secBifExtension_; }
