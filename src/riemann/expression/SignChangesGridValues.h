// SignChangesGridValues<2, 16>: the sign changes of a mapping g : R^16 -> R
// applied to the grid values of a grid: fill() is
//     FilledGridMap<2, 1>::fill(gridValues, g, groups)
// over the grid of the grid values.  The grid values, the mapping and the
// exclusion policy are referenced; the groups are this object's own copy.
#pragma once

#include <cstddef>
#include <list>
#include <utility>

#include "framework/grid/GridValuesGroup.h"
#include "riemann/expression/Exclusion.h"
#include "riemann/expression/GridValues.h"
#include "riemann/expression/SignChangesBasic.h"
#include "riemann/jets/Mapping.h"

template <std::size_t N, std::size_t P>
class SignChangesGridValues;

template <>
class SignChangesGridValues<2, 16> : public SignChangesBasic<2> {
 public:
  SignChangesGridValues(GridValues<2, 16>& gridValues, Mapping<16, 1> const& mapping,
                        std::list<GridValuesGroup> groups, Exclusion<2> const& exclusion)
      : SignChangesBasic<2>(gridValues.grid(), exclusion),
        gridValues_(gridValues),
        mapping_(mapping),
        groups_(std::move(groups)) {}

  void fill() override { map_.fill(gridValues_, mapping_, groups_); }

  std::list<GridValuesGroup> const& groups() const { return groups_; }

 private:
  GridValues<2, 16>& gridValues_;
  Mapping<16, 1> const& mapping_;
  std::list<GridValuesGroup> groups_;
};
