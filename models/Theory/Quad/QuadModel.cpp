// QuadModel and the plug-in's entry function.
#include "QuadModel.h"

#include <stdexcept>

#include "framework/model/PlugInEntry.h"

QuadModel::QuadModel()
    : law_(),
      boundary_(VecMat::DVec<2>(-1.0, -1.0), VecMat::DVec<2>(1.0, 1.0)),
      domain_(VecMat::DVec<2>(-2.0, 0.0), VecMat::DVec<2>(3.0, 3.0)),
      interval0_(-2.0, 2.0),
      interval1_(0.0, 1.0),
      interval2_(0.0, 1.0) {}

QuadModel::~QuadModel() = default;

ConsLaw<2>& QuadModel::modelConsLaw() { return law_; }

Boundary<2>& QuadModel::modelBoundary() { return boundary_; }

Domain<2>& QuadModel::modelDomain() { return domain_; }

std::pair<double, double>& QuadModel::modelInterval0() { return interval0_; }

std::pair<double, double>& QuadModel::modelInterval1() { return interval1_; }

std::pair<double, double>& QuadModel::modelInterval2() { return interval2_; }

// The model's results, extra and panel objects are not part of this
// plug-in yet; asking for one is an error the host can report.
ModelResults& QuadModel::modelResults(Nerin&) {
  throw std::logic_error("QuadModel::modelResults(): the Quad results object is not available yet");
}

ModelExtra& QuadModel::modelExtra(Nerin&, IOControl const&) {
  throw std::logic_error("QuadModel::modelExtra(): the Quad extra object is not available yet");
}

ModelWidgetsCreatorsBase& QuadModel::modelWidgetsCreators(Nerin&, IOControl const&) {
  throw std::logic_error("QuadModel::modelWidgetsCreators(): the Quad panel creators are not available yet");
}

Model& setupModel() {
  // Made on the first call (a failed construction is tried again on the
  // next one) and destroyed at exit.
  static const std::unique_ptr<QuadModel> model(new QuadModel);
  return *model;
}
