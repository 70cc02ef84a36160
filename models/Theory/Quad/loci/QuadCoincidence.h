// QuadCoincidence: the coincidence locus of the Quad law in closed form.
//
// The coincidence set is the conic disc DF = 0 (CoincidenceConic).  make():
//  1. an isolated point at the origin when a tenth of the length of the
//     first scale vector (the resolution) is greater than |Delta|
//     (HoopyDoopy) and the set is an ellipse lying within the resolution and
//     within a cell of the grid values of the origin: a locus too small to
//     draw;
//  2. an isolated point at the ellipse's centre when the set is a point:
//     the plane of (alpha, beta, gamma) passes through the apex
//     (CoincidenceConic::nearApex) and the conic is definite (a symmetric
//     Jacobian's umbilic point);
//  3. when the plane passes through the apex otherwise, the conic's lines
//     (CoincidenceConic::lines: a pair of lines, parallel ones or a double
//     one; the closed form is 0/0 there), each clipped to the box of the
//     grid values and sampled at half the box's step;
//  4. else the closed form: the coincidence angles, bracketed by 0 and pi
//     and thinned (HoopyDoopy::sortAngles), cut [0, pi] into gaps, each
//     traced by AngleSampling with base step h = 0.1 pi / N (N the sample
//     count of the scales), the box of the grid values and its ends kept
//     where finite (so a closed curve is closed at phi = 0 = pi).  A sample
//     is the envelope point (x, y) = rationalPoint of the eigen-lines, where
//     r = (cos phi, sin phi) is the double eigenvector, with
//     sigma = speed(chi, psi, x, y) = tr DF / 2; the curves are cut at the
//     coincidence angles, where the point is at infinity.
// Only states in the box are stored (a curve ends at the box's boundary).
// An isolated point's speed is tr DF / 2 there.  A law whose closed-form
// coefficients overflow is not sampled: standard error gets
//     WARNING: QuadCoincidence::make(): the flux coefficients are too large
//     to sample the coincidence locus; it is left empty
// (on one line) and the locus is empty.
//
// With the debug name "HoopyDoopy" standard error gets, per gap,
//     loop: curr->phi, next->phi = <phi_k> <phi_k+1>
// and per sample
//     phi, c, s, u_e, v_e = <phi> <c> <s> <x> <y>
//
// A stored copy is a Coincidence<2>: its make() is the grid form.
#pragma once

#include <list>

#include "concept/SpareNodes.h"
#include "law/QuadConsLaw.h"
#include "loci/Coincidence.h"
#include "loci/CoincidenceConic.h"
#include "loci/HoopyDoopy.h"

class QuadCoincidence : public Coincidence<2> {
 public:
  QuadCoincidence(QuadConsLaw const& law, Scales<2> const& scales, ConsLawGridValues<2>& gridValues,
                  CurveAttributes const& attributes, Projection const& projection, Interval const& interval,
                  ParallelMode const& mode);
  QuadCoincidence(QuadCoincidence const&) = default;
  ~QuadCoincidence() override;

  void make() override;

  std::list<HoopyDoopy::Angle> const& angles() const { return angles_; }

 private:
  // The first scale vector is longer than 10 |Delta| and the coincidence
  // set is an ellipse within a tenth of that length, and within a grid
  // cell, of the origin.
  bool isResolvedAsOrigin(CoincidenceConic const& conic) const;
  // The curves of the angle sampler, in spare's nodes while it has some.
  void makeClosedForm(SpareNodes<ClassPoint<2>>& spare);
  // The lines of a degenerate conic in the box, sampled at half its step.
  void makeLines(CoincidenceConic const& conic, SpareNodes<ClassPoint<2>>& spare);

  HoopyDoopy const* hoopyDoopy_;
  Scales<2> const* quadScales_;
  Grid<2> const* box_;
  std::list<HoopyDoopy::Angle> angles_;
};
