// EigenvaluesExpression<2>: shock speeds and characteristic speeds of a
// system of two conservation laws G(U)_t + F(U)_x = 0, for the Lax entropy
// conditions of a shock between two states.
//
// The maths.  A shock from U- to U+ satisfies the Rankine-Hugoniot relation
// [F] = sigma [G] with [F] = F(U+) - F(U-), [G] = G(U+) - G(U-).  Off the
// Hugoniot locus the speed is taken in the least-squares sense,
//     sigma = ([F] . [G]) / ([G] . [G]),
// which minimises |[F] - sigma [G]|; when 1e-8 ([F] . [G]) >= [G] . [G]
// (no jump in G, or a speed above 1e8) sigma is the sentinel 1e8.  The
// characteristic speeds at a state are the eigenvalues of the pencil
// DF(U) - lambda DG(U); the Lax conditions compare the eigenvalues of
// DF - sigma DG on each side with 0 (the shift by sigma), so those are what
// the two get_forLaxEntropyConditions forms return.
//
// The law is the host framework's ConsLaw<2> (any type with its flux
// evaluate(G, DG, D2G, F, DF, D2F, U, order) const will do), evaluated at
// order 1.
#pragma once

#include <array>
#include <cstddef>

#include "numerics/solvers/EigenProblem.h"
#include "numerics/solvers/Eigenvalue.h"
#include "numerics/vecmat/FixedMatrix.h"
#include "numerics/vecmat/FixedVector.h"

// The host framework's conservation law.
template <std::size_t N>
class ConsLaw;

// The Lax speed of the jumps [F], [G]: [F].[G] / [G].[G], or 1e8 when
// 1e-8 [F].[G] >= [G].[G].
double laxShockSpeed(VecMat::DVec<2> const& jumpF, VecMat::DVec<2> const& jumpG);

// The eigenvalues of DF - sigma DG, in family order.
void shiftedEigenvalues(VecMat::FixedMatrix<double, 2, 2> const& DF, VecMat::FixedMatrix<double, 2, 2> const& DG,
                        double sigma, std::array<Eigenvalue, 2>& out);

template <std::size_t N, class Law = ConsLaw<N>>
class EigenvaluesExpression;

template <class Law>
class EigenvaluesExpression<2, Law> {
 public:
  using Matrix2 = VecMat::FixedMatrix<double, 2, 2>;
  using State = VecMat::DVec<2>;
  using Pair = std::array<Eigenvalue, 2>;
  // The reference-state form and the two-state form below.
  using ReferenceForm = void (EigenvaluesExpression::*)(State const&, Matrix2, State const&, Matrix2, Matrix2 const&,
                                                        State const&, Pair&, Pair&, double&) const;
  using TwoStateForm = void (EigenvaluesExpression::*)(State const&, Pair&, State const&, Pair&, double&) const;

  explicit EigenvaluesExpression(Law const& law) : law_(&law) {}

  // Shock from the reference state (F0, DF0, G0, DG0 given) to U: sigma,
  // then eigU = eig(DF(U) - sigma DG(U)), then eig0 = eig(DF0 - sigma DG0).
  // M is not read.
  void get_forLaxEntropyConditions(State const& F0, Matrix2 DF0, State const& G0, Matrix2 DG0,
                                   [[maybe_unused]] Matrix2 const& M, State const& U, Pair& eig0, Pair& eigU,
                                   double& sigma) const {
    Values const atU = evaluate(U);
    double const speed = laxShockSpeed(atU.F - F0, atU.G - G0);
    sigma = speed;
    shiftedEigenvalues(atU.DF, atU.DG, speed, eigU);
    shiftedEigenvalues(DF0, DG0, speed, eig0);
  }

  // Shock from UL to UR: sigma, then eigR = eig(DF(UR) - sigma DG(UR)),
  // then eigL = eig(DF(UL) - sigma DG(UL)).
  void get_forLaxEntropyConditions(State const& UL, Pair& eigL, State const& UR, Pair& eigR, double& sigma) const {
    Values const left = evaluate(UL);
    Values const right = evaluate(UR);
    double const speed = laxShockSpeed(right.F - left.F, right.G - left.G);
    sigma = speed;
    shiftedEigenvalues(right.DF, right.DG, speed, eigR);
    shiftedEigenvalues(left.DF, left.DG, speed, eigL);
  }

  // The characteristic speeds at U: the roots of det(DF(U) - lambda DG(U)).
  void get_eigenvalues(State const& U, Pair& eig) const {
    Values const at = evaluate(U);
    EigenProblem<2>().eigenvalues(at.DF, at.DG, eig.data());
  }

  Law const* law_;
  int reserved_ = 0;
  ReferenceForm referenceForm_ = &EigenvaluesExpression::get_forLaxEntropyConditions;
  TwoStateForm twoStateForm_ = &EigenvaluesExpression::get_forLaxEntropyConditions;

 private:
  struct Values {
    State G;
    Matrix2 DG;
    State F;
    Matrix2 DF;
  };

  Values evaluate(State const& U) const {
    Values v;
    VecMat::FixedVector<Matrix2, 2> D2G;
    VecMat::FixedVector<Matrix2, 2> D2F;
    law_->evaluate(v.G, v.DG, D2G, v.F, v.DF, D2F, U, 1u);
    return v;
  }
};
