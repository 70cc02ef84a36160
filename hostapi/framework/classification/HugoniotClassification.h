// HugoniotClassification<2>: the Hugoniot locus of a reference state U0,
// classified point by point.
//
// makeClassification takes the unclassified curves (points U with
// F(U) - F(U0) = sigma (G(U) - G(U0))) and, for every point U:
//   - shockSpeed = sigma of the shock between U0 and U (ViscSigns.h);
//   - speeds = (lambda1(U0), lambda2(U0), lambda1(U), lambda2(U)), the
//     characteristic speeds;
//   - viscSigns = the signs text of the viscous eigenvalues at U0, then at
//     U (four characters);
//   - viscSignsType = the type of the shock, whose left state is U0 and
//     right state U when the sense is Forward (or Both), the other way
//     round when it is Backward.
// A curve passes through U0 at a point equal to it, or between neighbours
// on opposite sides of it whose chord passes close by.  There the curve
// gets U0 itself, with the characteristic speed of U0 the shock speed
// tends to along the branch (the eigenvalue nearest the speed beside U0)
// and the type and signs of the branch beside U0 (a state on the branch at
// 1e-4 of the neighbour's distance from U0, at least 1e-5 of the plot scale
// and at most half that distance, found along the rays from U0:
// U - U0 = r (cos t, sin t) with r = Q(t) / C(t), the cubic of the law's
// Hugoniot coefficients, or along the chord where the neighbour is not on
// that form, on a line inside the locus).  U0 is never classified as a
// shock of its own.
// A component of plCurve_ is a run of neighbouring points of one type; where
// the type changes between neighbours U_i and U_i+1, the segment is bisected
// for the place of the change, each chord point put back on the locus along
// its ray from U0, and the point there (classified as above) ends one
// component and starts the next, the same value in both and in
// changePointList_.  Where the type changes at U0, U0 (with the type after
// it) is that change point; where it does not, the component goes on
// through U0.  Local extrema of the shock speed along a curve (sonic
// points: sigma equals a characteristic speed of U there) go into
// changePointList_ only, with type RightSonic (LeftSonic when the sense is
// Backward): the state on the locus between the extremal sample and a
// neighbour where sigma equals the characteristic speed of U of the family
// nearest sigma at the sample (bisection of the chord, points put back on
// the locus), or the sample where no neighbour brackets it.  Empty curves
// give no component.
//
// It copies the reference state into actual_refState_ and the sense setting
// into its own sense, and fills the two label points: U0 with the shock
// speeds lambda1(U0) and lambda2(U0) (real parts), where the reference
// state's labels stand in wave-manifold spaces.
//
// Text form: "Hugoniot Classification\n", then the base's text form.
//
// Defined in host/framework/classification/HugoniotClassification.cpp.
#pragma once

#include <array>
#include <cstddef>
#include <istream>
#include <list>
#include <ostream>
#include <string>

#include "framework/grid/Scales.h"
#include "framework/law/ConsLaw.h"
#include "framework/settings/Projection.h"
#include "framework/settings/Sense.h"
#include "locus/Classification.h"
#include "numerics/basics/Grid.h"
#include "numerics/solvers/EigenvaluesExpression.h"
#include "numerics/vecmat/FixedVector.h"

template <std::size_t N>
class HugoniotClassification;

template <>
class HugoniotClassification<2> : public Classification<2, 2, ClassPoint<2>> {
 public:
  HugoniotClassification(ConsLaw<2> const& law, Scales<2> const& scales, Grid<2> const& grid,
                         VecMat::DVec<2> const& refState, Sense const& sense, Projection const& projection);
  HugoniotClassification(HugoniotClassification const&) = default;
  ~HugoniotClassification() override;

  void insert(std::ostream& os) const override;
  void makeClassification(std::list<std::list<ConsPoint<2>>> const& unclassified) override;
  std::string const& search_string() const override;
  void extract(std::istream& is) override;

  // The reference state and the sense of the last classification, and the
  // projection setting.
  virtual VecMat::DVec<2> const& refState() const { return actual_refState_; }
  virtual Sense const& sense() const { return actual_sense_; }
  virtual Projection const& projection() const { return projection_; }

  // U0 with the shock speeds lambda1(U0) and lambda2(U0).
  std::array<ClassPoint<2>, 2> const& labelPoints() const { return labelPoints_; }

  ConsLaw<2> const& law() const { return law_; }
  Scales<2> const& scales() const { return scales_; }
  Grid<2> const& grid() const { return grid_; }

  VecMat::DVec<2> actual_refState_;
  Sense actual_sense_ = Sense::Unset;

 private:
  ConsLaw<2> const& law_;
  Scales<2> const& scales_;
  Grid<2> const& grid_;
  VecMat::DVec<2> const& refState_;
  Sense const& sense_;
  Projection const& projection_;
  std::array<ClassPoint<2>, 2> labelPoints_{};
  EigenvaluesExpression<2> eigenvalues_;
};
