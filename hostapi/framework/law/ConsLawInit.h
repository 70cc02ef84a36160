// ConsLawInit<2>: the source of a conservation law's fixed description.
//
// A law G(U)_t + F(U)_x = 0 with U in R^2 is described once, at
// construction, by its name, the names of its state variables, speed, time
// and arclength, the names of its parameters (flux parameters first, then the
// entries of the viscosity matrix), the names of the spaces its results are
// drawn in, a map from the flux parameters to a two-dimensional parameter
// space, and a few numbers.  ConsLaw<2> copies these values from this
// interface; the class that derives from both supplies them and owns the
// parameter array, so it must construct this base first.
//
// Strings come back as copies; lists as references to the lists the source
// holds; paramMapPtrInit as a copy of the shared pointer; paramsInit as a
// view of the source's own mutable parameter array.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "framework/settings/ViscosityMatrixType.h"

namespace grafon {
class Map;
}

template <std::size_t N>
class ConsLawInit;

template <>
class ConsLawInit<2> {
 public:
  virtual ~ConsLawInit() = default;

  virtual std::span<double> paramsInit() const = 0;
  virtual std::string nameInit() const = 0;
  virtual int typeInit() const = 0;
  virtual std::vector<std::string> const& varNamesInit() const = 0;
  virtual std::string speedNameInit() const = 0;
  virtual std::string timeNameInit() const = 0;
  virtual std::string arclengthNameInit() const = 0;
  virtual std::vector<std::string> const& paramNamesInit() const = 0;
  virtual std::vector<std::string> const& fluxParamNamesInit() const = 0;
  virtual std::vector<std::string> const& viscParamNamesInit() const = 0;
  virtual std::string stateSpaceNameInit() const = 0;
  virtual std::string paramSpaceNameInit() const = 0;
  virtual std::vector<std::string> const& paramSpaceVarNamesInit() const = 0;
  virtual std::shared_ptr<grafon::Map> paramMapPtrInit() const = 0;
  virtual std::string leftWaveManSpaceNameInit() const = 0;
  virtual std::string rightWaveManSpaceNameInit() const = 0;
  virtual std::string state0VsSpeedSpaceNameInit() const = 0;
  virtual std::string state1VsSpeedSpaceNameInit() const = 0;
  virtual std::string charPath1SpaceNameInit() const = 0;
  virtual std::string charPath2SpaceNameInit() const = 0;
  virtual bool isAccumulationTrivialInit() const = 0;
  virtual int max_orderInit() const = 0;
  virtual std::pair<double, double> typicalStateInit() const = 0;
  virtual double typicalSpeedInit() const = 0;
  virtual ViscosityMatrixType viscosityMatrixTypeDefaultInit() const = 0;
};
