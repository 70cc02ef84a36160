// ViscSigns: the viscosity-sign classification of a shock between a left
// state UL and a right state UR with speed sigma, shared by the host's
// classifications.
//
// A viscous profile of the shock is an orbit of
//     B(U) U' = F(U) - F(UL) - sigma (G(U) - G(UL))
// from UL to UR.  Both states are equilibria; the linear part at a state U
// is B(U)^-1 (DF(U) - sigma DG(U)), whose eigenvalues are the roots mu of
// det(DF(U) - sigma DG(U) - mu B(U)) = 0 (viscousEigenvalues).  When
// det(DF(U) - sigma DG(U)) is zero to rounding (at most 1e-10 of the size
// of its two products, entries taken as |DF| + |sigma DG|) the state is
// sonic for sigma and one root is exactly 0, as in sonicViscousEigenvalues:
// a sonic state's sign never comes from rounding noise.
//
// The signs text of an eigenvalue pair (pairSigns) is two characters: the
// singleSign of the first real part followed by "." when the pair is
// complex, else the singleSign of each real part.  A state's kind follows
// from that text:
//     "++" Source, "--" Sink, "+-" and "-+" Saddle,
//     "+." SpiralSource, "-." SpiralSink, "0." Center,
//     "0+" and "+0" Source, "0-" and "-0" Sink (a sonic state counts by its
//     other eigenvalue), "00" Degenerate,
// and a text with '?' (NaN) has no kind.  The type of a point whose signs
// text is left pair then right pair is 5 + 7 kind(left) + kind(right)
// (framework/ViscSignsType.h), or Unknown when either kind is missing
// (typeOfSigns).
//
// Each function reads the law at a state through at(U): one evaluation of
// G, DG, F and DF (order 1) and, with the viscosity, one of B.  A caller that
// classifies many pairs sharing a state takes at(U) once and calls the forms
// on the values.
//
// The shock speed (shockSpeed) is the Rankine-Hugoniot speed in the
// least-squares sense, ([F] . [G]) / ([G] . [G]), the sentinel 1e8 when
// there is no jump in G (laxShockSpeed); with G(U) = U it is
// ((F(UR) - F(UL)) . (UR - UL)) / |UR - UL|^2.  The characteristic speeds
// (characteristicSpeeds) are the roots of det(DF(U) - lambda DG(U)) = 0,
// in family order.
#pragma once

#include <string>

#include "framework/law/ConsLaw.h"
#include "framework/settings/ViscSignsType.h"
#include "numerics/solvers/Eigenvalue.h"
#include "numerics/vecmat/FixedVector.h"

class ViscSigns {
 public:
  using State = VecMat::DVec<2>;

  // The law's values at a state; B only when asked for.
  struct At {
    ConsLaw<2>::Vec G, F;
    ConsLaw<2>::Mat DG, DF, B;
  };

  explicit ViscSigns(ConsLaw<2> const& law) : law_(&law) {}

  At at(State const& U, bool viscosity = true) const;

  double shockSpeed(State const& UL, State const& UR) const;
  Spectrum<2> characteristicSpeeds(State const& U) const;
  Spectrum<2> viscousEigenvalues(State const& U, double sigma) const;
  // The same when sigma is a characteristic speed of U: the eigenvalue
  // nearer zero is set to exactly 0, the other is the remaining root.
  Spectrum<2> sonicViscousEigenvalues(State const& U, double sigma) const;

  // The same from the values at the states (the viscous forms need B).
  static double shockSpeed(At const& left, At const& right);
  static Spectrum<2> characteristicSpeeds(At const& at);
  static Spectrum<2> viscousEigenvalues(At const& at, double sigma);
  static Spectrum<2> sonicViscousEigenvalues(At const& at, double sigma);

  static std::string pairSigns(Spectrum<2> const& pair);
  static ViscSignsType typeOfSigns(std::string const& signs);

 private:
  ConsLaw<2> const* law_;
};
