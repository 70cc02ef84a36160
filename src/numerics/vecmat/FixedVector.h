// VecMat::FixedVector<T, N>: an element of T^N with compile-time size N.
//
// The maths: the vector space operations of R^N taken component-wise,
//     (a + b)_i = a_i + b_i,   (a - b)_i = a_i - b_i,   (s a)_i = s a_i,
//     (a / s)_i = a_i / s,
// the Euclidean inner product dot(a, b) = sum_i a_i b_i, the squared norm
// dot(a, a) and the norm sqrt(dot(a, a)).  T is double for states and
// points, unsigned long for grid indices, or a small matrix (second
// derivatives), for which the same component-wise rules apply.
//
// Layout: exactly N elements of T in the one public array data_; no other
// data, no virtual functions, so a copy is a plain element copy and the
// type is trivially copyable whenever T is.
//
// Text form: the elements in the stream's current formatting separated by
// one blank, no newline.  Reading takes N values with the stream's number
// extraction, floating-point ones with readReal (RealText.h) so that the
// written nan, -nan, inf and -inf read back; the first failure leaves the
// fail state set and the elements after it untouched.  For unsigned element
// types a leading '-' is a failure (standard extraction would silently wrap
// it).
//
// JSON form: {"data_": [v0, ..., vN-1]} for elements that are numbers: the
// tokens by writeJSON(writer, a) to any writer of JSON tokens (beginObject,
// key, beginArray, number or the integer of the element's signedness,
// endArray, endObject), the nlohmann value by to_json.
#pragma once

#include <cmath>
#include <concepts>
#include <cstddef>
#include <istream>
#include <ostream>
#include <span>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>
#include <tessik/Check.h>

#include "numerics/vecmat/RealText.h"

namespace VecMat {

template <class T, std::size_t N>
class FixedVector {
  static_assert(N > 0, "a FixedVector has at least one element");

 public:
  using value_type = T;

  // Every element value-initialised: 0 for numbers, the zero matrix for
  // matrices.
  constexpr FixedVector() = default;

  // Every element equal to value.
  constexpr explicit FixedVector(T const& value) {
    for (std::size_t i = 0; i < N; ++i) data_[i] = value;
  }

  // The N components in order (N >= 2; for N = 1 the fill constructor
  // does the same).
  template <class... U>
    requires(N >= 2 && sizeof...(U) == N && (std::convertible_to<U const&, T> && ...))
  constexpr FixedVector(U const&... components) : data_{static_cast<T>(components)...} {}

  // Zero-filled, then the first N entries of the span copied; the span
  // must hold at least N entries.
  explicit FixedVector(std::span<T const> values) requires std::is_arithmetic_v<T> {
    TESSIK_CHECK(values.size() >= N, "FixedVector: span holds fewer entries than the vector");
    for (std::size_t i = 0; i < N; ++i) data_[i] = values[i];
  }

  static constexpr std::size_t size() { return N; }

  constexpr T& operator[](std::size_t i) {
    TESSIK_CHECK(i < N, "FixedVector: index out of range");
    return data_[i];
  }
  constexpr T const& operator[](std::size_t i) const {
    TESSIK_CHECK(i < N, "FixedVector: index out of range");
    return data_[i];
  }

  constexpr T* begin() { return data_; }
  constexpr T* end() { return data_ + N; }
  constexpr T const* begin() const { return data_; }
  constexpr T const* end() const { return data_ + N; }

  constexpr FixedVector& operator+=(FixedVector const& other) {
    for (std::size_t i = 0; i < N; ++i) data_[i] += other.data_[i];
    return *this;
  }
  constexpr FixedVector& operator-=(FixedVector const& other) {
    for (std::size_t i = 0; i < N; ++i) data_[i] -= other.data_[i];
    return *this;
  }
  template <class S>
    requires std::is_arithmetic_v<S>
  constexpr FixedVector& operator*=(S const& s) {
    for (std::size_t i = 0; i < N; ++i) data_[i] *= s;
    return *this;
  }
  template <class S>
    requires std::is_arithmetic_v<S>
  constexpr FixedVector& operator/=(S const& s) {
    for (std::size_t i = 0; i < N; ++i) data_[i] /= s;
    return *this;
  }

  friend constexpr bool operator==(FixedVector const&, FixedVector const&) = default;

  T data_[N]{};
};

template <std::size_t N>
using DVec = FixedVector<double, N>;

template <std::size_t N>
using UVec = FixedVector<unsigned long, N>;

// The index of a grid node.
template <std::size_t N>
using GPoint = UVec<N>;

static_assert(sizeof(unsigned long) == 8, "grid indices are unsigned 64-bit");

template <class T, std::size_t N>
constexpr FixedVector<T, N> operator+(FixedVector<T, N> a, FixedVector<T, N> const& b) {
  return a += b;
}

template <class T, std::size_t N>
constexpr FixedVector<T, N> operator-(FixedVector<T, N> a, FixedVector<T, N> const& b) {
  return a -= b;
}

template <class S, class T, std::size_t N>
  requires std::is_arithmetic_v<S>
constexpr FixedVector<T, N> operator*(S const& s, FixedVector<T, N> a) { return a *= s; }

template <class T, std::size_t N>
constexpr T dot(FixedVector<T, N> const& a, FixedVector<T, N> const& b) {
  T sum = a.data_[0] * b.data_[0];
  for (std::size_t i = 1; i < N; ++i) sum += a.data_[i] * b.data_[i];
  return sum;
}

template <class T, std::size_t N>
constexpr T squaredNorm(FixedVector<T, N> const& a) {
  return dot(a, a);
}

template <std::floating_point T, std::size_t N>
T norm(FixedVector<T, N> const& a) {
  return std::sqrt(squaredNorm(a));
}

template <class T, std::size_t N>
requires std::is_arithmetic_v<T> std::ostream& operator<<(std::ostream& os, FixedVector<T, N> const& a) {
  os << a.data_[0];
  for (std::size_t i = 1; i < N; ++i) os << ' ' << a.data_[i];
  return os;
}

template <class T, std::size_t N>
requires std::is_arithmetic_v<T> std::istream& operator>>(std::istream& is, FixedVector<T, N>& a) {
  for (std::size_t i = 0; i < N; ++i) {
    if constexpr (std::is_unsigned_v<T>) {
      if (is.flags() & std::ios_base::skipws) is >> std::ws;
      if (is && is.peek() == '-') {
        // As a failed extraction does: value zero, fail state set.
        a.data_[i] = 0;
        is.setstate(std::ios_base::failbit);
      }
    }
    if constexpr (std::is_floating_point_v<T>) {
      if (!readReal(is, a.data_[i])) break;
    } else if (!(is >> a.data_[i])) {
      break;
    }
  }
  return is;
}

template <class Writer, class T, std::size_t N>
  requires std::is_arithmetic_v<T>
void writeJSON(Writer& writer, FixedVector<T, N> const& a) {
  writer.beginObject();
  writer.key("data_");
  writer.beginArray();
  for (T const& x : a.data_) {
    if constexpr (std::is_floating_point_v<T>) {
      writer.number(x);
    } else if constexpr (std::is_signed_v<T>) {
      writer.integer(x);
    } else {
      writer.unsignedInteger(x);
    }
  }
  writer.endArray();
  writer.endObject();
}

// Json is complete where the conversion is used.
template <class T, std::size_t N, class Json = nlohmann::json>
  requires std::is_arithmetic_v<T>
void to_json(nlohmann::json& j, FixedVector<T, N> const& a) {
  Json& out = j;
  out = Json::object();
  out["data_"] = a.data_;
}

}  // namespace VecMat
