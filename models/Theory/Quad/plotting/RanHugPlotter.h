// RanHugPlotter<2, P>: the plotter base of a locus drawn as curves of shock
// points P (a left state in coordinates 0, 1 and a right state in 2, 3).
// It keeps the law and two lists of curves; the second holds the curves
// that drawShockPointCurves draws, the first is the owner's to use.
// dress(curve, attributes, polyline) is called for every polyline drawn
// from a curve, after its vertices are written; by default it does nothing.
#pragma once

#include <cstddef>
#include <list>

#include "framework/settings/CurveAttributes.h"
#include "scene/Handles.h"

template <std::size_t N>
class ConsLaw;
template <>
class ConsLaw<2>;

template <std::size_t N, class P>
class RanHugPlotter;

template <class P>
class RanHugPlotter<2, P> {
 public:
  using Curve = std::list<P>;
  using Curves = std::list<Curve>;

  explicit RanHugPlotter(ConsLaw<2> const* law) : law_(law) {}
  RanHugPlotter(RanHugPlotter const&) = default;
  RanHugPlotter& operator=(RanHugPlotter const&) = default;
  virtual ~RanHugPlotter() = default;

  virtual void dress(Curve const&, CurveAttributes const&, grafon::Polyline&) const {}

  ConsLaw<2> const* ranHugLaw() const { return law_; }
  Curves const& firstCurves() const { return first_; }
  Curves& firstCurves() { return first_; }
  Curves const& drawnCurves() const { return drawn_; }
  Curves& drawnCurves() { return drawn_; }

 private:
  ConsLaw<2> const* law_;
  Curves first_;
  Curves drawn_;
};
