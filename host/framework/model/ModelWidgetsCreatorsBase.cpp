// ModelWidgetsCreatorsBase and the default creators.
#include "framework/model/ModelWidgetsCreatorsBase.h"

ModelWidgetsCreator::~ModelWidgetsCreator() = default;

// The default creator makes no widgets: it returns a null pointer whatever group it gets.
std::shared_ptr<void> ModelWidgetsCreator::create(grafon::WidgetGroup&) const { return nullptr; }

ModelWidgetsCreatorsBase::~ModelWidgetsCreatorsBase() = default;

// Each accessor returns a reference to a creator held by this object, so the reference is valid
// only while the object lives.
ModelBifurcationLociWidgetsCreator const& ModelWidgetsCreatorsBase::bifurcationLociWidgetsCreator() const {
  return bifurcationLoci_;
}

ModelConsLawWidgetsCreator const& ModelWidgetsCreatorsBase::consLawWidgetsCreator() const { return consLaw_; }

ModelTransWidgetsCreator const& ModelWidgetsCreatorsBase::transWidgetsCreator() const { return trans_; }

ModelTransitionalPanelCreator const& ModelWidgetsCreatorsBase::transitionalPanelCreator() const {
  return transitionalPanel_;
}

ModelViscWidgetsCreator const& ModelWidgetsCreatorsBase::viscWidgetsCreator() const { return visc_; }

ModelWaveCurvesWidgetsCreator const& ModelWidgetsCreatorsBase::waveCurvesWidgetsCreator() const {
  return waveCurves_;
}
