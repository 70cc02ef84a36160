// WorkArea<N>: the work area of a wave-manifold view, a box [lower, upper]
// of R^N (the owner's Domain<N>) shown as a result.
//
// It views the owner's box through pointers to its corners and to its shape
// field, and carries an InformativePoint on the lower corner (empty label)
// and an InformativeFrame on both corners and the shape.  Its own copy of the
// box, taken at construction, only serves to compute shapes (display_shape
// reads nothing of the box it is called on), so it keeps the corners of that
// moment.
//
// update_shape(): the shape field := display_shape(lower, upper) of the live
// corners.  With the debug name "WorkArea" set it then writes to standard
// error
//     WorkArea::update_shape():
//     lower_, upper_ = <lower corner> <upper corner>
//     shape_ = <the shape's name>
// (corners as N numbers separated by blanks).
//
// make() does nothing; store and the text forms are the result defaults.
// geomObj(space): a scene of the space holding the frame's geometry for that
// space (nothing when the frame has none).
//
// The box must outlive the work area, and the work area stays where it was
// built (the frame and the point point into the box, and notifiers keep its
// address).
#pragma once

#include <cstddef>

#include "numerics/basics/Domain.h"
#include "results/InformativeFrame.h"
#include "results/Result.h"
#include "scene/GeomObj.h"
#include "tors/InformativePoint.h"

namespace grafon {
class Space;
}

template <std::size_t N>
class WorkArea : public Result {
 public:
  using Vec = VecMat::DVec<N>;

  explicit WorkArea(Domain<N>& domain);
  WorkArea(WorkArea const&) = delete;
  WorkArea& operator=(WorkArea const&) = delete;
  ~WorkArea() override;

  void make() override;
  grafon::GeomObj geomObj(grafon::Space const& space) const override;

  void update_shape();

  Domain<N>& domain() const { return domain_; }
  Domain<N> const& copy() const { return copy_; }
  Vec const& lower() const { return *lower_; }
  Vec const& upper() const { return *upper_; }
  int shape() const { return *shape_; }
  InformativePoint<N> const& point() const { return point_; }
  InformativeFrame<N> const& frame() const { return frame_; }

 private:
  Domain<N>& domain_;
  Domain<N> copy_;
  Vec* lower_;
  Vec* upper_;
  int* shape_;
  InformativePoint<N> point_;
  InformativeFrame<N> frame_;
};

extern template class WorkArea<3>;
