// singleSign: the sign character of a real number, as the signs texts of
// classified points spell it: '+' for a positive number, '-' for a negative
// one, '0' for zero (either sign of zero) and '?' for NaN.
#pragma once

inline char singleSign(double x) {
  if (x > 0.0) return '+';
  if (x < 0.0) return '-';
  if (x == 0.0) return '0';
  return '?';
}
