// Test helper: a model whose conservation law is not the Quad law (the
// quadratic test law of the host's own tests), for what the Quad model's
// objects must refuse when the host they are given holds a foreign law.
// Its results, extra object and widget creators are never asked for.
#pragma once

#include <stdexcept>
#include <utility>

#include "framework/law/tests/QuadraticTestLaw.h"
#include "framework/model/Model.h"
#include "numerics/basics/Boundary.h"
#include "numerics/basics/Domain.h"

namespace quadtest {

class OtherLawModel : public Model {
 public:
  ConsLaw<2>& modelConsLaw() override { return law_; }
  Boundary<2>& modelBoundary() override { return boundary_; }
  Domain<2>& modelDomain() override { return domain_; }
  std::pair<double, double>& modelInterval0() override { return interval_; }
  std::pair<double, double>& modelInterval1() override { return interval_; }
  std::pair<double, double>& modelInterval2() override { return interval_; }
  ModelResults& modelResults(Nerin&) override { throw std::logic_error("OtherLawModel: no results object"); }
  ModelExtra& modelExtra(Nerin&, IOControl const&) override {
    throw std::logic_error("OtherLawModel: no extra object");
  }
  ModelWidgetsCreatorsBase& modelWidgetsCreators(Nerin&, IOControl const&) override {
    throw std::logic_error("OtherLawModel: no widget creators");
  }

 private:
  testlaw::QuadraticTestLaw law_;
  Boundary<2> boundary_{VecMat::DVec<2>(-1.0, -1.0), VecMat::DVec<2>(1.0, 1.0)};
  Domain<2> domain_{VecMat::DVec<2>(-1.0, -1.0), VecMat::DVec<2>(1.0, 1.0)};
  std::pair<double, double> interval_{0.0, 1.0};
};

}  // namespace quadtest
