// signChangeRoots: the real roots in [lo, hi] at which a polynomial
//     p(x) = a_0 + a_1 x + ... + a_n x^n,   n <= maxSignChangeDegree,
// changes sign, in ascending order.
//
// Between two neighbouring extrema (sign changes of p') p is monotone, so
// each piece holds at most one root of p, and one exactly when p has
// opposite signs at its ends.  The sign changes of p' in [lo, hi] come from
// the same search one degree lower (a linear polynomial has no extremum);
// each monotone piece [x_i, x_i+1] of [lo, hi] with p(x_i) p(x_i+1) < 0 is
// then narrowed from its secant point by Newton steps kept inside the
// piece, a step that would leave the bracket or not halve the step before
// last replaced by bisection, until the bracket is two neighbouring
// doubles, p is exactly 0, or a Newton step is below the resolution of
// double at the root (4 ulp).  A linear polynomial's root is -a_0 / a_1
// directly.  A root so found is as accurate as its conditioning allows: its
// error is about the rounding of p over |p'|.
//
// Zeros of p at the ends of the pieces: an exact one at lo or hi is a root;
// at an interior end (an extremum) a value within 4 times the rounding of
// its evaluation (eps sum |a_k| |x|^k) counts as zero, and is a root when the
// nearest nonzero values on either side have opposite signs (odd
// multiplicity), and not otherwise (a double root, where p touches zero
// without changing sign; two simple roots closer than rounding can tell
// apart are one double root).
// Leading coefficients that are zero lower the degree; a polynomial without
// a nonzero coefficient has no root reported, nor has one whose
// coefficients or interval are not finite.  Returns the count; the roots
// are in roots[0..count), which must have room for n of them (the always-on
// check stops the program otherwise).
#pragma once

#include <cstddef>
#include <span>

inline constexpr std::size_t maxSignChangeDegree = 8;

std::size_t signChangeRoots(std::span<double const> coefficients, double lo, double hi, std::span<double> roots);
