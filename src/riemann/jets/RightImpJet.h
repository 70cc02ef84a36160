// RightImpJet<2>: the Rankine-Hugoniot function of the left state U for a
// fixed right (reference) state with accumulation G0 = G(U+), flux F0 = F(U+)
// and speed sigma,
//     H(U)     = (F0 - F(U)) - sigma (G0 - G(U))
//     DH(U)    = -(DF(U) - sigma DG(U))
//     D2H_i(U) = -(D2F_i(U) - sigma D2G_i(U)).
// H vanishes exactly at the states U from which a shock of speed sigma
// reaches the reference.  The evaluation belongs to the host.
//
// The owner writes G0, F0 and sigma before evaluating; the reference state
// is the owner's record.  All members are zero after construction; the law
// is referenced, never owned.
//
// Defined in host/framework/jets/RightImpJet.cpp.
#pragma once

#include <cstddef>

#include "framework/law/ConsLaw.h"
#include "riemann/jets/Jet.h"

template <std::size_t N>
class RightImpJet;

template <>
class RightImpJet<2> : public Jet<2, 2> {
 public:
  explicit RightImpJet(ConsLaw<2> const& law) : law_(&law), refState_(), sigma_(0.0), G0_(), F0_() { order_ = 2; }

  using Jet<2, 2>::evaluate;
  void evaluate(Value& value, First& first, Second& second, Point const& U, unsigned int order) const override;

  ConsLaw<2> const* law_;
  VecMat::DVec<2> refState_;
  double sigma_;
  VecMat::DVec<2> G0_;
  VecMat::DVec<2> F0_;
};
