// InformativeFrame<N>: the wire frame of a box [lower, upper] of R^N shown as
// a result, drawn from the box's live corners and its display shape (a Shape
// value kept by whoever owns the box).  Nothing is owned: the corners and
// the shape field belong to the box and must outlive the frame.
//
// make() does nothing (the frame shows whatever the box holds when it is
// drawn); store and the text forms are the result defaults.
//
// geomObj(space) belongs to the host: in a space of another dimension than
// N a handle without an actual object; else by the shape field,
//   Empty (or a value that is no Shape)  a handle without an actual object;
//   Point                                a grafon::Point at the lower corner;
//   Segment, Rectangle, Box              a grafon::MultiPolyline of the box's
//                                        edges, one two-vertex polyline each:
//                                        for every axis k with
//                                        lower_k < upper_k, the edges from
//                                        lower_k to upper_k at each choice of
//                                        lower/upper in the other such axes
//                                        (the other coordinates at lower), so
//                                        1, 4 or 12 edges.
//
// geomObj is defined in host/framework/results/InformativeFrame.cpp.
#pragma once

#include <cstddef>

#include "numerics/vecmat/FixedVector.h"
#include "results/Result.h"
#include "scene/GeomObj.h"

namespace grafon {
class Space;
}

template <std::size_t N>
class InformativeFrame : public Result {
 public:
  using Vec = VecMat::DVec<N>;

  InformativeFrame(Vec const* lower, Vec const* upper, int const* shape)
      : lower_(lower), upper_(upper), shape_(shape) {}
  InformativeFrame(InformativeFrame const&) = default;
  InformativeFrame& operator=(InformativeFrame const&) = default;
  ~InformativeFrame() override = default;

  void make() override {}
  grafon::GeomObj geomObj(grafon::Space const& space) const override;

  Vec const& lower() const { return *lower_; }
  Vec const& upper() const { return *upper_; }
  int shape() const { return *shape_; }

 private:
  Vec const* lower_;
  Vec const* upper_;
  int const* shape_;
};

extern template class InformativeFrame<3>;
