// The host's BogdanovTakensJet<2> evaluation: det(DF - lambda* I) with
// lambda* = tr(adj(B) DF) / tr(adj(B)), and on request its gradient
//     d_k f       = tr(adj(M) d_k M),  M = DF - lambda* I,  d_k M = d_k DF - (d_k lambda*) I
//     d_k lambda* = (tr(adj(d_k B) DF) + tr(adj(B) d_k DF) - lambda* tr(d_k B)) / tr(B)
// (adj is linear, so d_k adj(B) = adj(d_k B); tr(adj(B)) = tr(B)), with
// d_k DF(i, j) = D2F[i](j, k).
#include "riemann/jets/BogdanovTakensJet.h"

#include "framework/jets/LocusFunctions.h"

namespace {

struct Speed {
  double lambda;
  double trAdjB;
};

Speed btSpeed(ConsLaw<2>::Mat const& B, ConsLaw<2>::Mat const& DF) {
  double const trAdjB = B.data_[0] + B.data_[3];
  return {LocusFunctions::btSpeed(LocusFunctions::adjTrace(B, DF), trAdjB), trAdjB};
}

}  // namespace

void BogdanovTakensJet<2>::evaluate(Value& value, First& first, Second&, Point const& U, unsigned int order) const {
  FluxJet const jet = fluxAt(U, order == 0 ? 1 : 2);
  auto const& DF = jet.DF;
  auto const& D2F = jet.D2F;
  ConsLaw<2>::Mat B;
  ConsLaw<2>::Hessians DB;
  law().evaluate(B, DB, U, order == 0 ? 0 : 1);

  Speed const speed = btSpeed(B, DF);
  double const lambda = speed.lambda;
  value.data_[0] = LocusFunctions::btValue(DF(0, 0), DF(0, 1), DF(1, 0), DF(1, 1), lambda);
  if (order == 0) return;

  ConsLaw<2>::Mat M = DF;
  M(0, 0) -= lambda;
  M(1, 1) -= lambda;
  for (std::size_t k = 0; k < 2; ++k) {
    ConsLaw<2>::Mat dDF{D2F[0](0, k), D2F[0](1, k), D2F[1](0, k), D2F[1](1, k)};
    ConsLaw<2>::Mat const& dB = DB[k];
    double const dLambda =
        (LocusFunctions::adjTrace(dB, DF) + LocusFunctions::adjTrace(B, dDF) - lambda * (dB(0, 0) + dB(1, 1))) /
        speed.trAdjB;
    dDF(0, 0) -= dLambda;
    dDF(1, 1) -= dLambda;
    first(0, k) = LocusFunctions::adjTrace(M, dDF);
  }
}

void BogdanovTakensJet<2>::evaluatePoints(Value* out, Point const* U, std::size_t count) const {
  ConsLaw<2>::Mat B;
  ConsLaw<2>::Hessians DB;
  for (std::size_t k = 0; k < count; ++k) {
    auto const DF = fluxAt(U[k], 1).DF;
    law().evaluate(B, DB, U[k], 0);
    out[k].data_[0] = LocusFunctions::btValue(DF(0, 0), DF(0, 1), DF(1, 0), DF(1, 1), btSpeed(B, DF).lambda);
  }
}

double BogdanovTakensJet<2>::evaluateSpeed(VecMat::DVec<2> const& U) const {
  auto const DF = fluxAt(U, 1).DF;
  ConsLaw<2>::Mat B;
  ConsLaw<2>::Hessians DB;
  law().evaluate(B, DB, U, 0);
  return btSpeed(B, DF).lambda;
}
