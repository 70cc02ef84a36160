// The host's GVCoincidenceMapping<2>: the discriminant of the stored DF.
#include "riemann/mappings/GVCoincidenceMapping.h"

#include "framework/jets/LocusFunctions.h"

// Reads the node's stored Jacobian and returns the discriminant as the single component of out.
void GVCoincidenceMapping<2>::evaluate(VecMat::FixedVector<double, 1>& out,
                                       VecMat::FixedVector<double, 16> const& in) const {
  // The four DF slots are passed in the same order as the coincidence jet's DF(0,0), DF(0,1),
  // DF(1,0), DF(1,1).
  double const* const DF = in.data_ + GridValuesSlot::DF;
  out.data_[0] = LocusFunctions::coincidence(DF[0], DF[1], DF[2], DF[3]);
}

// Needs only the flux group, since the discriminant uses DF alone.
std::list<GridValuesGroup> GVCoincidenceMapping<2>::gridValuesGroups() const { return {GridValuesGroup::Flux}; }
