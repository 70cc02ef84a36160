// QuadModelWidgetsCreators: the Quad model's set of panel creators.  Beside
// the host's six default creators it holds, in this order, the creators of
// the law's parameter triples and of the viscosity (for the host object),
// of the secondary-bifurcation settings (for the results object) and of the
// transitional boundary lines (for the extra object); their accessors
// return them, while the transitional panel and the wave curves keep the
// host's default creators.  QuadModel::modelWidgetsCreators makes the one
// set; the host object, the results and the extra object outlive it.
#pragma once

#include "framework/model/ModelWidgetsCreatorsBase.h"
#include "panels/QuadModelBifurcationLociWidgetsCreator.h"
#include "panels/QuadModelConsLawWidgetsCreator.h"
#include "panels/QuadModelTransWidgetsCreator.h"
#include "panels/QuadModelViscWidgetsCreator.h"

class Nerin;
class QuadModelExtra;
class QuadModelResults;

class QuadModelWidgetsCreators : public ModelWidgetsCreatorsBase {
 public:
  QuadModelWidgetsCreators(Nerin& host, QuadModelResults& results, QuadModelExtra& extra);
  ~QuadModelWidgetsCreators() override;

  QuadModelBifurcationLociWidgetsCreator const& bifurcationLociWidgetsCreator() const override;
  QuadModelConsLawWidgetsCreator const& consLawWidgetsCreator() const override;
  QuadModelTransWidgetsCreator const& transWidgetsCreator() const override;
  QuadModelViscWidgetsCreator const& viscWidgetsCreator() const override;

 private:
  QuadModelConsLawWidgetsCreator consLaw_;
  QuadModelViscWidgetsCreator visc_;
  QuadModelBifurcationLociWidgetsCreator bifurcationLoci_;
  QuadModelTransWidgetsCreator trans_;
};
