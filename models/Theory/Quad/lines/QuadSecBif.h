// The secondary-bifurcation lines of the Quad law in closed form.
//
// For a direction r = (1, f)/sqrt(1 + f^2) the states where r is an
// eigenvector of DF form the eigen-line of r; it is parallel to r exactly
// when f is a real root of
//     -c1 f^3 + (c2 - 2 b1) f^2 + (2 b2 - a1) f + a2 = 0.
// Then every U1 on that line, Lu u + Lv v + L0 = 0 with
//     Lu = (-b1 f + b2 - a1) f + a2,  Lv = (-c1 f + c2 - b1) f + b2,
//     L0 = (-e1 f + e2 - d1) f + d2,
// has a partner U2 = U1 + eps r on the same line, where the shock from U1
// meets the other characteristic speed: sigma = lambda_r(midpoint) =
// lambda_o(U2), so U2 is a singular point of the Hugoniot locus of U1.  On
// the line DF(U) r = lambda_r(U) r and lambda_o = tr DF - lambda_r; along r
// lambda_r grows by mu = r . D2F(r, r) / r . r and lambda_o by
// kappa = tr D2F(r, .) - mu, so
//     eps = (lambda_r(U1) - lambda_o(U1)) / (kappa - mu/2)
// (partnerMap, partner).  When kappa - mu/2 vanishes (at most 1e-12 of the
// Hessian's size) no sample has a finite partner and the line is empty.
// When the leading coefficient -c1 vanishes (the cubic solver's threshold,
// 1e-30 of the others) the vertical direction r = (0, 1) is a root too: its
// line -b1 u - c1 v - e1 = 0 comes after the solver's roots, with root
// +infinity in roots().
//
// QuadUnclassifiedSecBif::make: one line per root in that order,
// chosen by the line label (B0, B1, B2 or All); a line is clipped to the
// box (GeomUtilities::lineRectangleIntersection) and sampled in 2N pairs
// from its first to its second end.  A clipping failure writes
//     WARNING: QuadUnclassifiedSecBif::makeLine(): <type>: <message>
// and gives an empty line, which is kept in its place.  Geometry in the
// state space: per line, the polyline of first states when the side rule
// shows the left side and that of second states when it shows the right.
// store(true): a copy under "Unclassified Secondary Bifurcation" with
// {"plCurve_": the lines}.
//
// QuadSecBif::make: the unclassified make, the classification, the
// change-point table and the markers.  store(true): a copy under
// "Secondary Bifurcation" with {"classif_": the classification's JSON form,
// "unclassifiedSecBif_.plCurve()": the unclassified lines as they are at
// the store}.
#pragma once

#include <array>
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "concept/ConsPoint.h"
#include "enum/QuadSecBifLineLabel.h"
#include "framework/grid/Scales.h"
#include "framework/loci/SecBif.h"
#include "framework/loci/UnclassifiedSecBif.h"
#include "law/QuadConsLaw.h"
#include "numerics/basics/Boundary.h"
#include "results/JSONWriter.h"

class QuadUnclassifiedSecBif : public UnclassifiedSecBif {
 public:
  using Line = std::list<ConsPoint<4>>;

  QuadUnclassifiedSecBif(QuadConsLaw const& law, Scales<2> const& scales, Grid<2> const& grid, Grid<2> const& grid2,
                         ParallelMode const& mode, bool const& flag, double const& number,
                         Boundary<2> const& boundary, Sense const& sense, Projection const& projection,
                         QuadSecBifLineLabel const& label);
  QuadUnclassifiedSecBif(QuadUnclassifiedSecBif const& other);
  QuadUnclassifiedSecBif& operator=(QuadUnclassifiedSecBif const&) = delete;
  ~QuadUnclassifiedSecBif() override;

  void init();
  void make() override;
  // One clipped, sampled line; empty for a label without a line record.
  Line makeLine(QuadSecBifLineLabel const& label) const;
  void store(bool flag) override;
  grafon::GeomObj stateSpaceGeomObj(grafon::Space const& space) const override;

  Curves const& plCurve() const override { return plCurve_; }
  Curves& plCurve() override { return plCurve_; }
  Sense const& sense() const override { return sense_; }
  Projection const& projection() const override { return projection_; }
  Correspondence<2, ConsPoint<4>> const& correspondence() const override { return correspondence_; }

  std::vector<double> const& roots() const { return roots_; }

  // The direction r (unnormalised, r . r = rr) of a root and the
  // denominator kappa - mu/2 of its partners; none when it vanishes.
  struct PartnerMap {
    double rx, ry, rr, denominator;
  };
  std::optional<PartnerMap> partnerMap(double f) const;
  // The partner of a state U on the line of the map's root.
  VecMat::DVec<2> partner(PartnerMap const& m, VecMat::DVec<2> const& U) const;
  std::vector<std::array<double, 3>> const& lineRecords() const { return lineRecords_; }

 private:
  QuadConsLaw const& law_;
  Scales<2> const& scales_;
  Boundary<2> const& boundary_;
  Sense const& sense_;
  Projection const& projection_;
  QuadSecBifLineLabel const& lineLabel_;
  std::vector<double> roots_;
  std::vector<std::array<double, 3>> lineRecords_;
  Curves plCurve_;
  Correspondence<2, ConsPoint<4>> correspondence_;
};

class QuadSecBif : public SecBif {
 public:
  QuadSecBif(UnclassifiedSecBif& unclassified, ConsLaw<2> const& law, Scales<2> const& scales, Sense const& sense,
             Projection const& projection, CurveAttributes const& attributes);
  QuadSecBif(QuadSecBif const&) = default;
  ~QuadSecBif() override;

  void make() override;
  void store(bool flag) override;
};

// {"plCurve_": the lines}
void writeJSON(JSONWriter& writer, QuadUnclassifiedSecBif const& lines);
