// LawLocusJet: the base of the locus functions f(U) of a conservation law
// with one value (CoincidenceJet, BogdanovTakensJet).  It keeps the law and
// gives what every such function is made of, the law's holders at a state
// to the derivative order asked (FluxJet: G, DG, D2G, F, DF, D2F; order 1
// fills the Jacobians, 2 the Hessians too).  Each function also gives the
// locus's speed at a state, evaluateSpeed.
#pragma once

#include "framework/law/ConsLaw.h"
#include "riemann/jets/Jet.h"

class LawLocusJet : public Jet<2, 1> {
 public:
  LawLocusJet(ConsLaw<2> const& law, unsigned int order) : law_(&law) { order_ = order; }

  using Jet<2, 1>::evaluate;
  virtual double evaluateSpeed(VecMat::DVec<2> const& U) const = 0;

 protected:
  struct FluxJet {
    ConsLaw<2>::Vec G, F;
    ConsLaw<2>::Mat DG, DF;
    ConsLaw<2>::Hessians D2G, D2F;
  };

  FluxJet fluxAt(Point const& U, unsigned int order) const {
    FluxJet jet;
    law_->evaluate(jet.G, jet.DG, jet.D2G, jet.F, jet.DF, jet.D2F, U, order);
    return jet;
  }
  ConsLaw<2> const& law() const { return *law_; }

 private:
  ConsLaw<2> const* law_;
};
