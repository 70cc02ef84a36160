// Wave-manifold coordinates of the Quad law's shocks.
//
// The flux is quadratic, so for a left state U- and a right state U+
//     F(U+) - F(U-) = DF(Ubar) (U+ - U-),   Ubar = (U- + U+)/2,
// exactly: a shock (F(U+) - F(U-) = s (U+ - U-)) is a jump along an
// eigenvector of the Jacobian at the midpoint, with s its eigenvalue.  A
// shock point s = (u-, v-, u+, v+, speed) is written as a wave-manifold
// point w = (x, y, z):
//     z = v+ - v-,  x = (u+ - u-)/(v+ - v-)   (the jump is z (x, 1)),
//     y the coordinate of Ubar along the eigen-line of the direction (x, 1).
// With the ten flux parameters p = (a1 b1 c1 d1 e1 a2 b2 c2 d2 e2) and a
// direction x:
//     K(x) = a2 x^2 + (b2 - a1) x - b1     D(x) = K'(x) = 2 a2 x + b2 - a1
//     E(x) = b2 x^2 + (c2 - b1) x - c1     M(x) = E'(x) = 2 b2 x + c2 - b1
//     H(x) = d2 x^2 + (e2 - d1) x - e1     L(x) = H'(x) = 2 d2 x + e2 - d1
//     N(x) = E D - K M
//     P(x) = ((M H - E L)/N, (K L - D H)/N)
//     lambda(x; u, v) = (a2 x + b2) u + (b2 x + c2) v + (d2 x + e2).
// (x, 1) is an eigenvector of DF(U) exactly on the eigen-line
// K u + E v + H = 0, with eigenvalue lambda; P is where the line touches its
// envelope (K u + E v + H = 0 and D u + M v + L = 0), and the line is
// P + y (-E, K).
//
// shockSpaceToWaveMan(s, w, p) (s 5 doubles read, w 3 written, p 10 read):
// writes w[2] = z.  The eigen-directions at Ubar solve t x^2 + r x - q = 0,
//     t = a2 ubar + b2 vbar + d2,
//     r = (b2 - a1) ubar + (c2 - b1) vbar + (e2 - d1),
//     q = b1 ubar + c1 vbar + e1,        disc = r^2 + 4 t q;
// it stops when disc < -0.005 r^2.  Candidates x_A = (-r - root)/(2t) and
// x_B = (root - r)/(2t), root = sqrt(max(disc, 0)), computed in the
// cancellation-free form (-(r + sgn(r) root)/2)/t and -q/(-(r + sgn(r) root)/2)
// for disc > 0.  A jump with |du| + |dv| <= 1e-4 takes the candidate whose
// lambda at Ubar is closer to the speed and accepts it when
// |lambda - speed| <= 0.005 (|lambda| + |speed|); any other jump takes the
// candidate with the smaller |du - dv x| and accepts it when
// |du - dv x| <= 0.005 (|du| + |dv x|); ties go to x_A.  The chosen x is
// written to w[0] and, when accepted,
//     y = ((vbar - v_P) K - (ubar - u_P) E) / (K^2 + E^2)
// to w[1].  A NaN error counts as a failed test and a NaN error never wins
// a choice; a coordinate that is not finite is not written (the step stops
// there).  Whatever is not written keeps its value; nothing is reported.
//
// waveManToShockSpace(w, s, p) (w 3 read, s 5 written, p 10 read): the exact
// inverse for true shocks,
//     Ubar = P + y (-E, K),  U-+ = Ubar -+ (z/2) (x, 1),  speed = lambda(x; Ubar),
// and for any (x, y, z) its output is a shock of the flux.
//
// The pointer functions cannot check the sizes of their arrays (5, 3, 10).
// Both keep no state and may run on any thread.
#pragma once

#include <span>

#include "concept/ClassShockPoint.h"
#include "framework/law/ConsLaw.h"

extern "C" void shockSpaceToWaveMan(double const* s, double* w, double const* p);
extern "C" void waveManToShockSpace(double const* w, double* s, double const* p);

// The TORS wave-manifold map: for a shock point and the law, writes
// (phi, t, Y) = (atan2(1, x), y, z) into out[0..2], (x, y, z) being what
// shockSpaceToWaveMan writes into out (phi in (0, pi) is the angle of the
// jump direction (x, 1)).  The point's four coordinates and its speed are
// first copied into the buffer shockPointMap_ztY::shockPoint, which always
// holds the last point mapped; the map is therefore not reentrant (drawing
// code on one thread only).  Throws std::invalid_argument when out has
// fewer than 3 entries or the law fewer than 10 flux parameters.
struct shockPointMap_ztY {
  static double shockPoint[5];
};

void shockPointMap_ztY(ClassShockPoint<2> const& point, std::span<double> out, ConsLaw<2> const& law);
