// CoincidenceJet<2>: the coincidence function of a law with the identity
// accumulation, the discriminant of the characteristic polynomial of the
// Jacobian DF = [[a, b], [c, d]],
//     f(U)   = (a - d)^2 + 4 b c       (tr DF)^2 - 4 det DF
//     df/dU_k = 2 (a - d)(a_k - d_k) + 4 (b_k c + b c_k),   a_k = dDF(0,0)/dU_k = D2F[0](0, k), ...
// f vanishes where the two characteristic speeds coincide; there the common
// speed is
//     evaluateSpeed(U) = tr DF / 2.
// The jet offers the value and the gradient (order() = 1); the second
// derivative would need third derivatives of the flux, and its holder is
// never written.  evaluatePoints gives the values of a run of states with one
// set of the law's holders (the law writes every holder of the order asked,
// so the values are those of evaluate).  The evaluation belongs to the host.
//
// Defined in host/framework/jets/CoincidenceJet.cpp.
#pragma once

#include <cstddef>

#include "riemann/jets/LawLocusJet.h"

template <std::size_t N>
class CoincidenceJet;

template <>
class CoincidenceJet<2> : public LawLocusJet {
 public:
  explicit CoincidenceJet(ConsLaw<2> const& law) : LawLocusJet(law, 1) {}

  using LawLocusJet::evaluate;
  void evaluate(Value& value, First& first, Second& second, Point const& U, unsigned int order) const override;
  void evaluatePoints(Value* out, Point const* U, std::size_t count) const override;

  double evaluateSpeed(VecMat::DVec<2> const& U) const override;
};
