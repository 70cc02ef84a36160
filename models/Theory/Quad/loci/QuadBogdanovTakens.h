// QuadBogdanovTakens: the Bogdanov-Takens locus of the Quad law in closed
// form, one curve over the half-turn of directions.
//
// With h = pi / (2N) (N the sample count of the scales), for i = 0 .. 2N:
// phi = i h - pi/2, chi = cos 2phi, psi = sin 2phi; (x, y) the envelope
// point of the eigen-lines (HoopyDoopy::rationalPoint), kappa = btKappa and
// the point (u, v) = (x - kappa B, y + kappa A), the move along the
// eigen-line A u + B v + D = 0 on which r = (cos phi, sin phi) stays an
// eigenvector of DF; its speed is speed(x, y) + kappa (delta0 + delta1 chi +
// delta2 psi), the eigenvalue of r there.  So DF(U) - sigma I is singular
// with kernel r, and kappa makes tr(B^-1 (DF(U) - sigma I)) vanish.
//
// A sample at a coincidence angle (H + I chi + J psi = 0 to rounding, where
// the envelope point is at infinity and the closed form cancels huge terms)
// or whose point or speed is not finite is left out; N = 0 gives an empty
// curve.  For the identity viscosity kappa = 0 and the locus is the
// coincidence envelope itself.
//
// A stored copy is a BogdanovTakens<2>: its make() is the grid form.
#pragma once

#include "loci/BogdanovTakens.h"
#include "loci/HoopyDoopy.h"
#include "law/QuadConsLaw.h"

class QuadBogdanovTakens : public BogdanovTakens<2> {
 public:
  QuadBogdanovTakens(QuadConsLaw const& law, Scales<2> const& scales, ConsLawGridValues<2>& gridValues,
                     Sense const& sense, CurveAttributes const& attributes, Projection const& projection,
                     Interval const& interval, ParallelMode const& mode);
  QuadBogdanovTakens(QuadBogdanovTakens const&) = default;
  ~QuadBogdanovTakens() override;

  void make() override;

  // The relative size of the coincidence form below which a sample's angle
  // counts as a coincidence angle.
  static constexpr double singularRatio = 1e-10;

 private:
  HoopyDoopy const* hoopyDoopy_;
  Scales<2> const* quadScales_;
};
