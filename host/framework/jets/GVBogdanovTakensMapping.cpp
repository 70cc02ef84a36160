// The host's GVBogdanovTakensMapping<2>: det(DF - lambda* I) from the stored
// DF and the two viscosity traces.
#include "riemann/mappings/GVBogdanovTakensMapping.h"

#include "framework/jets/LocusFunctions.h"

void GVBogdanovTakensMapping<2>::evaluate(VecMat::FixedVector<double, 1>& out,
                                          VecMat::FixedVector<double, 16> const& in) const {
  double const* const DF = in.data_ + GridValuesSlot::DF;
  double const lambda = LocusFunctions::btSpeed(in.data_[GridValuesSlot::trAdjBDF], in.data_[GridValuesSlot::trAdjB]);
  out.data_[0] = LocusFunctions::btValue(DF[0], DF[1], DF[2], DF[3], lambda);
}

std::list<GridValuesGroup> GVBogdanovTakensMapping<2>::gridValuesGroups() const {
  return {GridValuesGroup::Flux, GridValuesGroup::Viscosity};
}
