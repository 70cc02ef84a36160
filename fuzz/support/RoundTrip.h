// What "reads back equal" means for values that went through a text form.
//
// A double is the same again when it is the same number with the same sign
// (so -0 stays -0), or when both are NaNs of the same sign: a NaN's payload
// has no text form.  Written with exactText() a double keeps every bit of
// its value (17 significant digits); written with a stream's default six
// digits it is rounded once, and a second trip through the text changes
// nothing more.
#pragma once

#include <cmath>
#include <ios>
#include <limits>
#include <span>
#include <type_traits>

namespace fuzz {

inline bool sameReal(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b) && std::signbit(a) == std::signbit(b);
  return a == b && std::signbit(a) == std::signbit(b);
}

template <class T>
bool sameValue(const T& a, const T& b) {
  if constexpr (std::is_floating_point_v<T>)
    return sameReal(a, b);
  else
    return a == b;
}

template <class T>
bool sameValues(std::span<const T> a, std::span<const T> b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!sameValue(a[i], b[i])) return false;
  return true;
}

// Enough digits for every double to read back to itself.
inline std::ios_base& exactText(std::ios_base& stream) {
  stream.precision(std::numeric_limits<double>::max_digits10);
  return stream;
}

}  // namespace fuzz
