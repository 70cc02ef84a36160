// HugoniotBase<N>: the base of the classified Hugoniot loci, a result drawn
// by the kind of space and dressed as classified curves are.
#pragma once

#include <cstddef>

#include "framework/classification/HugoniotClassification.h"
#include "locus/ClassificationPlotter.h"
#include "results/MultiSpaceResult.h"

template <std::size_t N>
class HugoniotBase;

template <>
class HugoniotBase<2> : public MultiSpaceResult, public ClassificationPlotter<2, HugoniotClassification<2>> {
 public:
  explicit HugoniotBase(ConsLaw<2> const& law) : ClassificationPlotter<2, HugoniotClassification<2>>(&law) {}
};
