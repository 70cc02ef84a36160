// ConsLawGridValues<2>: the grid values of a conservation law, sixteen
// numbers per node U (layout: GridValuesGroup):
//     F(U), DF(U), D2F(U) (flux at order 2), tr(adj(B(U)) DF(U)), tr(adj(B(U))).
//
// The update test compares a fingerprint of everything the values depend on
// with the one of the last update: the bits of the law's 14 parameters, of
// the grid's corners and its node counts.  The values are stale exactly
// when the fingerprint differs, or when no table of the grid's size is
// stored (never computed, or emptied by a failed update); every update
// computes every group, so the groups asked for never make an update
// necessary by themselves.  Comparing bits, a parameter that stays NaN is no
// change.  The test records the new fingerprint when it answers true.
//
// The node-values and row-values operations only read the law (its
// evaluations are const) and write their output, so any number of threads
// may call them at once.  A row reuses the law's holders from node to node:
// the law writes every holder of the orders asked for, so a row gives the
// same bits as its nodes one by one.  The law and the grid are referenced,
// never owned; the law's evaluations must depend on nothing but the state and
// its parameters.
//
// Defined in host/framework/grid/ConsLawGridValues.cpp.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <optional>

#include "framework/grid/GridValuesGroup.h"
#include "framework/law/ConsLaw.h"
#include "riemann/expression/GridValues.h"

template <std::size_t N>
class ConsLawGridValues;

template <>
class ConsLawGridValues<2> : public GridValues<2, 16> {
 public:
  ConsLawGridValues(ConsLaw<2> const& law, Grid<2> const& grid) : GridValues<2, 16>(grid), law_(&law) {}

  void node_values(State const& state, Values& values) const override;
  // A row with one set of the law's holders for all its nodes.
  void row_values(std::uint64_t i, State const& spacing, Values* out) const override;
  bool needs_update(std::list<GridValuesGroup> groups) override;

  ConsLaw<2> const& law() const { return *law_; }

 private:
  // 14 parameters, 2 + 2 corner coordinates, 2 counts.
  using Fingerprint = std::array<std::uint64_t, ConsLaw<2>::paramCount + 6>;
  Fingerprint fingerprint() const;

  ConsLaw<2> const* law_;
  std::optional<Fingerprint> current_;
};
