// ConsLaw<2>: the framework's conservation law G(U)_t + F(U)_x = 0 with
// viscous travelling waves B(U) U' = F(U) - F(U-) - s (G(U) - G(U-)),
// U = (u, v).
//
// Derivative conventions of the two evaluations (k, j, l index the state):
//     DF(i, j)      = dF_i / dU_j                (Jacobian, row i per component)
//     D2F[i](j, l)  = d^2 F_i / dU_j dU_l        (one Hessian per component)
//     DB[k](i, j)   = dB(i, j) / dU_k
// and the same for G.  order 0 asks for the values only, order 1 also for
// the first derivatives, order 2 also for the second ones; holders of a
// higher order than asked are left as they are.
//
// The law's parameters are one array of exactly 14 doubles owned by the
// source of its description (ConsLawInit<2>, a base of the concrete law that
// is constructed first): the flux parameters from index 0, then the
// viscosity parameters.  The base constructor copies the description and
// builds the two settings over sub-ranges of that array:
//     "Flux Params"      = params[0, nFlux)            element names = flux parameter names
//     "Viscosity Params" = params[nFlux, nFlux + nVisc) element names = viscosity parameter names
// each with its echo subscriber and then its JSON subscriber.  A count other
// than 14, or name lists that do not fit in the array, is a broken invariant.
//
// A law stays where it was built (its notifiers hold its address) and views
// its source's array, so it is neither copied nor moved.  Evaluations are
// const and may run on several threads at once.
//
// Defined in host/framework/law/ConsLaw.cpp.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "framework/law/ConsLawInit.h"
#include "framework/settings/ViscosityMatrixType.h"
#include "notifier/Notifier.h"
#include "notifier/NotifierInserter.h"
#include "notifier/NotifierJSON.h"
#include "numerics/vecmat/FixedMatrix.h"
#include "numerics/vecmat/FixedVector.h"

template <std::size_t N>
class ConsLaw;

template <>
class ConsLaw<2> {
 public:
  using Vec = VecMat::DVec<2>;
  using Mat = VecMat::FixedMatrix<double, 2, 2>;
  using Hessians = VecMat::FixedVector<Mat, 2>;

  static constexpr std::size_t paramCount = 14;

  explicit ConsLaw(ConsLawInit<2> const& source);
  ConsLaw(ConsLaw const&) = delete;
  ConsLaw& operator=(ConsLaw const&) = delete;
  virtual ~ConsLaw();

  // Accumulation G and flux F with their derivatives at U.
  virtual void evaluate(Vec& G, Mat& DG, Hessians& D2G, Vec& F, Mat& DF, Hessians& D2F, Vec const& U,
                        unsigned int order) const = 0;
  // Viscosity matrix B and its derivatives at U.
  virtual void evaluate(Mat& B, Hessians& DB, Vec const& U, unsigned int order) const = 0;
  // The seven coefficients of the star-shaped Hugoniot construction; by
  // default a warning on standard error and the outputs untouched.
  virtual void hugoniotCoefficients(Vec const& refState, double& h1, double& h2, double& h3, double& h4, double& h5,
                                    double& h6, double& h7) const;
  // Warns about parameter choices that cause numerical trouble; by default
  // nothing.
  virtual void check_params() const;

  std::span<double> params() const { return params_; }
  std::string const& name() const { return name_; }
  int type() const { return type_; }
  std::vector<std::string> const& varNames() const { return varNames_; }
  std::string const& speedName() const { return speedName_; }
  std::string const& timeName() const { return timeName_; }
  std::vector<std::string> const& paramNames() const { return paramNames_; }
  std::vector<std::string> const& fluxParamNames() const { return fluxParamNames_; }
  std::vector<std::string> const& viscParamNames() const { return viscParamNames_; }
  std::size_t nFluxParams() const { return nFluxParams_; }
  std::size_t nViscParams() const { return nViscParams_; }
  std::string const& stateSpaceName() const { return stateSpaceName_; }
  std::string const& paramSpaceName() const { return paramSpaceName_; }
  std::vector<std::string> const& paramSpaceVarNames() const { return paramSpaceVarNames_; }
  std::shared_ptr<grafon::Map> const& paramMapPtr() const { return paramMap_; }
  std::string const& leftWaveManSpaceName() const { return leftWaveManSpaceName_; }
  std::string const& rightWaveManSpaceName() const { return rightWaveManSpaceName_; }
  std::string const& state0VsSpeedSpaceName() const { return state0VsSpeedSpaceName_; }
  std::string const& state1VsSpeedSpaceName() const { return state1VsSpeedSpaceName_; }
  std::string const& charPath1SpaceName() const { return charPath1SpaceName_; }
  std::string const& charPath2SpaceName() const { return charPath2SpaceName_; }
  bool isAccumulationTrivial() const { return isAccumulationTrivial_; }
  int max_order() const { return max_order_; }
  std::pair<double, double> const& typicalState() const { return typicalState_; }
  double typicalSpeed() const { return typicalSpeed_; }

  Notifier<double>& fluxParamsNotifier() { return fluxParams_; }
  Notifier<double> const& fluxParamsNotifier() const { return fluxParams_; }
  Notifier<double>& viscParamsNotifier() { return viscParams_; }
  Notifier<double> const& viscParamsNotifier() const { return viscParams_; }

  ViscosityMatrixType viscosityMatrixType() const { return viscosityMatrixType_; }

 private:
  std::span<double> params_;
  std::string name_;
  int type_;
  std::vector<std::string> varNames_;
  std::string speedName_;
  std::string timeName_;
  std::vector<std::string> paramNames_;
  std::vector<std::string> fluxParamNames_;
  std::vector<std::string> viscParamNames_;
  std::size_t nFluxParams_;
  std::size_t nViscParams_;
  std::string stateSpaceName_;
  std::string paramSpaceName_;
  std::vector<std::string> paramSpaceVarNames_;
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
  Notifier<double> fluxParams_;
  NotifierInserter<double> fluxParamsInserter_;
  NotifierJSON<double> fluxParamsJSON_;
  Notifier<double> viscParams_;
  NotifierInserter<double> viscParamsInserter_;
  NotifierJSON<double> viscParamsJSON_;
  ViscosityMatrixType viscosityMatrixType_;
};
