// The framework's law base: copying the description, building the two
// parameter settings over the one parameter array.
#include "framework/law/ConsLaw.h"

#include <iostream>

#include <tessik/Check.h>

namespace {

// The parameter view after the invariant checks: exactly 14 entries, and the
// flux and viscosity sub-ranges inside them.
std::span<double> checkedParams(ConsLawInit<2> const& source) {
  // The view points into storage owned by the source; the law keeps the view, not a copy.
  std::span<double> const params = source.paramsInit();
  // A failed check stops the program with "check failed" and this message, which the death tests
  // match.
  TESSIK_CHECK(params.size() == ConsLaw<2>::paramCount, "a conservation law has exactly 14 parameters");
  TESSIK_CHECK(params.data() != nullptr, "the parameter array exists");
  // Counts names, not values: 10 flux names and 4 viscosity names fit 14 entries, while 11 and 4
  // make 15 and fail.
  TESSIK_CHECK(source.fluxParamNamesInit().size() + source.viscParamNamesInit().size() <= params.size(),
               "the flux and viscosity parameters fit in the parameter array");
  return params;
}

}  // namespace

// The flux setting views params_[0, nFluxParams_) and the viscosity setting the next nViscParams_
// entries, so writes through either setting change the law's parameters; checkedParams runs first
// so the subspans stay in range.
ConsLaw<2>::ConsLaw(ConsLawInit<2> const& source)
    : params_(checkedParams(source)),
      name_(source.nameInit()),
      type_(source.typeInit()),
      varNames_(source.varNamesInit()),
      speedName_(source.speedNameInit()),
      timeName_(source.timeNameInit()),
      paramNames_(source.paramNamesInit()),
      fluxParamNames_(source.fluxParamNamesInit()),
      viscParamNames_(source.viscParamNamesInit()),
      nFluxParams_(fluxParamNames_.size()),
      nViscParams_(viscParamNames_.size()),
      stateSpaceName_(source.stateSpaceNameInit()),
      paramSpaceName_(source.paramSpaceNameInit()),
      paramSpaceVarNames_(source.paramSpaceVarNamesInit()),
      paramMap_(source.paramMapPtrInit()),
      leftWaveManSpaceName_(source.leftWaveManSpaceNameInit()),
      rightWaveManSpaceName_(source.rightWaveManSpaceNameInit()),
      state0VsSpeedSpaceName_(source.state0VsSpeedSpaceNameInit()),
      state1VsSpeedSpaceName_(source.state1VsSpeedSpaceNameInit()),
      charPath1SpaceName_(source.charPath1SpaceNameInit()),
      charPath2SpaceName_(source.charPath2SpaceNameInit()),
      isAccumulationTrivial_(source.isAccumulationTrivialInit()),
      max_order_(source.max_orderInit()),
      typicalState_(source.typicalStateInit()),
      typicalSpeed_(source.typicalSpeedInit()),
      fluxParams_("Flux Params", params_.subspan(0, nFluxParams_).data(), nFluxParams_, fluxParamNames_),
      fluxParamsInserter_(fluxParams_),
      fluxParamsJSON_(fluxParams_),
      viscParams_("Viscosity Params", params_.subspan(nFluxParams_, nViscParams_).data(), nViscParams_,
                  viscParamNames_),
      viscParamsInserter_(viscParams_),
      viscParamsJSON_(viscParams_),
      viscosityMatrixType_(source.viscosityMatrixTypeDefaultInit()) {}

ConsLaw<2>::~ConsLaw() = default;

// The default writes none of the seven outputs and only warns on standard error.
void ConsLaw<2>::hugoniotCoefficients(Vec const&, double&, double&, double&, double&, double&, double&,
                                      double&) const {
  std::cerr << "WARNING: StarShapedHugoniot::hugoniotCoefficients(): "
            << "not implemented\n";
}

// The default accepts any parameters and does nothing.
void ConsLaw<2>::check_params() const {}
