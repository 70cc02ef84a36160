// BogdanovTakens<2>: the Bogdanov-Takens locus, the states U with a speed
// sigma for which the linearised travelling-wave field B^-1 (DF(U) - sigma I)
// is nilpotent,
//     det(DF(U) - sigma I) = 0   and   tr(B^-1 (DF(U) - sigma I)) = 0,
// as curves of ClassPoint<2> (state and speed).
//
// make() here is the grid form: the zero contour of the Bogdanov-Takens
// function over the grid of the grid values (contourCurves with
// BogdanovTakensJet<2>, no exclusion), each contour point with the jet's
// speed.  The sign changes are searched in the jet's values at the grid's
// nodes, the same numbers as GVBogdanovTakensMapping<2> gives from the grid
// values; the grid values themselves are not computed.  A subclass may trace the locus otherwise (QuadBogdanovTakens).
//
// Drawing (generalGeomObj): nothing without curves; else one multi-polyline
// with, per curve, a polyline of the states (the speed as coordinate 2 in a
// wave manifold), coloured DARKORANGE when the curve attributes colour by
// type (0x1), with the line style solid (0) for 0x10, else 4, then the
// attribute 2; in a wave manifold a second polyline per curve, flat at the
// interval's first number, with the same colour and attributes.
//
// store(true) appends a copy under "BogdanovTakens" and its JSON
//     {"plCurve_": [[point...]...]}.
// The references given to the constructor (of the grid values, their grid)
// must outlive the locus and its copies.
#pragma once

#include <cstddef>
#include <list>
#include <string>

#include "concept/ClassPoint.h"
#include "framework/grid/ConsLawGridValues.h"
#include "framework/grid/Scales.h"
#include "framework/settings/CurveAttributes.h"
#include "framework/settings/Interval.h"
#include "framework/settings/ParallelMode.h"
#include "framework/settings/Projection.h"
#include "framework/settings/Sense.h"
#include "locus/PLCurvePlotter.h"
#include "results/JSONWriter.h"
#include "results/MultiSpaceResult.h"

template <std::size_t N>
class BogdanovTakens;

template <>
class BogdanovTakens<2> : public MultiSpaceResult, public PLCurvePlotter<2, ClassPoint<2>> {
 public:
  using Curves = PLCurvePlotter<2, ClassPoint<2>>::Curves;

  BogdanovTakens(ConsLaw<2> const& law, Scales<2> const& scales, ConsLawGridValues<2>& gridValues, Sense const& sense,
                 CurveAttributes const& attributes, Projection const& projection, Interval const& interval,
                 ParallelMode const& mode);
  BogdanovTakens(BogdanovTakens const&) = default;
  ~BogdanovTakens() override;

  void make() override;
  void store(bool flag) override;
  std::string const& name() const override;
  grafon::GeomObj generalGeomObj(grafon::Space const& space) const override;

  Curves const& plCurve() const override { return plCurve_; }
  Curves& plCurve() override { return plCurve_; }
  Sense const& sense() const override { return *sense_; }
  Projection const& projection() const override { return *projection_; }

  friend void writeJSON(JSONWriter& writer, BogdanovTakens const& locus);

 private:
  ConsLaw<2> const* law_;
  Scales<2> const* scales_;
  Sense const* sense_;
  CurveAttributes const* attributes_;
  Projection const* projection_;
  Grid<2> const* grid_;
  Interval const* interval_;
  ParallelMode const* mode_;
  Curves plCurve_;
};
