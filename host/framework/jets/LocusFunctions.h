// The scalar functions of the coincidence and Bogdanov-Takens loci, written
// once so that the jets (from the law at a state) and the grid mappings
// (from the stored node values) compute the same numbers, bit for bit.
//
// For 2 x 2 matrices A, X with adj(A) = [[A11, -A01], [-A10, A00]]:
//     adjTrace(A, X)  = tr(adj(A) X) = A11 X00 - A01 X10 - A10 X01 + A00 X11
// so that d det(A) = adjTrace(A, dA) and adj(B) = det(B) B^-1.
// For DF = [[a, b], [c, d]]:
//     coincidence     = (a - d)^2 + 4 b c              (tr DF)^2 - 4 det DF
//     btSpeed         = tr(adj(B) DF) / tr(adj(B))     = tr(B^-1 DF) / tr(B^-1) for invertible B
//     btValue(lambda) = (a - lambda)(d - lambda) - b c = det(DF - lambda I)
// A viscosity matrix with tr B = 0 has no Bogdanov-Takens speed: the quotient
// is then infinite or not a number, as IEEE arithmetic gives it.
#pragma once

#include "numerics/vecmat/FixedMatrix.h"

namespace LocusFunctions {

using Mat = VecMat::FixedMatrix<double, 2, 2>;

inline double adjTrace(Mat const& A, Mat const& X) {
  return A.data_[3] * X.data_[0] - A.data_[1] * X.data_[2] - A.data_[2] * X.data_[1] + A.data_[0] * X.data_[3];
}

inline double coincidence(double a, double b, double c, double d) {
  double const e = a - d;
  return e * e + 4.0 * b * c;
}

inline double btSpeed(double trAdjBDF, double trAdjB) { return trAdjBDF / trAdjB; }

inline double btValue(double a, double b, double c, double d, double lambda) {
  return (a - lambda) * (d - lambda) - b * c;
}

}  // namespace LocusFunctions
