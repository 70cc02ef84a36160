// StarShapedHugoniot: the unclassified Hugoniot locus whose curves the
// host's star-shaped construction fills: make() is the base's make and then
// the construction for the same reference state.  Not copyable (the
// construction refers to this object's curves); stored copies are of the
// base class.
#pragma once

#include "framework/grid/Scales.h"
#include "framework/hugoniot/StarShapedHugoniotImpl.h"
#include "framework/law/ConsLaw.h"
#include "hugoniot/UnclassifiedHugoniot.h"
#include "numerics/basics/Grid.h"

class StarShapedHugoniot : public UnclassifiedHugoniot<2>, public StarShapedHugoniotImpl {
 public:
  StarShapedHugoniot(ConsLaw<2> const& law, Scales<2> const& scales, Grid<2> const& grid,
                     VecMat::DVec<2> const& refState)
      : UnclassifiedHugoniot<2>(refState), StarShapedHugoniotImpl(law, scales, grid, refState, cCurve_) {}
  ~StarShapedHugoniot() override;

  void make() override;
};
