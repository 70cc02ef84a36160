// ConsLawGridValues<2>: the sixteen node values, a row of them at once, and
// the fingerprint test.
#include "framework/grid/ConsLawGridValues.h"

#include <bit>

#include <tessik/Check.h>

#include "framework/jets/LocusFunctions.h"

namespace {

// The law's holders for one node.  Every holder read below is of an order
// asked for, so each evaluation writes it (ConsLaw<2>): holders reused from
// node to node give the same numbers as new ones.
struct NodeWork {
  ConsLaw<2>::Vec G, F;
  ConsLaw<2>::Mat DG, DF;
  ConsLaw<2>::Hessians D2G, D2F;
  ConsLaw<2>::Mat B;
  ConsLaw<2>::Hessians DB;

  void compute(ConsLaw<2> const& law, ConsLaw<2>::Vec const& state, double* out) {
    law.evaluate(G, DG, D2G, F, DF, D2F, state, 2);
    law.evaluate(B, DB, state, 0);
    for (std::size_t k = 0; k < 2; ++k) out[GridValuesSlot::F + k] = F.data_[k];
    for (std::size_t k = 0; k < 4; ++k) out[GridValuesSlot::DF + k] = DF.data_[k];
    for (std::size_t k = 0; k < 4; ++k) out[GridValuesSlot::D2F0 + k] = D2F.data_[0].data_[k];
    for (std::size_t k = 0; k < 4; ++k) out[GridValuesSlot::D2F1 + k] = D2F.data_[1].data_[k];
    out[GridValuesSlot::trAdjBDF] = LocusFunctions::adjTrace(B, DF);
    out[GridValuesSlot::trAdjB] = B.data_[0] + B.data_[3];
  }
};

}  // namespace

void ConsLawGridValues<2>::node_values(State const& state, Values& values) const {
  NodeWork work;
  work.compute(*law_, state, values.data_);
}

void ConsLawGridValues<2>::row_values(std::uint64_t i, State const& spacing, Values* out) const {
  std::uint64_t const columns = grid_.n_points().data_[1];
  NodeWork work;
  for (std::uint64_t j = 0; j < columns; ++j)
    work.compute(*law_, grid_.local_coords(VecMat::UVec<2>{i, j}, spacing), out[j].data_);
}

ConsLawGridValues<2>::Fingerprint ConsLawGridValues<2>::fingerprint() const {
  std::span<double const> const params = law_->params();
  TESSIK_CHECK(params.size() == ConsLaw<2>::paramCount, "a conservation law has exactly 14 parameters");
  Fingerprint print{};
  std::size_t k = 0;
  for (double p : params) print[k++] = std::bit_cast<std::uint64_t>(p);
  for (std::size_t i = 0; i < 2; ++i) print[k++] = std::bit_cast<std::uint64_t>(grid_.lower().data_[i]);
  for (std::size_t i = 0; i < 2; ++i) print[k++] = std::bit_cast<std::uint64_t>(grid_.upper().data_[i]);
  for (std::size_t i = 0; i < 2; ++i) print[k++] = grid_.n_points().data_[i];
  return print;
}

bool ConsLawGridValues<2>::needs_update(std::list<GridValuesGroup>) {
  Fingerprint const now = fingerprint();
  VecMat::UVec<2> const& n = grid_.n_points();
  bool const stale = !current_ || *current_ != now || values_.size() != n.data_[0] * n.data_[1];
  if (stale) current_ = now;
  return stale;
}
