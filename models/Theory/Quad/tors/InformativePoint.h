// InformativePoint<N>: a point of R^N with a label, shown as a result (the
// lower corner of the TORS work area, say).  The point belongs to someone
// else and is read live; the label is the result's own.
//
// make() is the result default (nothing to compute).  store(flag), whatever
// the flag: the host's N-D current state := the point, and the current
// speed is cleared (not a number); both notify.  Nothing is stored in the
// result tables.
//
// geomObj(space): a scene of the space holding, in this order,
//   a grafon::Text of the label followed directly by the coordinates
//     (separated by blanks, in the default stream format), the host's
//     default text size, alignment 7 (the text starts at the anchor),
//     anchored at the point;
//   a grafon::Point at the point.
// The space must have dimension N (std::out_of_range("range violation")
// otherwise, from the scene objects).
#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "numerics/vecmat/FixedVector.h"
#include "results/Result.h"
#include "scene/GeomObj.h"

namespace grafon {
class Space;
}

template <std::size_t N>
class InformativePoint : public Result {
 public:
  using Vec = VecMat::DVec<N>;

  InformativePoint(Vec const* point, std::string label) : point_(point), label_(std::move(label)) {}
  InformativePoint(InformativePoint const&) = default;
  InformativePoint& operator=(InformativePoint const&) = default;
  ~InformativePoint() override = default;

  void store(bool flag) override;
  grafon::GeomObj geomObj(grafon::Space const& space) const override;

  Vec const& point() const { return *point_; }
  std::string const& label() const { return label_; }

 private:
  Vec const* point_;
  std::string label_;
};

extern template class InformativePoint<3>;
