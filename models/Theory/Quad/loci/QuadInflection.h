// The inflection loci of the Quad law in closed form.
//
// QuadUnclassifiedInflection::make: the zeros of the sonic and the
// secondary-bifurcation forms (HoopyDoopy), bracketed by 0 and pi and
// thinned (HoopyDoopy::sortAngles), cut [0, pi] into gaps.  With
// h = 0.1 pi / N (N the sample count of the scales), each gap
// (phi_k, phi_k+1) gives one curve, possibly empty, of the samples
// phi = phi_k + i h, i = 1 .. n - 1, n the integer part of
// (phi_k+1 - phi_k) / h: with (x, y) the envelope point of the eigen-lines
// (rationalPoint), (A, B, D) the eigen-line of r = (cos phi, sin phi) and
// kappa = sonicKappa, the point (x - kappa B, y + kappa A, phi / pi) is the
// state on that eigen-line where the eigenvalue of r is stationary along r
// (l . D2F(r, r) = 0).  A sample at a coincidence angle (the coincidence
// form H + I chi + J psi zero to rounding, where the closed form cancels
// huge terms) or whose point is not finite is left out.
//
// With the debug name "HoopyDoopy" standard error gets, per gap,
//     loop: curr->phi, next->phi = <phi_k> <phi_k+1>
// and per sample sonicKappa's own line and
//     phi, c, s, u, v = <phi> <c> <s> <u> <v>
//
// QuadInflection::make: the unclassified make, the classification of its
// curves, the change-point table, the Rankine-Hugoniot curve and the
// markers, in this order.  store(true) appends a copy under "Inflection"
// with the JSON {"classif_": the classification's JSON form}.
#pragma once

#include <list>
#include <string>

#include "loci/HoopyDoopy.h"
#include "law/QuadConsLaw.h"
#include "framework/loci/Inflection.h"
#include "framework/loci/UnclassifiedInflection.h"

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

  // The relative size of the coincidence form below which a sample's angle
  // counts as a coincidence angle.
  static constexpr double singularRatio = 1e-10;

 private:
  HoopyDoopy const* hoopyDoopy_;
  Scales<2> const* scales_;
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
