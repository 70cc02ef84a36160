// VecMat::readReal: one floating-point number read in the form in which a
// stream writes it, the non-finite values included.
//
// Writing a double gives a decimal number or, for the values that have
// none, "nan", "-nan", "inf" or "-inf" (upper case under std::uppercase, a
// '+' in front under std::showpos).  The standard extraction reads only the
// decimal numbers; readReal also takes these words, with an optional sign
// and letters in either case: "nan" is a quiet NaN and "-nan" the same with
// its sign bit set, "inf" and "-inf" the infinities, so that every value
// writes back as it was read.  A word that starts as one of them and then
// differs ("na", "int") sets the fail state and stores 0, as a malformed
// number does; at the end of the input the end-of-file state is set, as
// after a number.  Anything else is left to the standard extraction, with
// its value and stream state.
#pragma once

#include <cctype>
#include <cmath>
#include <concepts>
#include <ios>
#include <istream>
#include <limits>

namespace VecMat {

namespace realtext {

inline int lowered(int c) { return c == std::istream::traits_type::eof() ? c : std::tolower(c); }

inline bool startsWord(int c) { return lowered(c) == 'n' || lowered(c) == 'i'; }

}  // namespace realtext

template <std::floating_point T>
std::istream& readReal(std::istream& is, T& value) {
  if (is.flags() & std::ios_base::skipws) is >> std::ws;
  if (!is.good()) return is >> value;

  bool negative = false;
  int c = is.peek();
  if (c == '+' || c == '-') {
    is.get();
    if (!realtext::startsWord(is.peek())) {
      // A signed number: give the sign back to the standard extraction.
      is.unget();
      return is >> value;
    }
    negative = c == '-';
    c = is.peek();
  }
  if (!realtext::startsWord(c)) return is >> value;

  bool const isNan = realtext::lowered(c) == 'n';
  for (char const* letter = isNan ? "nan" : "inf"; *letter != '\0'; ++letter) {
    if (realtext::lowered(is.peek()) != *letter) {
      value = T(0);
      is.setstate(std::ios_base::failbit);
      return is;
    }
    is.get();
  }
  T const magnitude = isNan ? std::numeric_limits<T>::quiet_NaN() : std::numeric_limits<T>::infinity();
  value = std::copysign(magnitude, negative ? T(-1) : T(1));
  is.peek();
  return is;
}

}  // namespace VecMat
