// QuadModel and the plug-in's entry function.
#include "model/QuadModel.h"

#include "framework/model/Nerin.h"
#include "framework/model/PlugInEntry.h"
#include "model/QuadModelExtra.h"
#include "model/QuadModelResults.h"
#include "panels/QuadModelWidgetsCreators.h"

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

// Each object is made on the first request; a construction that throws
// leaves the pointer empty, so the next request tries again.
ModelResults& QuadModel::modelResults(Nerin& host) {
  if (!results_) results_ = std::make_shared<QuadModelResults>(host, law_);
  return *results_;
}

// The host's law must be a Quad law, on every call (std::bad_cast else).
ModelExtra& QuadModel::modelExtra(Nerin& host, IOControl const& io) {
  QuadConsLaw& law = dynamic_cast<QuadConsLaw&>(host.law());
  if (!extra_) extra_ = std::make_shared<QuadModelExtra>(host, io, law);
  return *extra_;
}

// The results and extra objects first, then the creators that hold them.
ModelWidgetsCreatorsBase& QuadModel::modelWidgetsCreators(Nerin& host, IOControl const& io) {
  if (!results_) modelResults(host);
  if (!extra_) modelExtra(host, io);
  if (!widgetsCreators_) widgetsCreators_ = std::make_shared<QuadModelWidgetsCreators>(host, *results_, *extra_);
  return *widgetsCreators_;
}

Model& setupModel() {
  // Made on the first call (a failed construction is tried again on the
  // next one) and destroyed at exit.
  static const std::unique_ptr<QuadModel> model(new QuadModel);
  return *model;
}
