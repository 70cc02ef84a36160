// EigenProblem<2>: eigenvalues and eigenvectors of a real 2 x 2 matrix A
// and of a 2 x 2 pencil (A, B).
//
// The maths.  Eigenvalues: the roots of the characteristic polynomial
//     lambda^2 - (A00 + A11) lambda + det A = 0,
// or, for the pencil, of det(A - lambda B) = 0:
//     det B lambda^2 - (A00 B11 + A11 B00 - A01 B10 - A10 B01) lambda + det A = 0,
// both solved with solveQuadratic.  Family 0 is the first root (the smaller
// real root, or the one with negative imaginary part), any other family
// the second.
//
// Eigenvectors.  For lambda = a + i b put M = A - a B (B = I for the
// standard problem) and N = M - i b B.  Because det N = 0, each row of N
// yields a null vector of N from the adjugate:
//     right: (N11, -N10) from the second row, (-N01, N00) from the first;
//     left:  (N11, -N01),                     (-N10, N00).
// The candidate with the larger squared norm of its real part is taken
// (for a real eigenvalue the second candidate only if it is nonzero,
// otherwise (1, 0): then M = 0 and every vector is an eigenvector).
// Normalisation:
//   - standard, real:    |r| = 1 and l . r = 1;
//   - pencil, real:      r as chosen and l^T B r = 1;
//   - complex (both):    |Re r|^2 + |Im r|^2 = 1, the same for l.
// A defective real eigenvalue has l . r = 0 (l^T B r = 0) and a singular
// B has det B = 0; both divide by zero in IEEE arithmetic (infinities or
// NaN), and callers keep away from them.
#pragma once

#include <cstddef>
#include <vector>

#include "numerics/solvers/Eigenvalue.h"
#include "numerics/vecmat/FixedMatrix.h"

template <std::size_t N>
class EigenProblem;

template <>
class EigenProblem<2> {
 public:
  using Matrix2 = VecMat::FixedMatrix<double, 2, 2>;

  virtual ~EigenProblem() = default;

  // The eigenvectors for the eigenvalue already in record.
  virtual void eigenvectors(Matrix2 const& A, EigenRecord& record) const;
  // Eigenvalue number family into record, then its eigenvectors.
  virtual void eigenRecord(Matrix2 const& A, int family, EigenRecord& record) const;
  // records resized to 2: both eigenvalues in order, each with its vectors.
  virtual void eigenRecords(Matrix2 const& A, std::vector<EigenRecord>& records) const;
  virtual void eigenvalue(Matrix2 const& A, int family, Eigenvalue& value) const;
  virtual void eigenvalues(Matrix2 const& A, Eigenvalue out[2]) const;

  // The same for the pencil det(A - lambda B) = 0.
  virtual void eigenvectors(Matrix2 const& A, Matrix2 const& B, EigenRecord& record) const;
  virtual void eigenRecord(Matrix2 const& A, Matrix2 const& B, int family, EigenRecord& record) const;
  virtual void eigenRecords(Matrix2 const& A, Matrix2 const& B, std::vector<EigenRecord>& records) const;
  virtual void eigenvalue(Matrix2 const& A, Matrix2 const& B, int family, Eigenvalue& value) const;
  virtual void eigenvalues(Matrix2 const& A, Matrix2 const& B, Eigenvalue out[2]) const;
};
