// The double-sonic lines of the Quad law in closed form.
//
// At a double-sonic angle phi (det M_r = 0, M_r the derivative of DF along
// r = (c, s)) the jacobian changes along r by a singular matrix, so on the
// line through P = rationalPoint - kappa (B, -A) (kappa = sonicKappa) with
// direction r, the pairs (X, X') mirrored about P, X' = 2P - X, are shocks
// with sigma = r^T DF(P) r that is a characteristic speed at both states:
// det(DF(X) - sigma I) = det(DF(X') - sigma I) = 0.
//
// The midpoint P of an angle solves l(P) = 0 (P on the eigen-line of r) and
// m(P) = 0 (both states sonic; DirectionForms).  Where that system is
// regular, P is the closed-form point (or the system's solution when the
// closed form is not finite or misses the system).  Where it is singular and
// its solutions are a line along r, every pair of states on that line is
// double sonic (D2F(r, r) = 0 there, as on the Duke boundary 4a = 3b^2): the
// line is the locus and P the middle of its chord in the box.  A singular
// system whose solutions fill the plane or a line across r makes the pairs
// fill a region of the state plane: no line, and the warning
//     WARNING: QuadUnclassifiedDoubleSonic::init(): the double-sonic pairs
//     along the angle <phi> fill a region of the state plane, not a line; no
//     line is drawn for it
// (one line of text).  A singular system without solution gives no line.
// A double root of the angle form (discriminant zero to rounding) is one
// angle, whether the collector split it in two or lost it.
//
// QuadUnclassifiedDoubleSonic::make: one line per double-sonic angle in the
// collector's order, chosen by the line label (D0, D1 or All), the line
// s u - c v = d (d = s Px - c Py) clipped to the box
// (GeomUtilities::lineRectangleIntersection) and sampled in 2N pairs, the
// partner X' = P + delta r, delta = -((X - P) . r).  A clipping failure
// writes
//     WARNING: QuadUnclassifiedDoubleSonic::makeLine(): <type>: <message>
// and gives an empty line in its place.  Geometry in the state space as the
// secondary-bifurcation lines (drawPairLines).  store(true): a copy under
// "Unclassified Double Sonic" with {"plCurve_": the lines}.
//
// QuadDoubleSonic::make: the unclassified make, the classification, the
// change-point table and the markers.  store(true): a copy under "Double
// Sonic" with {"classif_": the classification's JSON form}.
#pragma once

#include <array>
#include <list>
#include <string>
#include <vector>

#include "concept/ConsPoint.h"
#include "enum/QuadDoubleSonicLineLabel.h"
#include "framework/grid/Scales.h"
#include "framework/loci/DoubleSonic.h"
#include "framework/loci/UnclassifiedDoubleSonic.h"
#include "law/QuadConsLaw.h"
#include "loci/HoopyDoopy.h"
#include "numerics/basics/Boundary.h"
#include "results/JSONWriter.h"

class QuadUnclassifiedDoubleSonic : public UnclassifiedDoubleSonic {
 public:
  using Line = std::list<ConsPoint<4>>;
  // c, s, Px, Py, d.
  using Record = std::array<double, 5>;

  QuadUnclassifiedDoubleSonic(QuadConsLaw const& law, Scales<2> const& scales, Grid<2> const& grid,
                              Grid<2> const& grid2, ParallelMode const& mode, bool const& flag, double const& number,
                              Boundary<2> const& boundary, Family const& left, Family const& right,
                              Sense const& sense, Projection const& projection,
                              QuadDoubleSonicLineLabel const& label);
  QuadUnclassifiedDoubleSonic(QuadUnclassifiedDoubleSonic const& other);
  QuadUnclassifiedDoubleSonic& operator=(QuadUnclassifiedDoubleSonic const&) = delete;
  ~QuadUnclassifiedDoubleSonic() override;

  void init();
  void make() override;
  // One clipped, sampled line; empty for a label without a line record.
  Line makeLine(QuadDoubleSonicLineLabel const& label) const;
  void store(bool flag) override;
  grafon::GeomObj stateSpaceGeomObj(grafon::Space const& space) const override;

  Curves const& plCurve() const override { return plCurve_; }
  Curves& plCurve() override { return plCurve_; }
  Sense const& sense() const override { return sense_; }
  Projection const& projection() const override { return projection_; }
  Correspondence<2, ConsPoint<4>> const& correspondence() const override { return correspondence_; }

  std::vector<Record> const& lineRecords() const { return lineRecords_; }

 private:
  HoopyDoopy const& hoopyDoopy_;
  Scales<2> const& scales_;
  Boundary<2> const& boundary_;
  Sense const& sense_;
  Projection const& projection_;
  QuadDoubleSonicLineLabel const& lineLabel_;
  std::vector<Record> lineRecords_;
  Curves plCurve_;
  Correspondence<2, ConsPoint<4>> correspondence_;
};

class QuadDoubleSonic : public DoubleSonic {
 public:
  QuadDoubleSonic(UnclassifiedDoubleSonic& unclassified, QuadConsLaw const& law, Scales<2> const& scales,
                  Family const& left, Family const& right, Sense const& sense, Projection const& projection,
                  CurveAttributes const& attributes);
  QuadDoubleSonic(QuadDoubleSonic const&) = default;
  ~QuadDoubleSonic() override;

  void make() override;
  void store(bool flag) override;
};

// {"plCurve_": the lines}
void writeJSON(JSONWriter& writer, QuadUnclassifiedDoubleSonic const& lines);
// {"classif_": the classification's JSON form}
void writeJSON(JSONWriter& writer, QuadDoubleSonic const& lines);
