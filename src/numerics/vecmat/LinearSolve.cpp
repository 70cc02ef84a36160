#include "numerics/vecmat/LinearSolve.h"

#include <cmath>
#include <iostream>

namespace VecMat {

namespace {

// Below this magnitude (an absolute threshold) a determinant is singular.
constexpr double singularDeterminant = 1e-15;

}  // namespace

bool solve(FixedMatrix<double, 2, 2> const& A, DVec<2> const& b, DVec<2>& x) {
  double const det = A(1, 1) * A(0, 0) - A(0, 1) * A(1, 0);
  // A determinant that is not finite (NaN, or an overflow) counts as
  // singular too: 1/det would make the solution NaN.
  if (!(std::fabs(det) >= singularDeterminant) || !std::isfinite(det)) {
    std::cerr << "WARNING: solve(A, b, x): matrix is singular"
              << "; matrix A = " << A << '\n';
    return false;
  }
  double const r = 1.0 / det;
  double const x0 = (A(1, 1) * b[0] - A(0, 1) * b[1]) * r;
  double const x1 = (-A(1, 0) * b[0] + A(0, 0) * b[1]) * r;
  x[0] = x0;
  x[1] = x1;
  return true;
}

}  // namespace VecMat
