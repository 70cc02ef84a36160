// Real roots of cubic and quadratic polynomials in closed form.
//
// cubicEquationSolver: the real roots of a t^3 + b t^2 + c t + d.  The
// coefficients are first scaled by s = max(|a|, |b|, |c|, |d|) so that the
// largest has magnitude 1; eps = 1e-30 then separates "zero" from "nonzero"
// in the scaled values.  For a true cubic (|a| > eps), with the
// discriminant
//     Delta  = 18abcd - 4b^3 d + b^2 c^2 - 4ac^3 - 27a^2 d^2
// and Delta0 = b^2 - 3ac:
//   - |Delta| < eps, |Delta0| < eps: a triple root -b/(3a);
//   - |Delta| < eps otherwise: the double root (9ad - bc)/(2 Delta0), then
//     the simple root (4abc - 9a^2 d - b^3)/(a Delta0);
//   - Delta > 0: three distinct real roots by Viete's trigonometric form of
//     the depressed cubic x^3 + p x + q (t = x - b/(3a)),
//         t_k = u cos((theta - 2 pi k)/3) - b/(3a),  k = 0, 1, 2,
//     u = 2 sqrt(-p/3), theta = acos(3q/(p u)).  Only the one of largest
//     magnitude, t_big = t_0 or t_2, is kept: the other two share its
//     absolute rounding (of roots of far-apart size the small ones are
//     lost to it), so they are the roots of the quadratic t^2 - S t + P
//     with S = -b/a - t_big and P = -d/(a t_big) (c/a for t_big = 0),
//     t_big polished first (see below).  The three roots come in
//     descending order.  Rounding can bring an inexact triple root here
//     with p = 0 (or p u underflowing to 0): that case gives the triple
//     root -b/(3a) once, and the arccos argument is clamped to [-1, 1], so
//     no root is ever NaN;
//   - Delta < 0: one real root by Cardano's formula,
//         Delta1 = 2b^3 - 9abc + 27a^2 d,
//         T = cbrt((Delta1 + sgn(Delta1) sqrt(Delta1^2 - 4 Delta0^3))/2),
//         t = -(b + T + Delta0/T)/(3a).
//     The radical equals |a| sqrt(-27 Delta) but is taken from Delta1 and
//     Delta0: near a triple root the rounded Delta is all noise while
//     Delta1^2 - 4 Delta0^3 keeps the size of the true value.  Either sign
//     of the radical gives the same root, and the one matching Delta1 adds
//     magnitudes where the other would cancel.  A radicand that rounding
//     leaves at or below 0 with Delta1 = 0 (T = 0) gives -b/(3a).
// A degenerate leading coefficient falls back to the quadratic
// b t^2 + c t + d (roots (sqrt(disc) - c)/(2b) then (-c - sqrt(disc))/(2b),
// one root -c/(2b) when |disc| < eps), then to the linear c t + d.  When all
// coefficients are at most 1e-30 in magnitude two warning lines go to the
// standard error stream; all zero gives no root.  Coefficients that are not
// finite give no root.  Returns the count; the roots are in roots[0..count).
//
// Every root returned, of every branch, is then polished by Newton steps
// t - p(t)/p'(t) on the coefficients as given (not the scaled ones) while
// they lower |p(t)| and it is above the noise of its evaluation,
// 2u sum_k |c_k| |t|^k (u = 2^-53); a step that does not lower it is
// halved, up to 30 times, before the polishing of that root stops (a full
// step from the centre of a root cluster overshoots), and no root takes
// more than 100 steps.  A simple root so ends as accurate as the
// conditioning allows: its error is about that noise over |p'(t)|.  In a
// cluster of k roots narrower than that reach the error grows to about
// the k-th root of the relative rounding times the cluster's scale.  The
// polishing changes neither the branch taken nor the count.
//
// quadraticEquationSolver: the real roots of a x^2 + b x + c with the
// cancellation-free form q = -(b + sgn(b) sqrt(b^2 - 4ac))/2 (sgn(0) = -1),
// roots q/a and c/q in ascending order; one root -b/(2a) for a zero
// discriminant, none for a negative one.  No scaling and no tolerance: a = 0
// keeps its IEEE meaning (an infinite root), which callers rely on.
//
// solveQuadratic: both roots of a2 x^2 + a1 x + a0, real (re1 <= re2, both
// imaginary parts 0, result true) or a complex pair
// -a1/(2 a2) -+ i sqrt(-disc)/(2|a2|) (negative imaginary part first,
// result false).
#pragma once

#include <span>

int cubicEquationSolver(std::span<double> roots, double a, double b, double c, double d);

int quadraticEquationSolver(double const& a, double const& b, double const& c, std::span<double> roots);

bool solveQuadratic(double a2, double a1, double a0, double& re1, double& im1, double& re2, double& im2);
