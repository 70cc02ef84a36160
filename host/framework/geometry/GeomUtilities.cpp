/*
 * Clips the line Lu u + Lv v + L0 = 0 to a box. Each axis narrows the interval [t0, t1] of the
 * points p0 + t d, with d = (-Lv, Lu), that lie inside that axis's range. The ends at t0 and t1
 * are clamped into the box. Non-finite input, a zero normal or a miss throws std::domain_error.
 */
#include "framework/geometry/GeomUtilities.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace GeomUtilities {

std::array<VecMat::DVec<2>, 2> lineRectangleIntersection(double Lu, double Lv, double L0,
                                                         VecMat::DVec<2> const& lower, VecMat::DVec<2> const& upper) {
  std::domain_error const miss("line does not meet rectangle");
  double const n2 = Lu * Lu + Lv * Lv;
  bool const finite = std::isfinite(Lu) && std::isfinite(Lv) && std::isfinite(L0) && std::isfinite(n2) &&
                      std::isfinite(lower.data_[0]) && std::isfinite(lower.data_[1]) &&
                      std::isfinite(upper.data_[0]) && std::isfinite(upper.data_[1]);
  if (!finite || n2 == 0) throw miss;
  // p0 is the point of the line nearest the origin.
  double const p0[2] = {-L0 * Lu / n2, -L0 * Lv / n2};
  double const d[2] = {-Lv, Lu};
  double t0 = -std::numeric_limits<double>::infinity(), t1 = std::numeric_limits<double>::infinity();
  for (int i = 0; i < 2; ++i) {
    double const lo = lower.data_[i], hi = upper.data_[i];
    if (!(lo <= hi)) throw miss;
    if (d[i] == 0) {
      if (p0[i] < lo || p0[i] > hi) throw miss;
      continue;
    }
    // Example: v = 0.5, that is (0, 1, -0.5), in [-1, 2] x [0, 1] gives p0 = (0, 0.5) and d = (-1,
    // 0). On axis 0, a = 1 and b = -2, swapped to [-2, 1], so the ends are (2, 0.5) and (-1, 0.5).
    double a = (lo - p0[i]) / d[i], b = (hi - p0[i]) / d[i];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
  }
  if (!(t0 <= t1)) throw miss;
  std::array<VecMat::DVec<2>, 2> ends;
  double const t[2] = {t0, t1};
  for (int k = 0; k < 2; ++k)
    for (int i = 0; i < 2; ++i) ends[k].data_[i] = std::clamp(p0[i] + t[k] * d[i], lower.data_[i], upper.data_[i]);
  return ends;
}

}  // namespace GeomUtilities
