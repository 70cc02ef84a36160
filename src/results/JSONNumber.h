// jsonNumberText(first, x): the bytes nlohmann::detail::to_chars writes for a
// finite double x, the conversion nlohmann::json's dump uses, written by the
// same Grisu2 steps with faster arithmetic.
//
// The interval.  x = f 2^e (f = 2^52 + F for a normal x, F for a
// subnormal one).  Its neighbours' midpoints are m+ = (2f + 1) 2^(e-1) and
// m- = (2f - 1) 2^(e-1), or (4f - 1) 2^(e-2) when F = 0 above the smallest
// binade (the lower neighbour is then half as far).  m+ is shifted to a
// 64-bit significand with its top bit set, at binary exponent e+; x and m-
// are shifted to the same exponent e+.
//
// The cached power.  c = c_f 2^c_e ~ 10^-K, c_f the 64-bit significand of
// 10^-K rounded to nearest, K in -300, -292, ..., 324 (a table), chosen by
//     t = -61 - e+,  k = floor(t 78913 / 2^18) (t <= 0) or that + 1 (t > 0),
//     index = (300 + k + 7) / 8          (C++ division, toward zero),
// so that the products land at a binary exponent e = e+ + c_e + 64 in
// [-60, -32].  Each of x, m-, m+ is multiplied by c_f keeping the upper 64
// bits of the 128-bit product rounded half up (add 2^63, take the high
// word); then W = c x, M- = c m- + 1, M+ = c m+ - 1 (one unit inward for
// the product's error), delta = M+ - M-, dist = M+ - W, all in units of
// 2^e with s = -e.
//
// The digit count.  M+ = p1 + p2 2^-s with p1 = M+ >> s (k decimal digits,
// below 2^32) and p2 = M+ mod 2^s.  The digits are those of M+ from the left,
// as few as make the dropped rest at most delta:
//  - within p1: the first n = k-1, ..., 0 (digits dropped) with
//    (p1 mod 10^n) 2^s + p2 <= delta.  Only possible when p2 <= delta; then
//    it is the largest n with p1 mod 10^n <= (delta - p2) >> s;
//  - otherwise all of p1 and m >= 1 digits of the fraction, the first m
//    with p2_m <= delta 10^m, p2_m = p2 10^m mod 2^s.  With j = 17 - k and
//    p2 10^j = D 2^s + R (128 bits; D < 10^j is the next j digits),
//        p2_m 10^(j-m) = (D mod 10^(j-m)) 2^s + R,
//    so the test reads (D mod 10^t) <= ((delta 10^j - R) >> s) for the
//    t = j - m digits dropped from D: the largest t < j.  j digits always
//    suffice: the interval is wider than 10^-16 of M+, so 17 significant
//    digits are never too few, and R <= delta 10^j is checked.
// The number of digits dropped is found from their values, p1 mod 10^n or
// D mod 10^t, growing digit by digit (the first four of D at once).
//
// The rounding.  With rest the dropped part and ten one unit of the last
// digit (both in units of 2^e, scaled by 10^m in the fraction), the last
// digit is lowered while rest < dist, delta - rest >= ten and the lowered
// value is nearer W (rest + ten < dist or dist - rest > rest + ten - dist),
// rest += ten each time.  As these read delta - rest >= ten and
// 2 (dist - rest) > ten, the number of lowerings is the smaller of
// floor((delta - rest) / ten) and ceil((dist - rest) / ten - 1/2) (none
// when rest >= dist): in the fraction, where ten = 2^s, it is found so by
// shifts; in p1 by the steps.
//
// The digits.  The first 17 digits of M+, p1 10^j + D, are made at once
// (two groups of eight, each by constant multiplications side by side in
// the lanes of a 64-bit word), the kept ones lowered in the last by the
// rounding, and go to the text in whole 16-byte words.
//
// The text.  The digits d (length L) stand for d 10^(P - L), P the place
// of the decimal point, which is k - K whatever the number of digits.  With
// the thresholds -4 < P <= 15:
//     L <= P <= 15      digits, zeros up to P, ".0"          1e14 -> 100000000000000.0
//     0 < P <= 15       d[0..P) "." d[P..L)                  1.5
//     -4 < P <= 0       "0." (-P zeros) digits               0.0001
//     otherwise         d[0] ("." d[1..L) if L > 1) "e" sign, at least two
//                       exponent digits                      1e-05, 1e+15
// a "-" first when the sign bit is set (-0.0 too), and zero as "0.0".
#pragma once

#include <cstddef>

// The bytes jsonNumberText may touch from first on: the longest text,
// "-" 17 digits "." "e-308", is 24 bytes, and the whole 16-byte words it
// stores stay within as long.
inline constexpr std::size_t jsonNumberRoom = 24;

// Writes the text of a finite x from first on, needing jsonNumberRoom
// bytes there; returns the end of the text.
char* jsonNumberText(char* first, double x);
