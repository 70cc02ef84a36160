// VecMat::solve: the 2 x 2 linear system A x = b by Cramer's rule.
//
// The maths: with det = A(1,1) A(0,0) - A(0,1) A(1,0) and r = 1/det,
//     x0 = (A(1,1) b0 - A(0,1) b1) r,   x1 = (-A(1,0) b0 + A(0,0) b1) r.
// A system with |det| < 1e-15 (an absolute threshold) or a determinant that
// is not finite (a NaN entry gives a NaN one, entries near the double range
// an infinite one, for which 1/det = 0 would make x NaN) counts as singular: the standard error stream gets
//     WARNING: solve(A, b, x): matrix is singular; matrix A = <A's text form>
// and a newline, x keeps its value and the result is false.  Otherwise x
// is written and the result is true.
#pragma once

#include "numerics/vecmat/FixedMatrix.h"
#include "numerics/vecmat/FixedVector.h"

namespace VecMat {

[[nodiscard]] bool solve(FixedMatrix<double, 2, 2> const& A, DVec<2> const& b, DVec<2>& x);

}  // namespace VecMat
