// The host's CoincidenceJet<2> evaluation: the discriminant of DF, its
// gradient from D2F, the values of a run of states, and the coincident speed
// tr DF / 2.
#include "riemann/jets/CoincidenceJet.h"

#include "framework/jets/LocusFunctions.h"

void CoincidenceJet<2>::evaluate(Value& value, First& first, Second&, Point const& U, unsigned int order) const {
  FluxJet const jet = fluxAt(U, order == 0 ? 1 : 2);
  auto const& DF = jet.DF;
  auto const& D2F = jet.D2F;

  double const a = DF(0, 0), b = DF(0, 1), c = DF(1, 0), d = DF(1, 1);
  value.data_[0] = LocusFunctions::coincidence(a, b, c, d);
  if (order == 0) return;
  for (std::size_t k = 0; k < 2; ++k) {
    double const ak = D2F[0](0, k), bk = D2F[0](1, k), ck = D2F[1](0, k), dk = D2F[1](1, k);
    first(0, k) = 2.0 * (a - d) * (ak - dk) + 4.0 * (bk * c + b * ck);
  }
}

void CoincidenceJet<2>::evaluatePoints(Value* out, Point const* U, std::size_t count) const {
  for (std::size_t k = 0; k < count; ++k) {
    auto const DF = fluxAt(U[k], 1).DF;
    out[k].data_[0] = LocusFunctions::coincidence(DF(0, 0), DF(0, 1), DF(1, 0), DF(1, 1));
  }
}

double CoincidenceJet<2>::evaluateSpeed(VecMat::DVec<2> const& U) const {
  auto const DF = fluxAt(U, 1).DF;
  return (DF(0, 0) + DF(1, 1)) / 2.0;
}
