// GeomUtilities::lineRectangleIntersection: the chord that the box
// [lower, upper] cuts from the line Lu u + Lv v + L0 = 0.
//
// The line is p(t) = p0 + t d with p0 = -L0 (Lu, Lv) / (Lu^2 + Lv^2), its
// point nearest the origin, and d = (-Lv, Lu).  Per axis the slab
// lower_i <= p_i(t) <= upper_i bounds t (an axis along which d does not move
// either holds the whole line or none of it); the chord runs from t0 to t1,
// the ends of the intersection of the slabs, so the first end is the one
// reached first along d.  Both ends are clamped into the box against
// rounding.  A line that misses the box (t0 > t1), a line with
// Lu = Lv = 0, or a coefficient or corner that is not finite throws
// std::domain_error("line does not meet rectangle").
//
// Defined in host/framework/geometry/GeomUtilities.cpp.
#pragma once

#include <array>

#include "numerics/vecmat/FixedVector.h"

namespace GeomUtilities {

std::array<VecMat::DVec<2>, 2> lineRectangleIntersection(double Lu, double Lv, double L0,
                                                         VecMat::DVec<2> const& lower, VecMat::DVec<2> const& upper);

}  // namespace GeomUtilities
