// StarShapedHugoniotImpl: the Hugoniot locus of a reference state U0 traced
// along the rays from U0 (G the identity).
//
// With d = U - U0 = r (cos t, sin t), the Rankine-Hugoniot condition
// F(U) - F(U0) = s (U - U0) of a quadratic flux, s eliminated, is
//     f = h4 dv^3 + h5 du dv^2 + h6 du^2 dv + h7 du^3
//         - (h1 dv^2 + h2 du dv + h3 du^2) = r^2 (r C(t) - Q(t)),
//     C(t) = h4 s^3 + h5 c s^2 + h6 c^2 s + h7 c^3,
//     Q(t) = h1 s^2 + h2 c s + h3 c^2,
// with the law's hugoniotCoefficients(U0).  Apart from U0 the locus is
// r(t) = Q(t) / C(t), t in [0, pi) (r(t + pi) = -r(t) gives each point once):
// every ray meets it at most once.  Roots of C are asymptotic directions.
//
// make() replaces the curves with those of the value refState holds then:
//   - coefficients that are not finite (a law without them) give no curve;
//   - C identically 0: the locus is the eigen-lines U0 + t e(t_q), Q(t_q) = 0,
//     each clipped to the box as one component; Q identically 0 too: every
//     state is on the locus, a warning and no curve;
//   - the roots of C (cubic in tan t, or cot t when |h7| > |h4|; a leading
//     coefficient of 0 is the root at infinity, t = pi / 2 or t = 0) split
//     [a1, a1 + pi) into intervals, sampled uniformly with step
//     0.1 pi / N (at least 8 angles); the interval ends lie at infinity.
//     Two roots of Q closer than 4 steps bound a loop through U0 that the
//     step can miss: 16 evenly spaced angles between them are sampled too;
//     so is each angle where C has a local extremum below 1e-2 of
//     |h4| + |h5| + |h6| + |h7| (a narrow peak of r).  A
//     root where Q vanishes too (|Q| <= 1e-12 (|h1| + |h2| + |h3|)) does not
//     split: the line U0 + t e(a) lies in the locus and is its own component,
//     and angles within 1e-9 of it are skipped;
//   - samples are refined by bisection of the angle (depth 40) while a
//     segment touching the box, or whose chord passes near it, is longer than
//     hmax = box diagonal / N: branches that enter the box just beside an
//     asymptote (near-symmetric fluxes) are found;
//   - the points where the locus meets the box edges (corners included)
//     are the real roots of f along each edge line, a cubic: between two
//     neighbouring samples whose inside flags do not account for the edge
//     crossings at angles between them (two or more, or one with both
//     flags equal), a branch enters and leaves the box (beside an
//     asymptote, across a corner, a short arc); such a gap gets a sample
//     between each two of its crossings, refined as above, so every branch
//     crossing the box is found;
//   - each run of samples inside the box is a component; its ends are found
//     by 60 bisections of the angle and clipped exactly onto the box edge.
// U0 itself is never emitted (|r| < 1e-12 diagonal); components of fewer
// than two points are dropped.  Components come in increasing angle from a1,
// the eigen- and asymptote lines after them; points are ConsPoint<2> with
// soln 0, dir 0, cube (0, 0).  Every loop is counted and the refinement has a
// budget of samples, so make() ends for any input (U0 outside the box too).
//
// The law, scales, grid, reference state and curve list are referenced and
// must outlive the object; construction reads none of them.
//
// Defined in host/framework/hugoniot/StarShapedHugoniotImpl.cpp.
#pragma once

#include <list>

#include "concept/ConsPoint.h"
#include "framework/grid/Scales.h"
#include "framework/law/ConsLaw.h"
#include "numerics/basics/Grid.h"
#include "numerics/vecmat/FixedVector.h"

class StarShapedHugoniotImpl {
 public:
  using Curves = std::list<std::list<ConsPoint<2>>>;

  StarShapedHugoniotImpl(ConsLaw<2> const& law, Scales<2> const& scales, Grid<2> const& grid,
                         VecMat::DVec<2> const& refState, Curves& out)
      : law_(law), scales_(scales), grid_(grid), refState_(refState), out_(out) {}
  StarShapedHugoniotImpl(StarShapedHugoniotImpl const&) = delete;
  StarShapedHugoniotImpl(StarShapedHugoniotImpl&&) = delete;
  StarShapedHugoniotImpl& operator=(StarShapedHugoniotImpl const&) = delete;
  StarShapedHugoniotImpl& operator=(StarShapedHugoniotImpl&&) = delete;
  ~StarShapedHugoniotImpl() = default;

  void make();

 private:
  ConsLaw<2> const& law_;
  Scales<2> const& scales_;
  Grid<2> const& grid_;
  VecMat::DVec<2> const& refState_;
  Curves& out_;
};
