// Coincidence<2>: the coincidence locus, the states where the two
// characteristic speeds of the law coincide,
//     disc DF(U) = (DF00 - DF11)^2 + 4 DF01 DF10 = 0,   sigma = tr DF(U) / 2,
// as curves of ClassPoint<2> (state and common speed) and isolated points.
//
// make() here is the grid form: the zero contour of the coincidence
// function over the grid of the grid values (contourCurves with
// CoincidenceJet<2>, no exclusion), each contour point with the jet's speed.
// The sign changes are searched in the jet's values at the grid's nodes,
// the same numbers as GVCoincidenceMapping<2> gives from the grid values;
// the grid values themselves are not computed.
// A subclass may trace the locus otherwise (QuadCoincidence).  Every make
// ends by rebuilding the drawable curves: for each curve, the shock points
// (u, v, u, v) with the point's speed, visc-signs type 7 and signs "0000".
//
// Drawing (generalGeomObj): an isolated point is a square-plus-cross marker
// (type 0) with its speed as value, in SADDLEBROWN; in a wave manifold a
// second one with the interval's first number as value.  The curves are
// drawn as shock-point curves (drawShockPointCurves) with sense value 2 and
// the stored projection; dress colours a polyline SADDLEBROWN when the
// curve attributes colour by type (0x1) and appends the line style, solid
// (0) with 0x10, else 4, then the attribute 2.
//
// store(true) appends a copy under "Coincidence" and its JSON
//     {"isolatedCoincidencePoints_": [point...], "plCurve_": [[point...]...]}.
// The law, scales, grid of the grid values, attributes, projection,
// interval and parallel mode are referenced and must outlive the locus and
// its copies.
#pragma once

#include <cstddef>
#include <list>
#include <string>

#include "concept/ClassPoint.h"
#include "concept/ClassShockPoint.h"
#include "framework/grid/ConsLawGridValues.h"
#include "framework/grid/Scales.h"
#include "framework/settings/CurveAttributes.h"
#include "framework/settings/Interval.h"
#include "framework/settings/ParallelMode.h"
#include "framework/settings/Projection.h"
#include "framework/settings/Sense.h"
#include "locus/PLCurvePlotter.h"
#include "plotting/RanHugPlotter.h"
#include "results/JSONWriter.h"
#include "results/MultiSpaceResult.h"

template <std::size_t N>
class Coincidence;

template <>
class Coincidence<2>
    : public MultiSpaceResult, public PLCurvePlotter<2, ClassPoint<2>>, public RanHugPlotter<2, ClassShockPoint<2>> {
 public:
  using Curves = PLCurvePlotter<2, ClassPoint<2>>::Curves;

  Coincidence(ConsLaw<2> const& law, Scales<2> const& scales, ConsLawGridValues<2>& gridValues,
              CurveAttributes const& attributes, Projection const& projection, Interval const& interval,
              ParallelMode const& mode);
  Coincidence(Coincidence const&) = default;
  ~Coincidence() override;

  void make() override;
  void store(bool flag) override;
  std::string const& name() const override;
  grafon::GeomObj generalGeomObj(grafon::Space const& space) const override;

  void dress(std::list<ClassShockPoint<2>> const& curve, CurveAttributes const& attributes,
             grafon::Polyline& polyline) const override;

  Curves const& plCurve() const override { return plCurve_; }
  Curves& plCurve() override { return plCurve_; }
  Projection const& projection() const override { return *projection_; }
  Sense const& sense() const override { return sense_; }

  std::list<ClassPoint<2>> const& isolatedCoincidencePoints() const { return isolatedCoincidencePoints_; }

  friend void writeJSON(JSONWriter& writer, Coincidence const& locus);

 protected:
  Scales<2> const& scales() const { return *scales_; }
  std::list<ClassPoint<2>>& isolatedPoints() { return isolatedCoincidencePoints_; }
  // The drawable curves from plCurve_.
  void makeDrawableCurves();

 private:
  ConsLaw<2> const* law_;
  Scales<2> const* scales_;
  CurveAttributes const* attributes_;
  Projection const* projection_;
  Grid<2> const* grid_;
  Interval const* interval_;
  ParallelMode const* mode_;
  Curves plCurve_;
  std::list<ClassPoint<2>> isolatedCoincidencePoints_;
  Sense sense_ = Sense::Both;
};
