// VecMat::FixedMatrix<T, M, N>: an M x N matrix with compile-time sizes.
//
// The maths: the vector space operations of M x N matrices taken entry-wise,
//     (A + B)(i, j) = A(i, j) + B(i, j),   (s A)(i, j) = s A(i, j),
// and the matrix-vector product
//     (A x)_i = sum_{j < N} A(i, j) x_j,   i < M,
// accumulated from y = 0 in the order j = 0, 1, ...  Jacobians are 2 x 2,
// gradients 1 x 2, edge directions 2 x 1 and linear maps of the wave
// manifold 3 x 3.
//
// Layout: the M*N entries in the one public array data_, row-major: entry
// (i, j) at position i*N + j.  Entry access checks i < M and j < N
// separately, so that (0, N) cannot alias (1, 0).
//
// Text form: the rows in order, the entries of a row separated by one
// blank, rows separated by one newline, no newline after the last row.
#pragma once

#include <cstddef>
#include <ostream>
#include <type_traits>

#include <tessik/Check.h>

#include "numerics/vecmat/FixedVector.h"

namespace VecMat {

template <class T, std::size_t M, std::size_t N>
class FixedMatrix {
  static_assert(M > 0 && N > 0, "a FixedMatrix has at least one entry");

 public:
  using value_type = T;

  // Every entry value-initialised (zero).
  constexpr FixedMatrix() = default;

  // Every entry equal to value.
  constexpr explicit FixedMatrix(T const& value) {
    for (std::size_t k = 0; k < M * N; ++k) data_[k] = value;
  }

  // The M*N entries in row-major order (M*N >= 2).
  template <class... U>
    requires(M* N >= 2 && sizeof...(U) == M * N && (std::convertible_to<U const&, T> && ...))
  constexpr FixedMatrix(U const&... entries) : data_{static_cast<T>(entries)...} {}

  static constexpr std::size_t rows() { return M; }
  static constexpr std::size_t columns() { return N; }

  constexpr T& operator()(std::size_t i, std::size_t j) {
    TESSIK_CHECK(i < M && j < N, "FixedMatrix: index out of range");
    return data_[i * N + j];
  }
  constexpr T const& operator()(std::size_t i, std::size_t j) const {
    TESSIK_CHECK(i < M && j < N, "FixedMatrix: index out of range");
    return data_[i * N + j];
  }

  constexpr FixedMatrix& operator+=(FixedMatrix const& other) {
    for (std::size_t k = 0; k < M * N; ++k) data_[k] += other.data_[k];
    return *this;
  }
  constexpr FixedMatrix& operator-=(FixedMatrix const& other) {
    for (std::size_t k = 0; k < M * N; ++k) data_[k] -= other.data_[k];
    return *this;
  }
  template <class S>
    requires std::is_arithmetic_v<S>
  constexpr FixedMatrix& operator*=(S const& s) {
    for (std::size_t k = 0; k < M * N; ++k) data_[k] *= s;
    return *this;
  }

  friend constexpr bool operator==(FixedMatrix const&, FixedMatrix const&) = default;

  T data_[M * N]{};
};

template <class T, std::size_t M, std::size_t N>
constexpr FixedMatrix<T, M, N> operator+(FixedMatrix<T, M, N> a, FixedMatrix<T, M, N> const& b) {
  return a += b;
}

template <class T, std::size_t M, std::size_t N>
constexpr FixedMatrix<T, M, N> operator-(FixedMatrix<T, M, N> a, FixedMatrix<T, M, N> const& b) {
  return a -= b;
}

template <class S, class T, std::size_t M, std::size_t N>
  requires std::is_arithmetic_v<S>
constexpr FixedMatrix<T, M, N> operator*(S const& s, FixedMatrix<T, M, N> a) { return a *= s; }

template <class T, std::size_t M, std::size_t N>
constexpr FixedVector<T, M> operator*(FixedMatrix<T, M, N> const& a, FixedVector<T, N> const& x) {
  FixedVector<T, M> y;
  for (std::size_t i = 0; i < M; ++i)
    for (std::size_t j = 0; j < N; ++j) y.data_[i] += a.data_[i * N + j] * x.data_[j];
  return y;
}

template <class T, std::size_t M, std::size_t N>
requires std::is_arithmetic_v<T> std::ostream& operator<<(std::ostream& os, FixedMatrix<T, M, N> const& a) {
  for (std::size_t i = 0; i < M; ++i) {
    if (i > 0) os << '\n';
    os << a.data_[i * N];
    for (std::size_t j = 1; j < N; ++j) os << ' ' << a.data_[i * N + j];
  }
  return os;
}

}  // namespace VecMat
