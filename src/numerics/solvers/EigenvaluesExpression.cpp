/*
 * Helpers for the Lax entropy test: the least-squares shock speed and the eigenvalues of DF -
 * sigma DG.
 */
#include "numerics/solvers/EigenvaluesExpression.h"

double laxShockSpeed(VecMat::DVec<2> const& jumpF, VecMat::DVec<2> const& jumpG) {
  double const num = VecMat::dot(jumpF, jumpG);
  double const den = VecMat::dot(jumpG, jumpG);
  // Example: num = 1, den = 1e-9 gives 1e-8 >= 1e-9, so the result is the sentinel.
  if (1e-8 * num >= den) return 1e8;
  return num / den;
}

void shiftedEigenvalues(VecMat::FixedMatrix<double, 2, 2> const& DF, VecMat::FixedMatrix<double, 2, 2> const& DG,
                        double sigma, std::array<Eigenvalue, 2>& out) {
  EigenProblem<2>().eigenvalues(DF - sigma * DG, out.data());
}
