// LeftImpJet<2>: the Rankine-Hugoniot function of the right state U for a
// fixed left (reference) state with accumulation G0 = G(U-), flux F0 = F(U-)
// and speed sigma,
//     H(U)  = (F(U) - F0) - sigma (G(U) - G0)
//     DH(U) = DF(U) - sigma DG(U).
// H vanishes exactly at the states U joined to the reference by a shock of
// speed sigma.  The second derivative is not offered through this jet: its
// holder is never written (order() is 2 for the host's classification, which
// reads only the value and the Jacobian).
//
// The owner (the host's Hugoniot classification) writes G0, F0 and sigma
// before evaluating; the remaining members belong to the classification and
// are zero or null after construction.  The law is referenced, never owned.
#pragma once

#include <cstddef>

#include "framework/law/ConsLaw.h"
#include "riemann/jets/Jet.h"

template <std::size_t N>
class LeftImpJet;

template <>
class LeftImpJet<2> : public Jet<2, 2> {
 public:
  explicit LeftImpJet(ConsLaw<2> const& law);
  LeftImpJet(LeftImpJet const&) = default;
  LeftImpJet& operator=(LeftImpJet const&) = default;

  using Jet<2, 2>::evaluate;
  void evaluate(Value& value, First& first, Second& second, Point const& U, unsigned int order) const override;

  ConsLaw<2> const* law_;
  VecMat::DVec<2> refState_;
  double sigma_;
  VecMat::DVec<2> const* refStatePtr_;
  VecMat::DVec<2> G0_;
  VecMat::DVec<2> F0_;
  // The law once more, for the classification that owns this jet.
  ConsLaw<2> const* classificationLaw_;
};
