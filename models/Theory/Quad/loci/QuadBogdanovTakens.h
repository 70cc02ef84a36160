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
// Only states in the box are stored (a curve ends at the box's boundary).
// When the plane of the Jacobian's parts passes through the apex
// (CoincidenceConic::nearApex) the closed form is 0/0: the locus is then
// the conic b^2 det DF - b t tr DF + t^2 = 0 (t = tr(B^-1 DF), b = tr B^-1,
// the speed t / b), and when that conic is degenerate its lines
// (Conic::lines) are clipped to the box and sampled at half its step;
// otherwise the grid form of BogdanovTakens<2> is made.  A law whose
// closed-form coefficients overflow is not sampled: standard error gets
//     WARNING: QuadBogdanovTakens::make(): the flux coefficients are too
//     large to sample the Bogdanov-Takens locus; it is left empty
// (on one line) and the locus is one empty curve.
//
// A stored copy is a BogdanovTakens<2>: its make() is the grid form.
#pragma once

#include "concept/SpareNodes.h"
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
  // The lines of a degenerate Bogdanov-Takens conic; false when the conic
  // is not degenerate (or tr B^-1 = 0).
  bool makeLines(SpareNodes<ClassPoint<2>>& spare);

  QuadConsLaw const* quadLaw_;
  HoopyDoopy const* hoopyDoopy_;
  Scales<2> const* quadScales_;
  Grid<2> const* box_;
};
