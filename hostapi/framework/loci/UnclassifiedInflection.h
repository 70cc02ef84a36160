// UnclassifiedInflection: the inflection locus before classification, the
// states U where a characteristic family is not genuinely nonlinear,
//     DF(U) r = lambda r   and   l . D2F(U)(r, r) = 0   (l the left eigenvector),
// as curves of ConsPoint<3>: the state in coordinates 0, 1 and a curve
// parameter in coordinate 2.  A model fills the curves in its make(); this
// base keeps them with the sense and projection it draws them with.
//
// Text form: the name line "Unclassified Inflection", then the component
// block of the curves (ComponentBlock.h) with the header
//     # coords: DVec<3>\tsoln: unsigned\tdir: int\tcube: UVec<3>
// Reading expects the name line ahead of the read position and then reads
// the block as the component block does; a failure leaves the curves as the
// block reader leaves them and the stream failed.
//
// store(true) appends a copy under the name and its JSON
//     {"plCurve_": [[{"coords_": {"data_": [u, v, t]}}, ...], ...]}.
// Geometry (every space but state-vs-speed and space-time): one polyline per
// non-empty curve through the states, dressed by dressComp.
//
// The law, grid values, one-dimensional grid, sense, projection and
// parallel mode are referenced and must outlive the locus and its copies.
//
// Defined in host/framework/loci/UnclassifiedInflection.cpp.
#pragma once

#include <istream>
#include <list>
#include <ostream>
#include <string>

#include "concept/ConsPoint.h"
#include "framework/grid/ConsLawGridValues.h"
#include "framework/settings/ParallelMode.h"
#include "framework/settings/Projection.h"
#include "framework/settings/Sense.h"
#include "locus/PLCurvePlotter.h"
#include "numerics/basics/Grid.h"
#include "results/JSONWriter.h"
#include "results/MultiSpaceResult.h"

class UnclassifiedInflection : public MultiSpaceResult, public PLCurvePlotter<2, ConsPoint<3>> {
 public:
  using Curves = PLCurvePlotter<2, ConsPoint<3>>::Curves;

  UnclassifiedInflection(ConsLaw<2> const& law, ConsLawGridValues<2>& gridValues, Grid<1> const& grid,
                         Sense const& sense, Projection const& projection, ParallelMode const& mode);
  UnclassifiedInflection(UnclassifiedInflection const&) = default;
  ~UnclassifiedInflection() override;

  void insert(std::ostream& os) const override;
  void store(bool flag) override;
  std::string const& name() const override;
  void extract(std::istream& is) override;
  grafon::GeomObj generalGeomObj(grafon::Space const& space) const override;

  Curves const& plCurve() const override { return plCurve_; }
  Curves& plCurve() override { return plCurve_; }
  Sense const& sense() const override { return *sense_; }
  Projection const& projection() const override { return *projection_; }

  static std::string const& header();

  friend void writeJSON(JSONWriter& writer, UnclassifiedInflection const& locus);

 private:
  ConsLawGridValues<2>* gridValues_;
  Grid<1> const* grid_;
  Sense const* sense_;
  Projection const* projection_;
  ParallelMode const* mode_;
  Curves plCurve_;
};
