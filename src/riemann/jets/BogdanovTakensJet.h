// BogdanovTakensJet<2>: the Bogdanov-Takens function of a law with the
// identity accumulation and viscosity matrix B(U).  With the speed
//     lambda*(U) = tr(B^-1 DF) / tr(B^-1)
// (the sigma for which tr(B^-1 (DF - sigma I)) = 0: the linearised
// travelling-wave field B^-1 (DF - sigma I) has zero trace), the function is
//     f(U) = det(DF - lambda* I),
// which vanishes where lambda* is also a characteristic speed: both
// eigenvalues of B^-1 (DF - sigma I) are then zero.  On request the jet gives
// the gradient of f (from D2F and the derivatives of B); the second
// derivative holder is never written.  order() is 0: the locus builder asks
// for values only.
//     evaluateSpeed(U) = lambda*(U).
// For B = I, lambda* = tr DF / 2 and f = -((a - d)^2 + 4 b c) / 4, the
// coincidence function scaled by -1/4.  evaluatePoints gives the values of a
// run of states with one set of the law's holders (the law writes every
// holder of the orders asked, so the values are those of evaluate).  The
// evaluation belongs to the host.
//
// Defined in host/framework/jets/BogdanovTakensJet.cpp.
#pragma once

#include <cstddef>

#include "riemann/jets/LawLocusJet.h"

template <std::size_t N>
class BogdanovTakensJet;

template <>
class BogdanovTakensJet<2> : public LawLocusJet {
 public:
  explicit BogdanovTakensJet(ConsLaw<2> const& law) : LawLocusJet(law, 0) {}

  using LawLocusJet::evaluate;
  void evaluate(Value& value, First& first, Second& second, Point const& U, unsigned int order) const override;
  void evaluatePoints(Value* out, Point const* U, std::size_t count) const override;

  double evaluateSpeed(VecMat::DVec<2> const& U) const override;
};
