// The inflection loci of the Quad law in closed form.
//
// QuadUnclassifiedInflection::make, over the box of the grid values:
//  1. a law whose flux is not finite or whose conditions (InflectionSystem)
//     overflow is not sampled: standard error gets
//         WARNING: QuadUnclassifiedInflection::make(): the flux coefficients
//         are too large to sample the inflection locus; it is left empty
//     (on one line), and the locus is empty;
//  2. when the two conditions are one line at every angle
//     (InflectionSystem::allParallel) the locus is empty: either every
//     angle's eigen-line is one line of states where DF is a multiple of I
//     (the decoupled Burgers law's u = v), or a family is linearly degenerate
//     on a region, which standard error is told:
//         WARNING: QuadUnclassifiedInflection::make(): every direction is an
//         inflection direction on a region of states; the locus is left empty
//  3. the closed form, unless no angle has a point (the conditions are
//     parallel lines at every angle, InflectionSystem::pointFree) or the
//     plane of the Jacobian's parts passes through the apex
//     (CoincidenceConic::nearApex: every eigen-line and every inflection
//     line passes through the apex state, where DF is a multiple of I, and
//     the closed form is 0/0): the zeros of the sonic and the
//     secondary-bifurcation forms (HoopyDoopy), bracketed by 0 and pi and
//     thinned (HoopyDoopy::sortAngles), cut [0, pi] into gaps, each traced by
//     AngleSampling with base step h = 0.1 pi / N (N the sample count of the
//     scales), its ends kept where finite (a curve passes through a
//     secondary-bifurcation angle at a coincidence point, and through
//     phi = 0 = pi): with (x, y) the envelope point of the eigen-lines
//     (rationalPoint), (A, B, D) the eigen-line of r = (cos phi, sin phi) and
//     kappa = sonicKappa, the point (x - kappa B, y + kappa A, phi / pi) is
//     the state on that eigen-line where the eigenvalue of r is stationary
//     along r (l . D2F(r, r) = 0).  A sample off the two conditions by more
//     than conditionTolerance (cancellation next to a singular angle) counts
//     as a pole.  The curves are cut where the point goes to infinity (the
//     zeros of the coincidence form and of the sonic coefficient) and at the
//     box's boundary; only states in the box are stored.  Each gap gives at
//     least one curve;
//  4. the lines: at each angle where the two conditions are one line
//     (InflectionSystem::lineAngles: D2F(r, r) = 0 on the eigen-line, as on
//     the Duke boundary 4a = 3b^2 or where a1 = a2 = 0, the lines of a law
//     through the apex, the vertical lines of a Jacobian of u alone) that
//     line is clipped to the box, sampled at half the box's step and cut
//     into curves of one family each where the eigenvalue of r meets the
//     other one; states where DF is a multiple of I are left out, and so is
//     a line of coincidence states.  A direction that is an eigenvector and
//     an inflection direction at every state (a linearly degenerate family)
//     adds nothing, and standard error gets
//         WARNING: QuadUnclassifiedInflection::make(): every state is an
//         inflection state of the family of direction <phi>; the locus is
//         left without it
//
// With the debug name "HoopyDoopy" standard error gets, per gap,
//     loop: curr->phi, next->phi = <phi_k> <phi_k+1>
// and per sample sonicKappa's own line and
//     phi, c, s, u, v = <phi> <c> <s> <u> <v>
//
// QuadInflection::make: the unclassified make, the classification of its
// curves, the change-point table, the Rankine-Hugoniot curve and the
// markers, in this order.  store(true) appends a copy under "Inflection"
// with the JSON {"classif_": the classification's JSON form}, itself
// {"classif_": {"changePointList_": ..., "plCurve_": ...}}.
#pragma once

#include <array>
#include <list>
#include <string>

#include "concept/SpareNodes.h"
#include "framework/loci/Inflection.h"
#include "framework/loci/UnclassifiedInflection.h"
#include "law/QuadConsLaw.h"
#include "loci/AngleSampling.h"
#include "loci/HoopyDoopy.h"
#include "loci/InflectionSystem.h"
#include "results/JSONWriter.h"

class QuadUnclassifiedInflection : public UnclassifiedInflection {
 public:
  QuadUnclassifiedInflection(QuadConsLaw const& law, Scales<2> const& scales, ConsLawGridValues<2>& gridValues,
                             Grid<1> const& grid, Sense const& sense, Projection const& projection,
                             ParallelMode const& mode);
  QuadUnclassifiedInflection(QuadUnclassifiedInflection const&) = default;
  ~QuadUnclassifiedInflection() override;

  void make() override;
  std::string const& name() const override;
  void dressComp(Component const& comp, grafon::Polyline& polyline) const override;

  std::list<HoopyDoopy::Angle> const& angles() const { return angles_; }

  // Relative size of the other eigenvector w = (DF - lambda I) r_perp
  // against DF below which DF is a multiple of I.
  static constexpr double umbilicTolerance = 1e-10;
  // Relative residual of the two conditions above which a sample of the
  // closed form is no point of the locus.
  static constexpr double conditionTolerance = 1e-8;
  // Angles at which the eigen-lines are compared when they are one line at
  // every angle, and the most points a line of the locus is sampled at.
  static constexpr int probeAngles = 16;
  // Relative size of the cross product of two unit eigen-lines (as vectors
  // (u, v, 1) in the box) below which they are one line.
  static constexpr double sameLineTolerance = 1e-7;
  // Distance along a line, relative to its length in the box, below which
  // the family's change is taken at a sample.
  static constexpr double samePointTolerance = 1e-12;

 private:
  // The flux is finite and its conditions can be evaluated without overflow.
  bool samplable(InflectionSystem const& system) const;
  // Every angle's eigen-line is one line (of states where DF is a multiple of I).
  bool umbilicLine(InflectionSystem const& system) const;
  // The curves of the angle sampler, in spare's nodes while it has some.
  void makeClosedForm(SpareNodes<ConsPoint<3>>& spare, InflectionSystem const& system);
  // The lines of the directions at which the two conditions are one.
  void makeLines(InflectionSystem const& system);
  void addLine(std::array<double, 3> const& f, double phi, anglesampling::Box const& box);

  HoopyDoopy const* hoopyDoopy_;
  Scales<2> const* scales_;
  QuadConsLaw const* law_;
  Grid<2> const* box_;
  std::list<HoopyDoopy::Angle> angles_;
};

class QuadInflection : public Inflection {
 public:
  QuadInflection(UnclassifiedInflection& unclassified, ConsLaw<2> const& law, Scales<2> const& scales,
                 Family const& family, Sense const& sense, CurveAttributes const& attributes,
                 Projection const& projection, Interval const& interval);
  QuadInflection(QuadInflection const&) = default;
  ~QuadInflection() override;

  void make() override;
  void store(bool flag) override;
  std::string const& name() const override;
};

// The classification's JSON form.
void writeJSON(JSONWriter& writer, QuadInflection const& locus);
