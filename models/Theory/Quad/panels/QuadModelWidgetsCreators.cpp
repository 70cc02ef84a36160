/*
 * Holds the four Quad panel creators by value and returns them through covariant overrides of the
 * base set's accessors. Each creator keeps only a reference to the host, results or extra object
 * it was given.
 */
#include "panels/QuadModelWidgetsCreators.h"

QuadModelWidgetsCreators::QuadModelWidgetsCreators(Nerin& host, QuadModelResults& results, QuadModelExtra& extra)
    : consLaw_(host), visc_(host), bifurcationLoci_(results), trans_(extra) {}

// Destroying the set destroys the four creators but not the objects they refer to.
QuadModelWidgetsCreators::~QuadModelWidgetsCreators() = default;

QuadModelBifurcationLociWidgetsCreator const& QuadModelWidgetsCreators::bifurcationLociWidgetsCreator() const {
  return bifurcationLoci_;
}

QuadModelConsLawWidgetsCreator const& QuadModelWidgetsCreators::consLawWidgetsCreator() const { return consLaw_; }

QuadModelTransWidgetsCreator const& QuadModelWidgetsCreators::transWidgetsCreator() const { return trans_; }

QuadModelViscWidgetsCreator const& QuadModelWidgetsCreators::viscWidgetsCreator() const { return visc_; }
