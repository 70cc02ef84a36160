// classifyCurve: one unclassified curve into classified components and
// change points.
//
// classify(coords) returns the classified point at those coordinates.
// The sampled points are classified in order; a run of neighbours of one
// type makes one component.  Where the type changes between neighbours a
// and b, the segment from a to b is bisected: the midpoint's type decides
// which half holds the change, until the half is shorter than 1e-12 of
// the plot scale in every coordinate (or after 64 halvings).  The point at
// the end of the last half that lies on b's side, classified, is the change
// point: it ends the current component, starts the next one (the same
// value) and is appended to changePoints.  When the change lies at b itself,
// b is not repeated after it.  An empty curve gives nothing.
//
// sampled, when given, receives every sampled point, classified, in order.
//
// onCurve(coords) brings a point of a chord back onto the curve the samples
// lie on, where the caller knows it (the identity by default): every point
// the bisection classifies, the change point among them, lies on it then.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <list>
#include <utility>
#include <vector>

#include "concept/ConsPoint.h"
#include "concept/SpareNodes.h"
#include "framework/grid/Scales.h"
#include "numerics/vecmat/FixedVector.h"

namespace classifiedcurve {

// The scale of coordinate i: the plot scale of its state's component (a
// pair of states shares the two scales), 1 where no usable scale is set.
inline double scaleOf(Scales<2> const& scales, std::size_t i) {
  if (scales.scales().empty()) return 1.0;
  double const s = std::abs(scales.scales().front()[i % 2]);
  return (s > 0.0 && std::isfinite(s)) ? s : 1.0;
}

// The chord's own point: the default of onCurve.
struct OnTheChord {
  template <std::size_t K>
  VecMat::DVec<K> operator()(VecMat::DVec<K> const& coords) const {
    return coords;
  }
};

}  // namespace classifiedcurve

// The points appended to comps and changePoints take spare's nodes while it
// has some.  sampled, when given, is refilled with every sampled point.
template <class P, std::size_t K, class Classify, class OnCurve = classifiedcurve::OnTheChord>
void classifyCurve(std::list<ConsPoint<K>> const& curve, Classify const& classify, Scales<2> const& scales,
                   std::list<std::list<P>>& comps, std::list<P>& changePoints, SpareNodes<P>& spare,
                   OnCurve const& onCurve = {}, std::vector<P>* sampled = nullptr) {
  if (sampled) sampled->clear();
  if (curve.empty()) return;
  std::list<P> comp;
  VecMat::DVec<K> a = curve.front().coords_;
  // Only the type of the point before is compared: the points themselves go
  // to the component.
  P first = classify(a);
  auto previousType = first.viscSignsType;
  if (sampled) sampled->push_back(first);
  spare.append(comp, std::move(first));
  for (auto it = std::next(curve.begin()); it != curve.end(); ++it) {
    VecMat::DVec<K> const& b = it->coords_;
    P current = classify(b);
    if (sampled) sampled->push_back(current);
    auto const currentType = current.viscSignsType;
    if (currentType != previousType) {
      double lo = 0.0;
      double hi = 1.0;
      P atHi = current;
      for (int halving = 0; halving < 64; ++halving) {
        double width = 0.0;
        for (std::size_t i = 0; i < K; ++i)
          width = std::max(width, (hi - lo) * std::abs(b[i] - a[i]) / classifiedcurve::scaleOf(scales, i));
        if (!(width >= 1e-12)) break;
        double const mid = 0.5 * (lo + hi);
        P atMid = classify(onCurve(VecMat::DVec<K>((1.0 - mid) * a + mid * b)));
        if (atMid.viscSignsType == previousType) {
          lo = mid;
        } else {
          hi = mid;
          atHi = std::move(atMid);
        }
      }
      spare.append(comp, atHi);
      comps.push_back(std::move(comp));
      comp.clear();
      spare.append(comp, atHi);
      spare.append(changePoints, std::move(atHi));
      if (hi == 1.0) {
        previousType = currentType;
        a = b;
        continue;
      }
    }
    spare.append(comp, std::move(current));
    previousType = currentType;
    a = b;
  }
  comps.push_back(std::move(comp));
}
