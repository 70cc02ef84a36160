// Scales<2>: the scales of the state-space plots.
//
// scales() holds the scale vectors (the first: the extents of the plotted
// domain; a locus compares lengths with it and sizes its markers by it,
// component by component) and n() the sample count N of the closed-form
// loci (2N points per sampled line, angle steps of 0.1 pi / N).  The host
// builds one from the model's domain box; results keep references to it and
// read it whenever they are made, so changes apply from the next make.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "numerics/vecmat/FixedVector.h"

template <std::size_t N>
class Scales;

template <>
class Scales<2> {
 public:
  static constexpr unsigned long defaultSampleCount = 100;

  Scales(std::vector<VecMat::DVec<2>> scales, unsigned long n) : scales_(std::move(scales)), n_(n) {}

  std::vector<VecMat::DVec<2>>& scales() { return scales_; }
  std::vector<VecMat::DVec<2>> const& scales() const { return scales_; }
  unsigned long& n() { return n_; }
  unsigned long n() const { return n_; }

 private:
  std::vector<VecMat::DVec<2>> scales_;
  unsigned long n_;
};
