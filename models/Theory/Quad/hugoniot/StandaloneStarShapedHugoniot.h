// StandaloneStarShapedHugoniot: the standalone unclassified Hugoniot locus
// traced by the host's star-shaped construction through its own reference
// state: make() is the base's make and then the construction.
#pragma once

#include "framework/grid/Scales.h"
#include "framework/hugoniot/StarShapedHugoniotImpl.h"
#include "framework/law/ConsLaw.h"
#include "hugoniot/StandaloneUnclassifiedHugoniot.h"
#include "numerics/basics/Grid.h"

class StandaloneStarShapedHugoniot : public StandaloneUnclassifiedHugoniot<2>, public StarShapedHugoniotImpl {
 public:
  StandaloneStarShapedHugoniot(ConsLaw<2> const& law, Scales<2> const& scales, Grid<2> const& grid)
      : StarShapedHugoniotImpl(law, scales, grid, RefStateRef<2>::refState_, cCurve_) {}
  ~StandaloneStarShapedHugoniot() override;

  void make() override;
};
