// QuadCoincidence: the coincidence locus of the Quad law in closed form.
//
// Degenerate law: when a tenth of the length of the first scale vector is
// greater than |Delta| (HoopyDoopy), the locus is the one isolated point
// (0, 0) with speed d1 (the constant speed form at chi = 1, psi = 0) and
// has no curve.
//
// Otherwise the coincidence angles, bracketed by 0 and pi and thinned
// (HoopyDoopy::sortAngles), cut [0, pi] into gaps.  With h = 0.1 pi / N
// (N the sample count of the scales), each gap (phi_k, phi_k+1) gives one
// curve of the samples phi = phi_k + i h, i = 1 .. n - 1, n the integer part
// of (phi_k+1 - phi_k) / h: the envelope point (x, y) = rationalPoint of the
// eigen-lines, where r = (cos phi, sin phi) is the double eigenvector, and
// sigma = speed(chi, psi, x, y) = tr DF / 2.  A sample whose point or speed
// is not finite is left out.
//
// With the debug name "HoopyDoopy" standard error gets, per gap,
//     loop: curr->phi, next->phi = <phi_k> <phi_k+1>
// and per sample
//     phi, c, s, u_e, v_e = <phi> <c> <s> <x> <y>
//
// A stored copy is a Coincidence<2>: its make() is the grid form.
#pragma once

#include <list>

#include "loci/Coincidence.h"
#include "loci/HoopyDoopy.h"
#include "law/QuadConsLaw.h"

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
  HoopyDoopy const* hoopyDoopy_;
  Scales<2> const* quadScales_;
  std::list<HoopyDoopy::Angle> angles_;
};
