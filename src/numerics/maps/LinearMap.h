// LinearMap<D>: the linear map y = M x of R^D into R^D as a map of the
// plotting toolkit, with its inverse x = N y.
//
// M is the owner's matrix, read through a reference at every apply, so the
// map follows changes of it; N is held by value and is meant to be M^-1
// (nothing checks that).  apply and apply_inverse read the first D entries
// of `in` and write the first D entries of `out` (the spans may be the same
// memory); a span of fewer than D entries throws
// std::out_of_range("range violation").  apply_derivative is the toolkit's
// default (central differences, exact up to rounding for a linear map).
// Both spaces must have dimension D (else std::invalid_argument).
#pragma once

#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>

#include "grafon/Map.h"
#include "numerics/vecmat/FixedMatrix.h"
#include "numerics/vecmat/FixedVector.h"

template <std::size_t D>
class LinearMap : public grafon::Map {
 public:
  using Matrix = VecMat::FixedMatrix<double, D, D>;
  using Vec = VecMat::DVec<D>;

  LinearMap(grafon::Space domain, grafon::Space range, Matrix const& M, Matrix const& N)
      : grafon::Map(std::move(domain), std::move(range)), M_(M), N_(N) {
    if (this->domain().dimension() != static_cast<int>(D) || this->range().dimension() != static_cast<int>(D))
      throw std::invalid_argument("LinearMap: the spaces must have dimension " + std::to_string(D));
  }

  void apply(std::span<double const> in, std::span<double> out) const override { multiply(M_, in, out); }
  void apply_inverse(std::span<double const> in, std::span<double> out) const override { multiply(N_, in, out); }

  Matrix const& M() const { return M_; }
  Matrix const& N() const { return N_; }

 private:
  static void multiply(Matrix const& A, std::span<double const> in, std::span<double> out) {
    require(in.size(), D);
    require(out.size(), D);
    Vec const y = A * Vec(in.first(D));
    for (std::size_t i = 0; i < D; ++i) out[i] = y.data_[i];
  }

  Matrix const& M_;
  Matrix N_;
};
