// ContourResult<ConsPoint<4>, K, L>: curves of state pairs (first state in
// coordinates 0, 1, second in 2, 3) found by contouring a grid, as a
// drawable result.  The grid-based secondary-bifurcation (K, L = 6, 14) and
// double-sonic (5, 5) loci each hold one; the contouring that fills it is
// theirs, this class keeps and draws the curves.
//
// Geometry in the state space: one MultiPolyline with two polylines per
// curve, through the first states and then through the second states,
// whatever the sense and projection, in default colours.  Every other space
// gets the empty scene of MultiSpaceResult.
//
// The law, grids, sense, projection, parallel mode and number are
// referenced and must outlive the result and its copies; a copy's
// correspondence reads the copy's own curves.
#pragma once

#include <cstddef>
#include <list>
#include <string>

#include "concept/ConsPoint.h"
#include "framework/settings/ParallelMode.h"
#include "framework/settings/Projection.h"
#include "framework/settings/Sense.h"
#include "locus/CorrespInterface.h"
#include "locus/Correspondence.h"
#include "locus/PLCurvePlotter.h"
#include "numerics/basics/Grid.h"
#include "results/MultiSpaceResult.h"
#include "scene/CurvePolyline.h"
#include "scene/Handles.h"

template <class P, int K, int L>
class ContourResult : public MultiSpaceResult,
                      public PLCurvePlotter<2, P>,
                      public CorrespInterface<Correspondence<2, P>> {
 public:
  using Curves = typename PLCurvePlotter<2, P>::Curves;

  ContourResult(ConsLaw<2> const& law, Grid<2> const& grid, Grid<2> const& grid2, Sense const& sense,
                Projection const& projection, ParallelMode const& mode, double const& number)
      : PLCurvePlotter<2, P>(&law),
        grid_(&grid),
        grid2_(&grid2),
        sense_(&sense),
        projection_(&projection),
        mode_(&mode),
        number_(&number),
        correspondence_(curves_) {}
  ContourResult(ContourResult const& other)
      : MultiSpaceResult(other),
        PLCurvePlotter<2, P>(other),
        CorrespInterface<Correspondence<2, P>>(other),
        grid_(other.grid_),
        grid2_(other.grid2_),
        sense_(other.sense_),
        projection_(other.projection_),
        mode_(other.mode_),
        number_(other.number_),
        curves_(other.curves_),
        correspondence_(curves_) {}
  ContourResult& operator=(ContourResult const&) = delete;
  ~ContourResult() override = default;

  std::string const& name() const override {
    static std::string const text = "Contour Result";
    return text;
  }

  grafon::GeomObj stateSpaceGeomObj(grafon::Space const& space) const override {
    grafon::MultiPolyline lines(space);
    for (auto const& curve : curves_)
      for (std::size_t first : {std::size_t{0}, std::size_t{2}}) {
        lines.add(grafon::curvePolyline(space, curve, [&](std::span<double> vertex, P const& p) {
          vertex[0] = p.coords_.data_[first];
          vertex[1] = p.coords_.data_[first + 1];
        }));
      }
    return lines;
  }

  Curves const& plCurve() const override { return curves_; }
  Curves& plCurve() override { return curves_; }
  Sense const& sense() const override { return *sense_; }
  Projection const& projection() const override { return *projection_; }
  Correspondence<2, P> const& correspondence() const override { return correspondence_; }

 private:
  Grid<2> const* grid_;
  Grid<2> const* grid2_;
  Sense const* sense_;
  Projection const* projection_;
  ParallelMode const* mode_;
  double const* number_;
  Curves curves_;
  Correspondence<2, P> correspondence_;
};
