// QuadConsLawInit: the fixed description of the Quad law
//     G(U)_t + F(U)_x = 0,  U = (u, v),  G(U) = U,
//     F1 = a1 u^2/2 + b1 u v + c1 v^2/2 + d1 u + e1 v,
//     F2 = a2 u^2/2 + b2 u v + c2 v^2/2 + d2 u + e2 v,
// with the constant viscosity matrix B = [[b00, b01], [b10, b11]].
//
// It owns the one parameter array of the law, 14 doubles in the order
//     a1 b1 c1 d1 e1 a2 b2 c2 d2 e2   (indices 0..9, the flux)
//     b00 b01 b10 b11                  (indices 10..13, B row by row),
// all 0.0 at construction, and every name the framework copies into its
// ConsLaw<2> base: the variable, speed, time and arclength names, the
// parameter names, the eight space names (each composed from the law's name
// "Quad") and the parameter map, a QuadMap from the ten flux parameters
// onto (a, b) = (a1, b1).
//
// The *Init operations return copies of strings, references to the lists
// held here, a copy of the shared map pointer (the same map every time) and
// a view of the mutable parameter array.  QuadConsLaw derives from this
// class first, so the values exist before ConsLaw<2> reads them.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "framework/law/ConsLawInit.h"
#include "framework/settings/ViscosityMatrixType.h"
#include "grafon/Space.h"

namespace grafon {
class Map;
}

class QuadConsLawInit : public ConsLawInit<2> {
 public:
  static constexpr std::size_t paramSize = 14;

  QuadConsLawInit();
  QuadConsLawInit(QuadConsLawInit const&) = delete;
  QuadConsLawInit& operator=(QuadConsLawInit const&) = delete;
  ~QuadConsLawInit() override;

  std::span<double> paramsInit() const override;
  std::string nameInit() const override;
  int typeInit() const override;
  std::vector<std::string> const& varNamesInit() const override;
  std::string speedNameInit() const override;
  std::string timeNameInit() const override;
  std::string arclengthNameInit() const override;
  std::vector<std::string> const& paramNamesInit() const override;
  std::vector<std::string> const& fluxParamNamesInit() const override;
  std::vector<std::string> const& viscParamNamesInit() const override;
  std::string stateSpaceNameInit() const override;
  std::string paramSpaceNameInit() const override;
  std::vector<std::string> const& paramSpaceVarNamesInit() const override;
  std::shared_ptr<grafon::Map> paramMapPtrInit() const override;
  std::string leftWaveManSpaceNameInit() const override;
  std::string rightWaveManSpaceNameInit() const override;
  std::string state0VsSpeedSpaceNameInit() const override;
  std::string state1VsSpeedSpaceNameInit() const override;
  std::string charPath1SpaceNameInit() const override;
  std::string charPath2SpaceNameInit() const override;
  bool isAccumulationTrivialInit() const override;
  int max_orderInit() const override;
  std::pair<double, double> typicalStateInit() const override;
  double typicalSpeedInit() const override;
  ViscosityMatrixType viscosityMatrixTypeDefaultInit() const override;

 private:
  // The framework writes the parameters through the view that the const
  // paramsInit() hands out.
  mutable std::array<double, paramSize> params_;
  std::string name_;
  int type_;
  std::vector<std::string> varNames_;
  std::string speedName_;
  std::string timeName_;
  std::string arclengthName_;
  std::vector<std::string> paramNames_;
  std::vector<std::string> fluxParamNames_;
  std::vector<std::string> viscParamNames_;
  std::string stateSpaceName_;
  std::string paramSpaceName_;
  std::vector<std::string> paramSpaceVarNames_;
  grafon::Space paramDomainSpace_;
  grafon::Space paramSpace_;
  // Made last in the constructor, from the two spaces above.
  std::shared_ptr<grafon::Map> paramMap_;
  std::string leftWaveManSpaceName_;
  std::string rightWaveManSpaceName_;
  std::string state0VsSpeedSpaceName_;
  std::string state1VsSpeedSpaceName_;
  std::string charPath1SpaceName_;
  std::string charPath2SpaceName_;
  bool isAccumulationTrivial_;
  int max_order_;
  std::pair<double, double> typicalState_;
  double typicalSpeed_;
  ViscosityMatrixType viscosityMatrixTypeDefault_;
};
