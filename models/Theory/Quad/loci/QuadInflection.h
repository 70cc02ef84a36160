// The inflection loci of the Quad law in closed form.
//
// QuadUnclassifiedInflection::make: the zeros of the sonic and the
// secondary-bifurcation forms (HoopyDoopy), bracketed by 0 and pi and
// thinned (HoopyDoopy::sortAngles), cut [0, pi] into gaps, each traced by
// AngleSampling with base step h = 0.1 pi / N (N the sample count of the
// scales) over the box of the grid values, its ends kept where finite (a
// curve passes through a secondary-bifurcation angle at a coincidence point,
// and through phi = 0 = pi): with (x, y)
// the envelope point of the eigen-lines (rationalPoint), (A, B, D) the
// eigen-line of r = (cos phi, sin phi) and kappa = sonicKappa, the point
// (x - kappa B, y + kappa A, phi / pi) is the state on that eigen-line where
// the eigenvalue of r is stationary along r (l . D2F(r, r) = 0).  The curves
// are cut where the point goes to infinity: the zeros of the coincidence
// form and of the sonic coefficient.  Each gap gives at least one curve.
//
// When the plane of the Jacobian's parts passes through the apex
// (CoincidenceConic::nearApex: a symmetric Jacobian, a homogeneous flux)
// every eigen-line passes through the apex state and the closed form is
// 0/0; the locus is then the eigen-lines through the apex on which the
// inflection condition holds, each clipped to the box as one curve
// (makeThroughApex), with the apex itself left out.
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

#include "concept/SpareNodes.h"
#include "framework/loci/Inflection.h"
#include "framework/loci/UnclassifiedInflection.h"
#include "law/QuadConsLaw.h"
#include "loci/AngleSampling.h"
#include "loci/HoopyDoopy.h"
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

 private:
  // The curves of the angle sampler, in spare's nodes while it has some.
  void makeClosedForm(SpareNodes<ConsPoint<3>>& spare);
  void makeThroughApex();
  // The line through a point along the unit vector e, clipped to the box
  // and sampled at half the box's step, the point itself left out.
  void addClippedLine(VecMat::DVec<2> const& through, std::array<double, 2> const& e, double phi,
                      anglesampling::Box const& box, std::list<ConsPoint<3>>& curve) const;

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
