// Model: what the host knows of a model plug-in.  The plug-in's entry
// function (PlugInEntry.h) returns the one model; the host reaches
// everything else through these operations:
//   modelConsLaw, modelBoundary, modelDomain, modelInterval0..2
//       the law, the state-space box, the plotting domain and three
//       intervals, by reference (the host may change the boxes and
//       intervals through them);
//   modelResults, modelExtra, modelWidgetsCreators
//       the results object, the extra object and the panel creators, made
//       by the model on first request and kept by it.
//
// Defined in host/framework/model/Model.cpp.
#pragma once

#include <utility>

#include "framework/law/ConsLaw.h"
#include "numerics/basics/Boundary.h"
#include "numerics/basics/Domain.h"

class IOControl;
class ModelExtra;
class ModelResults;
class ModelWidgetsCreatorsBase;
class Nerin;

class Model {
 public:
  Model() = default;
  Model(Model const&) = delete;
  Model& operator=(Model const&) = delete;
  virtual ~Model();

  virtual ConsLaw<2>& modelConsLaw() = 0;
  virtual Boundary<2>& modelBoundary() = 0;
  virtual Domain<2>& modelDomain() = 0;
  virtual std::pair<double, double>& modelInterval0() = 0;
  virtual std::pair<double, double>& modelInterval1() = 0;
  virtual std::pair<double, double>& modelInterval2() = 0;
  virtual ModelResults& modelResults(Nerin& host) = 0;
  virtual ModelExtra& modelExtra(Nerin& host, IOControl const& io) = 0;
  virtual ModelWidgetsCreatorsBase& modelWidgetsCreators(Nerin& host, IOControl const& io) = 0;
};
