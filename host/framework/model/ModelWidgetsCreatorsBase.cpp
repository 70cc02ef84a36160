// ModelWidgetsCreatorsBase and the default creators.
#include "framework/model/ModelWidgetsCreatorsBase.h"

ModelWidgetsCreator::~ModelWidgetsCreator() = default;

std::shared_ptr<void> ModelWidgetsCreator::create(grafon::WidgetGroup&) const { return nullptr; }

ModelWidgetsCreatorsBase::~ModelWidgetsCreatorsBase() = default;

const ModelBifurcationLociWidgetsCreator& ModelWidgetsCreatorsBase::bifurcationLociWidgetsCreator() const {
  return bifurcationLoci_;
}

const ModelConsLawWidgetsCreator& ModelWidgetsCreatorsBase::consLawWidgetsCreator() const { return consLaw_; }

const ModelTransWidgetsCreator& ModelWidgetsCreatorsBase::transWidgetsCreator() const { return trans_; }

const ModelTransitionalPanelCreator& ModelWidgetsCreatorsBase::transitionalPanelCreator() const {
  return transitionalPanel_;
}

const ModelViscWidgetsCreator& ModelWidgetsCreatorsBase::viscWidgetsCreator() const { return visc_; }

const ModelWaveCurvesWidgetsCreator& ModelWidgetsCreatorsBase::waveCurvesWidgetsCreator() const {
  return waveCurves_;
}
