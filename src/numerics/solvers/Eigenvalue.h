// Eigenvalues, spectra and eigen records of 2 x 2 problems.
//
// The maths: an eigenvalue lambda = re + i im of A (or of the pencil
// A - lambda B) with right eigenvector r = rRe + i rIm, (A - lambda B) r = 0,
// and left eigenvector l = lRe + i lIm, l^T (A - lambda B) = 0.  A real
// eigenvalue has im = 0 and real eigenvectors.
//
// Eigenvalue: {re, im}.  Spectrum<K>: K eigenvalues stored as K (re, im)
// pairs; Spectrum<2> is the pair std::array<Eigenvalue, 2> of a 2 x 2
// problem.  EigenRecord: ten doubles, the eigenvalue (re, im), then the
// right vector's real and imaginary parts, then the left vector's.
#pragma once

#include <array>
#include <cstddef>

#include "numerics/vecmat/FixedVector.h"

struct Eigenvalue {
  double re = 0.0;
  double im = 0.0;

  friend constexpr bool operator==(Eigenvalue const&, Eigenvalue const&) = default;
};

template <std::size_t K>
using Spectrum = std::array<Eigenvalue, K>;

struct EigenRecord {
  Eigenvalue eigenvalue;
  VecMat::DVec<2> rightRe;
  VecMat::DVec<2> rightIm;
  VecMat::DVec<2> leftRe;
  VecMat::DVec<2> leftIm;
};

static_assert(sizeof(Spectrum<4>) == 8 * sizeof(double));
static_assert(sizeof(EigenRecord) == 10 * sizeof(double));
