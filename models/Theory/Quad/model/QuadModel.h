// QuadModel: the Quad model plug-in's one model, the host's single entry
// into everything the plug-in provides (setupModel() returns it).
//
// It owns, built in this order and destroyed in reverse:
//   the law           a QuadConsLaw with its default parameters;
//   the boundary      the state-space box (-1, -1)..(1, 1), integer 0, flag false;
//   the domain        the plotting domain (-2, 0)..(3, 3);
//   three intervals   (-2, 2), (0, 1), (0, 1);
//   the results object, the extra object and the widget creators, each made
//   on the host's first request and held by shared ownership.
// The host may change the boxes and intervals through the references it is
// given.
#pragma once

#include <memory>
#include <utility>

#include "framework/model/Model.h"
#include "law/QuadConsLaw.h"
#include "numerics/basics/Boundary.h"
#include "numerics/basics/Domain.h"

class QuadModelExtra;
class QuadModelResults;
class QuadModelWidgetsCreators;

class QuadModel : public Model {
 public:
  QuadModel();
  ~QuadModel() override;

  ConsLaw<2>& modelConsLaw() override;
  Boundary<2>& modelBoundary() override;
  Domain<2>& modelDomain() override;
  std::pair<double, double>& modelInterval0() override;
  std::pair<double, double>& modelInterval1() override;
  std::pair<double, double>& modelInterval2() override;
  ModelResults& modelResults(Nerin& host) override;
  ModelExtra& modelExtra(Nerin& host, IOControl const& io) override;
  ModelWidgetsCreatorsBase& modelWidgetsCreators(Nerin& host, IOControl const& io) override;

  QuadConsLaw& law() { return law_; }

 private:
  QuadConsLaw law_;
  Boundary<2> boundary_;
  Domain<2> domain_;
  std::pair<double, double> interval0_;
  std::pair<double, double> interval1_;
  std::pair<double, double> interval2_;
  std::shared_ptr<QuadModelResults> results_;
  std::shared_ptr<QuadModelExtra> extra_;
  std::shared_ptr<QuadModelWidgetsCreators> widgetsCreators_;
};
