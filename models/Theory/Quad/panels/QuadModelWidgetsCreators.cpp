#include "panels/QuadModelWidgetsCreators.h"

QuadModelWidgetsCreators::QuadModelWidgetsCreators(Nerin& host, QuadModelResults& results, QuadModelExtra& extra)
    : consLaw_(host), visc_(host), bifurcationLoci_(results), trans_(extra) {}

QuadModelWidgetsCreators::~QuadModelWidgetsCreators() = default;

const QuadModelBifurcationLociWidgetsCreator& QuadModelWidgetsCreators::bifurcationLociWidgetsCreator() const {
  return bifurcationLoci_;
}

const QuadModelConsLawWidgetsCreator& QuadModelWidgetsCreators::consLawWidgetsCreator() const { return consLaw_; }

const QuadModelTransWidgetsCreator& QuadModelWidgetsCreators::transWidgetsCreator() const { return trans_; }

const QuadModelViscWidgetsCreator& QuadModelWidgetsCreators::viscWidgetsCreator() const { return visc_; }
