// The host's RightImpJet<2> evaluation: H(U) = (F0 - F(U)) - sigma (G0 - G(U))
// with its first and second derivatives.
#include "riemann/jets/RightImpJet.h"

void RightImpJet<2>::evaluate(Value& value, First& first, Second& second, Point const& U, unsigned int order) const {
  ConsLaw<2>::Vec G, F;
  ConsLaw<2>::Mat DG, DF;
  ConsLaw<2>::Hessians D2G, D2F;
  law_->evaluate(G, DG, D2G, F, DF, D2F, U, order < 2 ? order : 2);

  value = (F0_ - F) - sigma_ * (G0_ - G);
  if (order == 0) return;
  first = sigma_ * DG - DF;
  if (order == 1) return;
  for (std::size_t i = 0; i < 2; ++i) second.data_[i] = sigma_ * D2G.data_[i] - D2F.data_[i];
}
