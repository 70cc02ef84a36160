// UnclassifiedDoubleSonic: the double-sonic locus before classification,
// lines of state pairs (X in coordinates 0, 1 and X' in 2, 3) joined by a
// shock whose speed is a characteristic speed at both states.  A model
// computes the pairs in its make(); this base holds the grid-contoured form
// of the locus (a ContourResult, which a model computing in closed form
// leaves empty) with the settings it was built with.
//
// Wave-manifold geometry: one polyline per line through its first states
// (a pair carries no speed before classification, so a third coordinate
// stays 0), in default colours.
//
// Everything given to the constructor is referenced and must outlive the
// locus and its copies.
#pragma once

#include <string>

#include "concept/ConsPoint.h"
#include "framework/settings/Family.h"
#include "framework/settings/ParallelMode.h"
#include "framework/settings/Projection.h"
#include "framework/settings/Sense.h"
#include "locus/ContourResult.h"
#include "locus/CorrespInterface.h"
#include "locus/Correspondence.h"
#include "locus/PLCurvePlotter.h"
#include "numerics/basics/Grid.h"
#include "results/MultiSpaceResult.h"
#include "scene/Handles.h"

class UnclassifiedDoubleSonicBase : public MultiSpaceResult,
                                    public PLCurvePlotter<2, ConsPoint<4>>,
                                    public CorrespInterface<Correspondence<2, ConsPoint<4>>> {
 public:
  explicit UnclassifiedDoubleSonicBase(ConsLaw<2> const& law) : PLCurvePlotter<2, ConsPoint<4>>(&law) {}
  UnclassifiedDoubleSonicBase(UnclassifiedDoubleSonicBase const&) = default;
  ~UnclassifiedDoubleSonicBase() override = default;
};

class UnclassifiedDoubleSonic : public UnclassifiedDoubleSonicBase {
 public:
  using Contour = ContourResult<ConsPoint<4>, 5, 5>;

  UnclassifiedDoubleSonic(ConsLaw<2> const& law, Grid<2> const& grid, Grid<2> const& grid2, Family const& left,
                          Family const& right, Sense const& sense, Projection const& projection,
                          ParallelMode const& mode, bool const& flag, double const& number)
      : UnclassifiedDoubleSonicBase(law),
        left_(&left),
        right_(&right),
        flag_(&flag),
        number_(&number),
        contour_(law, grid, grid2, sense, projection, mode, number) {}
  UnclassifiedDoubleSonic(UnclassifiedDoubleSonic const&) = default;
  ~UnclassifiedDoubleSonic() override = default;

  std::string const& name() const override {
    static std::string const text = "Unclassified Double Sonic";
    return text;
  }

  grafon::GeomObj waveManifoldGeomObj(grafon::Space const& space) const override {
    grafon::Scene scene(space);
    for (auto const& line : plCurve()) {
      grafon::Polyline polyline(space, line.size());
      std::size_t i = 0;
      for (ConsPoint<4> const& p : line) {
        auto vertex = polyline.vertex(i++);
        vertex[0] = p.coords_.data_[0];
        vertex[1] = p.coords_.data_[1];
      }
      scene.add(polyline);
    }
    return scene;
  }

  Contour const& contour() const { return contour_; }

 private:
  Family const* left_;
  Family const* right_;
  bool const* flag_;
  double const* number_;
  Contour contour_;
};
