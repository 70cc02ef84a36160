// UnclassifiedSecBif: the secondary-bifurcation locus before
// classification, lines of state pairs (U1 in coordinates 0, 1 and U2 in
// 2, 3) where U2 is a singular point of the Hugoniot locus of U1.  A model
// computes the pairs in its make(); this base holds the grid-contoured form
// of the locus (a ContourResult, which a model computing in closed form
// leaves empty) with the settings it was built with.
//
// The law, grids, sense, projection, parallel mode, flag and number are
// referenced and must outlive the locus and its copies.
#pragma once

#include <string>

#include "concept/ConsPoint.h"
#include "framework/settings/ParallelMode.h"
#include "framework/settings/Projection.h"
#include "framework/settings/Sense.h"
#include "locus/ContourResult.h"
#include "locus/CorrespInterface.h"
#include "locus/Correspondence.h"
#include "locus/PLCurvePlotter.h"
#include "numerics/basics/Grid.h"
#include "results/MultiSpaceResult.h"

class UnclassifiedSecBifBase : public MultiSpaceResult,
                               public PLCurvePlotter<2, ConsPoint<4>>,
                               public CorrespInterface<Correspondence<2, ConsPoint<4>>> {
 public:
  explicit UnclassifiedSecBifBase(ConsLaw<2> const& law) : PLCurvePlotter<2, ConsPoint<4>>(&law) {}
  UnclassifiedSecBifBase(UnclassifiedSecBifBase const&) = default;
  ~UnclassifiedSecBifBase() override = default;
};

class UnclassifiedSecBif : public UnclassifiedSecBifBase {
 public:
  using Contour = ContourResult<ConsPoint<4>, 6, 14>;

  UnclassifiedSecBif(ConsLaw<2> const& law, Grid<2> const& grid, Grid<2> const& grid2, Sense const& sense,
                     Projection const& projection, ParallelMode const& mode, bool const& flag, double const& number)
      : UnclassifiedSecBifBase(law),
        flag_(&flag),
        number_(&number),
        contour_(law, grid, grid2, sense, projection, mode, number) {}
  UnclassifiedSecBif(UnclassifiedSecBif const&) = default;
  ~UnclassifiedSecBif() override = default;

  std::string const& name() const override {
    static std::string const text = "Unclassified Secondary Bifurcation";
    return text;
  }

  Contour const& contour() const { return contour_; }
  // The host's flag and number that the locus was built on.
  bool flag() const { return *flag_; }
  double number() const { return *number_; }

 private:
  bool const* flag_;
  double const* number_;
  Contour contour_;
};
