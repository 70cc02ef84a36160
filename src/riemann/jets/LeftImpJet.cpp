// LeftImpJet<2>: H(U) = (F(U) - F0) - sigma (G(U) - G0) and its Jacobian.
#include "riemann/jets/LeftImpJet.h"

// Both law pointers take the law; every other member starts at zero or null until the owner writes
// G0, F0 and sigma.
LeftImpJet<2>::LeftImpJet(ConsLaw<2> const& law)
    : law_(&law), refState_(), sigma_(0.0), refStatePtr_(nullptr), G0_(), F0_(), classificationLaw_(&law) {
  order_ = 2;
}

void LeftImpJet<2>::evaluate(Value& value, First& first, Second&, Point const& U, unsigned int order) const {
  ConsLaw<2>::Vec G, F;
  ConsLaw<2>::Mat DG, DF;
  ConsLaw<2>::Hessians D2G, D2F;
  law_->evaluate(G, DG, D2G, F, DF, D2F, U, order);

  value = (F - F0_) - sigma_ * (G - G0_);
  // At order 0 the Jacobian holder keeps its content; the second-derivative holder is never
  // written at any order.
  if (order == 0) return;
  first = DF - sigma_ * DG;
}
