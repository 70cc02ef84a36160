// AffineMap<D>: the affine map y = M x + b of R^D into R^D as a map of the
// plotting toolkit, with its inverse x = N (y - b).
//
// M is the owner's matrix, read through a reference at every apply; N (meant
// to be M^-1, nothing checks that) and the offset b are held by value.
// apply and apply_inverse read the first D entries of `in` and write the
// first D entries of `out` (the spans may be the same memory); a span of
// fewer than D entries throws std::out_of_range("range violation").
// apply_derivative is the toolkit's default (central differences, exact up
// to rounding for an affine map).  Both spaces must have dimension D (else
// std::invalid_argument).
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
class AffineMap : public grafon::Map {
 public:
  using Matrix = VecMat::FixedMatrix<double, D, D>;
  using Vec = VecMat::DVec<D>;

  AffineMap(grafon::Space domain, grafon::Space range, Matrix const& M, Matrix const& N, Vec const& b)
      : grafon::Map(std::move(domain), std::move(range)), M_(M), N_(N), b_(b) {
    if (this->domain().dimension() != static_cast<int>(D) || this->range().dimension() != static_cast<int>(D))
      throw std::invalid_argument("AffineMap: the spaces must have dimension " + std::to_string(D));
  }

  void apply(std::span<double const> in, std::span<double> out) const override {
    require(in.size(), D);
    require(out.size(), D);
    write(M_ * Vec(in.first(D)) + b_, out);
  }

  void apply_inverse(std::span<double const> in, std::span<double> out) const override {
    require(in.size(), D);
    require(out.size(), D);
    write(N_ * (Vec(in.first(D)) - b_), out);
  }

  Matrix const& M() const { return M_; }
  Matrix const& N() const { return N_; }
  Vec const& b() const { return b_; }

 private:
  static void write(Vec const& y, std::span<double> out) {
    for (std::size_t i = 0; i < D; ++i) out[i] = y.data_[i];
  }

  Matrix const& M_;
  Matrix N_;
  Vec b_;
};
