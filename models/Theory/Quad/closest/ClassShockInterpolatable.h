// ClassShockInterpolatable: classified shock points seen by a search.
// project gives the left state (coordinates 0, 1) when (sense, projection)
// is (0, 0) or (1, 1), the right state (2, 3) otherwise.  interpolate gives
// a point with the coordinates, the shock speed and the eight speeds (real
// and imaginary parts) at a + t (b - a) (exactly a's at t = 0 and b's at
// t = 1, so a far end that is not a number does not spoil an end point),
// the viscSignsType of a and the signs text "????".  The owner sets sense and projection before a search.
//
// ClassShockInterpolatableOwner: a base that holds one, so that a class can
// build it before its other bases refer to it.
#pragma once

#include <cstddef>

#include "closest/Interpolatable.h"
#include "concept/ClassShockPoint.h"

class ClassShockInterpolatable : public Interpolatable<ClassShockPoint<2>, 2> {
 public:
  VecMat::DVec<2> project(ClassShockPoint<2> const& p) const override {
    bool const left = (sense_ == 0 && projection_ == 0) || (sense_ == 1 && projection_ == 1);
    std::size_t const first = left ? 0 : 2;
    return VecMat::DVec<2>{p.coords.data_[first], p.coords.data_[first + 1]};
  }

  ClassShockPoint<2> interpolate(ClassShockPoint<2> const& a, ClassShockPoint<2> const& b, double t) const override {
    auto lerp = [t](double x, double y) { return t == 0 ? x : t == 1 ? y : x + t * (y - x); };
    ClassShockPoint<2> p;
    p.viscSignsType = a.viscSignsType;
    for (std::size_t i = 0; i < 4; ++i) p.coords.data_[i] = lerp(a.coords.data_[i], b.coords.data_[i]);
    p.shockSpeed = lerp(a.shockSpeed, b.shockSpeed);
    for (std::size_t i = 0; i < p.speeds.size(); ++i) {
      p.speeds[i].re = lerp(a.speeds[i].re, b.speeds[i].re);
      p.speeds[i].im = lerp(a.speeds[i].im, b.speeds[i].im);
    }
    return p;
  }

  int& sense() { return sense_; }
  int& projection() { return projection_; }

 private:
  int projection_ = 0;
  int sense_ = 0;
};

class ClassShockInterpolatableOwner {
 public:
  ClassShockInterpolatable& interpolatable() { return interpolatable_; }
  ClassShockInterpolatable const& interpolatable() const { return interpolatable_; }

 private:
  ClassShockInterpolatable interpolatable_;
};
