// The transitional boundary lines of the Quad law in closed form.
//
// For a viscous angle theta (a zero of the viscous cubic form r_perp .
// B^-1 D2F(r, r), r = (c, s) = (cos theta, sin theta)) the state pairs
//     U+-(w, t) = (x0 - t B +- (w/2) c, y0 + t A +- (w/2) s),
// with (A, B) the eigen-line of the doubled angle (C, S) = (c^2 - s^2, 2cs)
// and (x0, y0) its rational point, have U+ - U- = w r and their midpoint on
// the eigen-line of r, so each is a shock (Rankine-Hugoniot holds with
// sigma = r^T DF(midpoint) r).  On the line t1 w + t2 t + t3 = 0
// (HoopyDoopy::transBdryCoefficients) the state U+ is sonic,
// det(DF(U+) - sigma I) = 0: there the saddle connection along r changes
// between saddle and node at U+.
//
// Where D2F(r, r) = 0 (a flat direction: on the Duke boundary 4a = 3b^2
// it is a viscous angle for every B) the derivative of DF along r kills r,
// so every pair on the eigen-line of r (which runs along r) is sonic at U+
// with the one speed sigma of the line, and the edge systems are singular.
// There the boundary is where the other eigenvalue of B^-1 (DF(U+) - sigma I),
// its trace, vanishes: one state U+ of the eigen-line, paired with every U-
// of the eigen-line's chord in the box (make_flat_transBdry).  For B = I
// these are the secondary-bifurcation pairs of the direction.
//
// make(): the viscous angles in the order the collector gives them; the
// first, second and third get a line when the region is T0, T1, T2
// respectively, or All.  The line of an angle runs, in 2N samples (N the
// count of the scales), between the pairs of smallest and largest w (the
// earliest wins ties) among those where the constraint meets a box edge with
// U+, or else U-, inside the box; an edge solution puts a coordinate on the
// edge only to rounding, so inside means within 1e-9 of the box's extent
// (insideToRounding).  The eight edge systems are solved with
// VecMat::solve and a singular one (whose warning solve writes) is skipped.
// An angle with no such pair gives no line.
//
// Where the sonic condition at U+ leaves only w = 0 for every midpoint of
// the eigen-line (on the umbilic line u = v of F = (u^2/2, v^2/2), on the
// coincidence line v = c of the Duke and Unbounded laws with b = 0 along
// (1, 0)) the line is the eigen-line's chord in the box with U- = U+: the
// limit of the lines of the nearby laws, whose jumps shrink to zero there
// (make_zero_jump_transBdry).  Then the lines are classified
// (SecBifClassification), the change-point table made and the markers set
// at the change points.
//
// Geometry: drawClassifiedLines.  store(true) appends a copy under
// "Transitional Boundary Lines" with the JSON {"classif_": the
// classification's JSON form}; a copy's correspondence reads the copy's own
// classified curves.
#pragma once

#include <array>
#include <list>
#include <string>
#include <vector>

#include "concept/ClassShockPoint.h"
#include "concept/ConsPoint.h"
#include "enum/QuadTransitionalRegion.h"
#include "framework/classification/SecBifClassification.h"
#include "framework/grid/Scales.h"
#include "framework/settings/CurveAttributes.h"
#include "framework/settings/Projection.h"
#include "framework/settings/Sense.h"
#include "law/QuadConsLaw.h"
#include "lines/DirectionForms.h"
#include "loci/HoopyDoopy.h"
#include "locus/ClassificationPlotter.h"
#include "locus/CorrespInterface.h"
#include "locus/Correspondence.h"
#include "locus/ShockPointMarkerSet.h"
#include "numerics/basics/Boundary.h"
#include "numerics/vecmat/FixedVector.h"
#include "results/JSONWriter.h"
#include "results/MultiSpaceResult.h"

class QuadTransBdryLinesBase : public MultiSpaceResult,
                               public ClassificationPlotter<2, SecBifClassification>,
                               public CorrespInterface<Correspondence<2, ClassShockPoint<2>>> {
 public:
  explicit QuadTransBdryLinesBase(ConsLaw<2> const& law) : ClassificationPlotter<2, SecBifClassification>(&law) {}
  QuadTransBdryLinesBase(QuadTransBdryLinesBase const&) = default;
  ~QuadTransBdryLinesBase() override = default;
};

class QuadTransBdryLines : public QuadTransBdryLinesBase {
 public:
  using Line = std::list<ConsPoint<4>>;
  using WT = VecMat::DVec<2>;

  QuadTransBdryLines(QuadConsLaw const& law, Scales<2> const& scales, Boundary<2> const& boundary, Sense const& sense,
                     Projection const& projection, CurveAttributes const& attributes, QuadTransitionalRegion& region);
  QuadTransBdryLines(QuadTransBdryLines const& other);
  QuadTransBdryLines& operator=(QuadTransBdryLines const&) = delete;
  ~QuadTransBdryLines() override;

  void make() override;
  void store(bool flag) override;
  std::string const& name() const override;
  grafon::GeomObj generalGeomObj(grafon::Space const& space) const override;

  // One line for one angle; sets the angle values and intersections().
  Line make_one_transBdry(HoopyDoopy::Angle const& angle);
  // Refills intersections() from the eight edge systems of the angle in hand.
  void find_boundary_intersections(double t1, double t2, double t3);
  // r an eigenvector of DF at every state: every pair along r is a shock,
  // and the transitional pairs fill a region of the state plane; writes
  //     WARNING: QuadTransBdryLines::make_one_transBdry(): the transitional
  //     pairs along the angle <phi> fill a region of the state plane, not a
  //     line; no line is drawn for it
  // (one line of text) when so.
  static bool everyStateIsOnTheEigenLine(DirectionForms const& forms);
  // A direction r with D2F(r, r) = 0: there every pair on the eigen-line
  // of r is sonic at U+, and the edge systems are singular.
  static bool hasFlatDirection(DirectionForms const& forms);
  // The line of a flat direction: U+ the zero of tr(B^-1 (DF - sigma I)) on
  // the eigen-line, U- over the eigen-line's chord in the box; sets the
  // angle values' point to U+ and intersections() to the chord's ends.
  Line make_flat_transBdry(DirectionForms const& forms);
  // The line of an angle whose closed-form values are not finite, from the
  // flux directly: the midpoint Q + t (-B, A) on the eigen-line
  // A u + B v + D = 0 from its foot Q, and U+ sonic, 2 m + w det M = 0
  // (DirectionForms); sets the angle values to (c, s, A, B, Q).
  Line make_direct_transBdry(DirectionForms const& forms);
  // The line of a direct family whose constraint is w = 0 alone (m = 0 all
  // along the eigen-line, whose states then have a double eigenvalue of DF
  // with eigenvector r, and DF(U+) - sigma I = DF(P) - sigma I + (w/2) M is
  // singular only at w = 0): the pairs (P, P) over the eigen-line's chord in
  // the box, from its first end to its second; sets intersections() to the
  // chord's ends.
  Line make_zero_jump_transBdry(DirectionForms const& forms);
  // (from, to): the kept pairs of smallest and largest w, the earliest on
  // ties; intersections() must not be empty.
  std::array<WT, 2> lineEnds() const;
  // 2N pairs from (w, t) = from to (w, t) = to.
  Line make_transBdry_line(WT const& from, WT const& to) const;
  // U+ for sign +1, U- for sign -1.
  VecMat::DVec<2> transBdryState(double sign, double w, double t) const;
  // U in the box widened by edgeTolerance of its extent on each side.
  bool insideToRounding(VecMat::DVec<2> const& U) const;

  // Fraction of the box's extent by which an edge solution may lie outside.
  static constexpr double edgeTolerance = 1e-9;
  // |D2F(r, r)| at most this fraction of the Hessian's size is zero.
  static constexpr double flatTolerance = 1e-9;

  Curves const& plCurve() const override { return classif_.plCurve_; }
  Curves& plCurve() override { return classif_.plCurve_; }
  Projection const& projection() const override { return projection_; }
  Sense const& sense() const override { return sense_; }
  SecBifClassification const& classification() const override { return classif_; }
  SecBifClassification& classification() override { return classif_; }
  CurveAttributes const& curveAttributes() const override { return curveAttributes_; }
  Correspondence<2, ClassShockPoint<2>> const& correspondence() const override { return correspondence_; }

  std::list<Line> const& lines() const { return lines_; }
  std::list<HoopyDoopy::Angle> const& viscAngles() const { return viscAngles_; }
  std::vector<WT> const& intersections() const { return intersections_; }
  ShockPointMarkerSet<2> const& markers() const { return markers_; }

  // The angle in hand: (c, s, A, B, x0, y0).  Tests set it to probe the edge
  // systems directly.
  std::array<double, 6>& angleValues() { return angleValues_; }

 private:
  HoopyDoopy const& hoopyDoopy_;
  Scales<2> const& scales_;
  Boundary<2> const& boundary_;
  Sense const& sense_;
  Projection const& projection_;
  CurveAttributes const& curveAttributes_;
  QuadTransitionalRegion& region_;
  std::list<Line> lines_;
  SecBifClassification classif_;
  ShockPointMarkerSet<2> markers_;
  Correspondence<2, ClassShockPoint<2>> correspondence_;
  std::list<HoopyDoopy::Angle> viscAngles_;
  std::vector<WT> intersections_;
  std::array<double, 6> angleValues_{};
  unsigned nViscAngles_ = 0;
};

// {"classif_": the classification's JSON form}
void writeJSON(JSONWriter& writer, QuadTransBdryLines const& lines);
