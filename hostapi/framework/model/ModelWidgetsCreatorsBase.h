// ModelWidgetsCreatorsBase: the set of panel creators through which the
// host obtains a model's settings panels, and the host's default creators.
//
// A panel creator makes one panel of a model's settings in a widget group:
// create(group) builds the panel's widgets into the group and returns the
// panel, owned by the pointer (the panel's widgets leave the group when it
// is destroyed).  The host keeps the pointer as long as it shows the panel
// and drops it before the group.  A default creator stands for a panel the
// model does not have: its create adds nothing and returns an empty
// pointer.
//
// The set holds one default creator per role, in this order: bifurcation
// loci, conservation law, transitional lines, transitional panel,
// viscosity, wave curves; each accessor returns the creator of its role,
// by default the set's own default object.  A model's set derives from
// this one and overrides the accessors of the panels it has.
//
// Defined in host/framework/model/ModelWidgetsCreatorsBase.cpp.
#pragma once

#include <memory>

namespace grafon {
class WidgetGroup;
}

class ModelWidgetsCreator {
 public:
  ModelWidgetsCreator() = default;
  ModelWidgetsCreator(ModelWidgetsCreator const &) = delete;
  ModelWidgetsCreator &operator=(ModelWidgetsCreator const &) = delete;
  virtual ~ModelWidgetsCreator();

  virtual std::shared_ptr<void> create(grafon::WidgetGroup &group) const;
};

class ModelBifurcationLociWidgetsCreator : public ModelWidgetsCreator {};
class ModelConsLawWidgetsCreator : public ModelWidgetsCreator {};
class ModelTransWidgetsCreator : public ModelWidgetsCreator {};
class ModelTransitionalPanelCreator : public ModelWidgetsCreator {};
class ModelViscWidgetsCreator : public ModelWidgetsCreator {};
class ModelWaveCurvesWidgetsCreator : public ModelWidgetsCreator {};

class ModelWidgetsCreatorsBase {
 public:
  ModelWidgetsCreatorsBase() = default;
  ModelWidgetsCreatorsBase(ModelWidgetsCreatorsBase const &) = delete;
  ModelWidgetsCreatorsBase &operator=(ModelWidgetsCreatorsBase const &) = delete;
  virtual ~ModelWidgetsCreatorsBase();

  virtual ModelBifurcationLociWidgetsCreator const &bifurcationLociWidgetsCreator() const;
  virtual ModelConsLawWidgetsCreator const &consLawWidgetsCreator() const;
  virtual ModelTransWidgetsCreator const &transWidgetsCreator() const;
  virtual ModelTransitionalPanelCreator const &transitionalPanelCreator() const;
  virtual ModelViscWidgetsCreator const &viscWidgetsCreator() const;
  virtual ModelWaveCurvesWidgetsCreator const &waveCurvesWidgetsCreator() const;

 private:
  ModelBifurcationLociWidgetsCreator bifurcationLoci_;
  ModelConsLawWidgetsCreator consLaw_;
  ModelTransWidgetsCreator trans_;
  ModelTransitionalPanelCreator transitionalPanel_;
  ModelViscWidgetsCreator visc_;
  ModelWaveCurvesWidgetsCreator waveCurves_;
};
