/*
 * Builds, once per object, every constant the Quad law hands to its framework base and returns
 * each through a *Init accessor. The initializer list runs in the header's declaration order, so
 * each composed space name can use name_ already set, and paramDomainSpace_ can take its size from
 * fluxParamNames_. Only after both grafon spaces exist does the body create the QuadMap between
 * them. The accessors copy strings, return references to the member lists, and share one map
 * pointer and one mutable parameter array, so a write through paramsInit() is seen by every later
 * call.
 */
#include "law/QuadConsLawInit.h"

#include <memory>

#include "law/QuadMap.h"

// params_{} zero-fills all 14 doubles. Ten flux names give paramDomainSpace_ dimension 10, while
// paramSpace_ is fixed at 2 to match the two names in paramSpaceVarNames_. Reordering the members
// in the header would change which of these values already exist when the composed ones are built.
QuadConsLawInit::QuadConsLawInit()
    : params_{},
      name_("Quad"),
      type_(0),
      varNames_{"u", "v"},
      speedName_("σ"),
      timeName_("t"),
      arclengthName_("ℓ"),
      paramNames_{"a1", "b1", "c1", "d1", "e1", "a2", "b2", "c2", "d2", "e2", "b00", "b01", "b10", "b11"},
      fluxParamNames_{"a1", "b1", "c1", "d1", "e1", "a2", "b2", "c2", "d2", "e2"},
      viscParamNames_{"b00", "b01", "b10", "b11"},
      stateSpaceName_(name_ + " state space: (u, v)-space"),
      paramSpaceName_(name_ + " parameter space: (a, b)-space"),
      paramSpaceVarNames_{"a", "b"},
      paramDomainSpace_("paramDomain", static_cast<int>(fluxParamNames_.size())),
      paramSpace_(paramSpaceName_, 2),
      paramMap_(),
      leftWaveManSpaceName_("left " + name_ + " wave manifold: (u_-, v_-, σ)-space"),
      rightWaveManSpaceName_("right " + name_ + " wave manifold: (u_+, v_+, σ)-space"),
      state0VsSpeedSpaceName_(name_ + " state vs. speed space: (σ, u)-space"),
      state1VsSpeedSpaceName_(name_ + " state vs. speed space: (σ, v)-space"),
      charPath1SpaceName_(name_ + " space-time: (x, t)-space for family 1"),
      charPath2SpaceName_(name_ + " space-time: (x, t)-space for family 2"),
      isAccumulationTrivial_(true),
      max_order_(2),
      typicalState_(-17.0, 13.0),
      typicalSpeed_(-42.0),
      viscosityMatrixTypeDefault_(static_cast<ViscosityMatrixType>(1)) {
  // The two spaces are already built at this point. Every later paramMapPtrInit() returns this
  // same object, never a new one.
  paramMap_ = std::make_shared<QuadMap>(paramDomainSpace_, paramSpace_);
}

QuadConsLawInit::~QuadConsLawInit() = default;

// The view covers the flux at 0..9 and B at 10..13, and it points at this object's own array.
// Writes through it persist across calls even though the method is const.
std::span<double> QuadConsLawInit::paramsInit() const { return std::span<double>(params_); }
std::string QuadConsLawInit::nameInit() const { return name_; }
int QuadConsLawInit::typeInit() const { return type_; }
std::vector<std::string> const& QuadConsLawInit::varNamesInit() const { return varNames_; }
std::string QuadConsLawInit::speedNameInit() const { return speedName_; }
std::string QuadConsLawInit::timeNameInit() const { return timeName_; }
std::string QuadConsLawInit::arclengthNameInit() const { return arclengthName_; }
std::vector<std::string> const& QuadConsLawInit::paramNamesInit() const { return paramNames_; }
std::vector<std::string> const& QuadConsLawInit::fluxParamNamesInit() const { return fluxParamNames_; }
std::vector<std::string> const& QuadConsLawInit::viscParamNamesInit() const { return viscParamNames_; }
std::string QuadConsLawInit::stateSpaceNameInit() const { return stateSpaceName_; }
std::string QuadConsLawInit::paramSpaceNameInit() const { return paramSpaceName_; }
std::vector<std::string> const& QuadConsLawInit::paramSpaceVarNamesInit() const { return paramSpaceVarNames_; }
// The caller gets a copy of the shared pointer, so it shares ownership of the one map and may keep
// it alive after this object is gone.
std::shared_ptr<grafon::Map> QuadConsLawInit::paramMapPtrInit() const { return paramMap_; }
std::string QuadConsLawInit::leftWaveManSpaceNameInit() const { return leftWaveManSpaceName_; }
std::string QuadConsLawInit::rightWaveManSpaceNameInit() const { return rightWaveManSpaceName_; }
std::string QuadConsLawInit::state0VsSpeedSpaceNameInit() const { return state0VsSpeedSpaceName_; }
std::string QuadConsLawInit::state1VsSpeedSpaceNameInit() const { return state1VsSpeedSpaceName_; }
std::string QuadConsLawInit::charPath1SpaceNameInit() const { return charPath1SpaceName_; }
std::string QuadConsLawInit::charPath2SpaceNameInit() const { return charPath2SpaceName_; }
bool QuadConsLawInit::isAccumulationTrivialInit() const { return isAccumulationTrivial_; }
int QuadConsLawInit::max_orderInit() const { return max_order_; }
std::pair<double, double> QuadConsLawInit::typicalStateInit() const { return typicalState_; }
double QuadConsLawInit::typicalSpeedInit() const { return typicalSpeed_; }
ViscosityMatrixType QuadConsLawInit::viscosityMatrixTypeDefaultInit() const { return viscosityMatrixTypeDefault_; }
