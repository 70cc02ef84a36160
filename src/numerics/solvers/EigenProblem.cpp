/*
 * Computes the eigenvalues and the left and right eigenvectors of a real 2 x 2 matrix A, or of a
 * pencil (A, B), with one set of methods for each case. The eigenvalues are the roots of a
 * quadratic solved by solveQuadratic. The eigenvectors are then built from adjugate rows of A -
 * lambda B for the eigenvalue already stored in the record. eigenRecord and eigenRecords run those
 * two steps in that order.
 */
#include "numerics/solvers/EigenProblem.h"

#include <cmath>

#include "numerics/solvers/PolynomialSolvers.h"

namespace {

using VecMat::DVec;
using Matrix2 = EigenProblem<2>::Matrix2;

// Both roots of a2 x^2 + a1 x + a0 as eigenvalues, in family order.
void quadraticRoots(double a2, double a1, double a0, Eigenvalue out[2]) {
  solveQuadratic(a2, a1, a0, out[0].re, out[0].im, out[1].re, out[1].im);
}

void standardRoots(Matrix2 const& A, Eigenvalue out[2]) {
  // Coefficients 1, -trace, det. Example: A = [[2,1],[0,3]] gives 1, -5, 6; solveQuadratic takes q
  // = 3, so 3/1 = 3 and 6/3 = 2, then swaps them to 2, 3.
  quadraticRoots(1.0, -(A(0, 0) + A(1, 1)), A(0, 0) * A(1, 1) - A(0, 1) * A(1, 0), out);
}

void pencilRoots(Matrix2 const& A, Matrix2 const& B, Eigenvalue out[2]) {
  double const detB = B(0, 0) * B(1, 1) - B(0, 1) * B(1, 0);
  double const mixed = A(0, 0) * B(1, 1) + A(1, 1) * B(0, 0) - A(0, 1) * B(1, 0) - A(1, 0) * B(0, 1);
  double const detA = A(0, 0) * A(1, 1) - A(0, 1) * A(1, 0);
  // A singular B makes detB the leading coefficient 0, which solveQuadratic divides by, so callers
  // must avoid it.
  quadraticRoots(detB, -mixed, detA, out);
}

// A complex vector re + i im scaled to unit joint norm.
void unitJointNorm(DVec<2>& re, DVec<2>& im) {
  // A zero vector gives n = 0, and the divisions then produce NaN.
  double const n = std::sqrt(VecMat::squaredNorm(re) + VecMat::squaredNorm(im));
  re /= n;
  im /= n;
}

// Of two real candidates the one with the larger squared norm; the second
// only when nonzero; (1, 0) when both vanish.
DVec<2> realChoice(DVec<2> const& first, DVec<2> const& second) {
  double const sq1 = VecMat::squaredNorm(first);
  double const sq0 = VecMat::squaredNorm(second);
  // The comparison is strict, so on a tie the second candidate is taken if it is nonzero.
  if (sq1 > sq0) return first;
  if (sq0 > 0.0) return second;
  return DVec<2>{1.0, 0.0};
}

}  // namespace

void EigenProblem<2>::eigenvectors(Matrix2 const& A, EigenRecord& record) const {
  double const a = record.eigenvalue.re;
  double const b = record.eigenvalue.im;
  double const m00 = A(0, 0) - a;
  double const m01 = A(0, 1);
  double const m10 = A(1, 0);
  double const m11 = A(1, 1) - a;
  // These are the adjugate null-vector candidates: r1 from the second row of M, r0 from the first,
  // and l1, l0 from the columns.
  DVec<2> const r1{m11, -m10};
  DVec<2> const r0{-m01, m00};
  DVec<2> const l1{m11, -m01};
  DVec<2> const l0{-m10, m00};

  // An exact test is enough because solveQuadratic writes exactly 0.0 as the imaginary part of
  // every real root.
  if (b == 0.0) {
    DVec<2> right = realChoice(r1, r0);
    right /= VecMat::norm(right);
    DVec<2> left = realChoice(l1, l0);
    // With r already of unit length, this makes l . r = 1; a defective eigenvalue, where l . r =
    // 0, gives infinities.
    left /= VecMat::dot(left, right);
    record.rightRe = right;
    record.rightIm = DVec<2>{};
    record.leftRe = left;
    record.leftIm = DVec<2>{};
    return;
  }

  // Here N = M - i b I. The candidate (N11, -N10) has imaginary part (-b, 0) and (-N01, N00) has
  // (0, -b), so only the real parts are compared.
  if (VecMat::squaredNorm(r1) > VecMat::squaredNorm(r0)) {
    record.rightRe = r1;
    record.rightIm = DVec<2>{-b, 0.0};
  } else {
    record.rightRe = r0;
    record.rightIm = DVec<2>{0.0, -b};
  }
  unitJointNorm(record.rightRe, record.rightIm);

  if (VecMat::squaredNorm(l1) > VecMat::squaredNorm(l0)) {
    record.leftRe = l1;
    record.leftIm = DVec<2>{-b, 0.0};
  } else {
    record.leftRe = l0;
    record.leftIm = DVec<2>{0.0, -b};
  }
  unitJointNorm(record.leftRe, record.leftIm);
}

void EigenProblem<2>::eigenRecord(Matrix2 const& A, int family, EigenRecord& record) const {
  // eigenvectors reads the eigenvalue back from record, so it must be stored first.
  eigenvalue(A, family, record.eigenvalue);
  eigenvectors(A, record);
}

void EigenProblem<2>::eigenRecords(Matrix2 const& A, std::vector<EigenRecord>& records) const {
  // Every field of both entries is overwritten below, so stale contents do not matter.
  records.resize(2);
  Eigenvalue values[2];
  eigenvalues(A, values);
  for (int k = 0; k < 2; ++k) {
    records[k].eigenvalue = values[k];
    eigenvectors(A, records[k]);
  }
}

void EigenProblem<2>::eigenvalue(Matrix2 const& A, int family, Eigenvalue& value) const {
  Eigenvalue values[2];
  standardRoots(A, values);
  // Any nonzero family, negatives included, selects the second root.
  value = values[family == 0 ? 0 : 1];
}

void EigenProblem<2>::eigenvalues(Matrix2 const& A, Eigenvalue out[2]) const { standardRoots(A, out); }

void EigenProblem<2>::eigenvectors(Matrix2 const& A, Matrix2 const& B, EigenRecord& record) const {
  double const a = record.eigenvalue.re;
  double const b = record.eigenvalue.im;
  // M = A - a B; the imaginary parts below are those of -i b B.
  double const m00 = A(0, 0) - a * B(0, 0);
  double const m01 = A(0, 1) - a * B(0, 1);
  double const m10 = A(1, 0) - a * B(1, 0);
  double const m11 = A(1, 1) - a * B(1, 1);
  DVec<2> const r1{m11, -m10};
  DVec<2> const r0{-m01, m00};
  DVec<2> const l1{m11, -m01};
  DVec<2> const l0{-m10, m00};

  if (b == 0.0) {
    // Unlike the standard case, right keeps its length here; only left is scaled, so that l^T B r
    // = 1.
    DVec<2> const right = realChoice(r1, r0);
    DVec<2> left = realChoice(l1, l0);
    left /= VecMat::dot(left, B * right);
    record.rightRe = right;
    record.rightIm = DVec<2>{};
    record.leftRe = left;
    record.leftIm = DVec<2>{};
    return;
  }

  if (VecMat::squaredNorm(r1) > VecMat::squaredNorm(r0)) {
    record.rightRe = r1;
    // The imaginary parts come from the -i b B term of N, e.g. N11 contributes -b B11.
    record.rightIm = DVec<2>{-b * B(1, 1), b * B(1, 0)};
  } else {
    record.rightRe = r0;
    record.rightIm = DVec<2>{b * B(0, 1), -b * B(0, 0)};
  }
  unitJointNorm(record.rightRe, record.rightIm);

  if (VecMat::squaredNorm(l1) > VecMat::squaredNorm(l0)) {
    record.leftRe = l1;
    record.leftIm = DVec<2>{-b * B(1, 1), b * B(0, 1)};
  } else {
    record.leftRe = l0;
    record.leftIm = DVec<2>{b * B(1, 0), -b * B(0, 0)};
  }
  unitJointNorm(record.leftRe, record.leftIm);
}

void EigenProblem<2>::eigenRecord(Matrix2 const& A, Matrix2 const& B, int family, EigenRecord& record) const {
  eigenvalue(A, B, family, record.eigenvalue);
  eigenvectors(A, B, record);
}

void EigenProblem<2>::eigenRecords(Matrix2 const& A, Matrix2 const& B, std::vector<EigenRecord>& records) const {
  records.resize(2);
  Eigenvalue values[2];
  eigenvalues(A, B, values);
  for (int k = 0; k < 2; ++k) {
    records[k].eigenvalue = values[k];
    eigenvectors(A, B, records[k]);
  }
}

void EigenProblem<2>::eigenvalue(Matrix2 const& A, Matrix2 const& B, int family, Eigenvalue& value) const {
  Eigenvalue values[2];
  pencilRoots(A, B, values);
  value = values[family == 0 ? 0 : 1];
}

void EigenProblem<2>::eigenvalues(Matrix2 const& A, Matrix2 const& B, Eigenvalue out[2]) const {
  pencilRoots(A, B, out);
}
