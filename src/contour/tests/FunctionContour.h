// Test and benchmark support: the zero contour of a plain function
// f(u, v), as a jet for the in-cell solve and as a sign-change search over
// the function's values at the grid nodes.
#pragma once

#include <functional>
#include <utility>

#include "contour/ContourBasic.h"
#include "riemann/expression/NullExclusion.h"
#include "riemann/expression/SignChangesBasic.h"

namespace contourtest {

using Fn = std::function<double(double, double)>;

class FunctionJet : public Jet<2, 1> {
 public:
  explicit FunctionJet(Fn f) : f_(std::move(f)) {}
  void evaluate(Value& value, Point const& x) const override { value.data_[0] = f_(x.data_[0], x.data_[1]); }
  void evaluate(Value& value, First&, Second&, Point const& x, unsigned) const override { evaluate(value, x); }

 private:
  Fn f_;
};

// The sign changes of f sampled at the grid nodes.
class FunctionSignChanges : public SignChangesBasic<2> {
 public:
  FunctionSignChanges(Grid<2> const& grid, Fn f) : SignChangesBasic<2>(grid, exclusion_), f_(std::move(f)) {}
  void fill() override {
    VecMat::DVec<2> const h = grid_->spacing();
    long const rows = static_cast<long>(grid_->n_points().data_[0]);
    // Threads only pay on large grids.
    bool const large = grid_->n_points().data_[0] * grid_->n_points().data_[1] >= 65536;
#pragma omp parallel for schedule(static) if (large)
    for (long i = 0; i < rows; ++i)
      for (unsigned long j = 0; j < grid_->n_points().data_[1]; ++j) {
        VecMat::UVec<2> const node{static_cast<unsigned long>(i), j};
        VecMat::DVec<2> const x = grid_->local_coords(node, h);
        map_.element(node).data_[0] = f_(x.data_[0], x.data_[1]);
      }
  }

 private:
  static inline NullExclusion<2> const exclusion_{};
  Fn f_;
};

}  // namespace contourtest
