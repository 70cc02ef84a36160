// QuadBogdanovTakens: the Bogdanov-Takens locus of the Quad law in closed
// form, traced over the half-turn of directions phi in [-pi/2, pi/2].
//
// For each phi, chi = cos 2phi, psi = sin 2phi; (x, y) the envelope point of
// the eigen-lines (HoopyDoopy::rationalPoint), kappa = btKappa and the point
// (u, v) = (x - kappa B, y + kappa A), the move along the eigen-line
// A u + B v + D = 0 on which r = (cos phi, sin phi) stays an eigenvector of
// DF; its speed is speed(x, y) + kappa (delta0 + delta1 chi + delta2 psi),
// the eigenvalue of r there.  So DF(U) - sigma I is singular with kernel r,
// and kappa makes tr(B^-1 (DF(U) - sigma I)) vanish.  For the identity
// viscosity kappa = 0 and the locus is the coincidence envelope itself.
//
// The angles are traced by AngleSampling: base step h = pi / (2N) (N the
// sample count of the scales; both ends kept, so 2N + 1 samples where
// nothing needs refining), refined near poles and in the box of the grid
// values, and cut into curves where the point goes to infinity: the zeros of
// the coincidence form H + I chi + J psi and of kappa's denominator
// m (H + I chi + J psi) - e_B (J chi - I psi).  N = 0 gives one empty curve.
// When the plane of the Jacobian's parts passes through the apex
// (CoincidenceConic::nearApex) the closed form is 0/0 and the grid form of
// BogdanovTakens<2> is made instead.
//
// A stored copy is a BogdanovTakens<2>: its make() is the grid form.
#pragma once

#include "law/QuadConsLaw.h"
#include "loci/BogdanovTakens.h"
#include "loci/HoopyDoopy.h"

class QuadBogdanovTakens : public BogdanovTakens<2> {
 public:
  QuadBogdanovTakens(QuadConsLaw const& law, Scales<2> const& scales, ConsLawGridValues<2>& gridValues,
                     Sense const& sense, CurveAttributes const& attributes, Projection const& projection,
                     Interval const& interval, ParallelMode const& mode);
  QuadBogdanovTakens(QuadBogdanovTakens const&) = default;
  ~QuadBogdanovTakens() override;

  void make() override;

 private:
  HoopyDoopy const* hoopyDoopy_;
  Scales<2> const* quadScales_;
  Grid<2> const* box_;
};
