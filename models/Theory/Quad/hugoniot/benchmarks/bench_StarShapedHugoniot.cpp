// The star-shaped Hugoniot tracer on the default Quad law against its sample
// count N, and against a whole grid contour of the same cubic at equal
// accuracy,
//     f(U) = (F1(U) - F1(U0)) (v - v0) - (F2(U) - F2(U0)) (u - u0),
// contoured by the project's ContourBasic<2> (the sign-change scan, the
// zeros on the edges of every marked cell, the pieces of its triangles and
// their joining into polylines) on the nodes of a grid of [-1, 1]^2 whose
// spacing is the tracer's hmax = box diagonal / N.  Counters: points and,
// for the contour, polylines.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <iostream>
#include <sstream>

#include "contour/ContourBasic.h"
#include "framework/hugoniot/StarShapedHugoniotImpl.h"
#include "law/QuadConsLaw.h"
#include "riemann/expression/NullExclusion.h"
#include "riemann/jets/Jet.h"

namespace {

using Vec = VecMat::DVec<2>;

struct Silence {
  Silence() : saved(std::cout.rdbuf(sink.rdbuf())) {}
  ~Silence() { std::cout.rdbuf(saved); }
  std::ostringstream sink;
  std::streambuf* saved;
};

void BM_StarShapedTracer(benchmark::State& state) {
  Silence silence;
  QuadConsLaw law;
  unsigned long const n = static_cast<unsigned long>(state.range(0));
  Scales<2> scales({Vec(1.0, 1.0)}, n);
  Grid<2> grid(Vec(-1.0, -1.0), Vec(1.0, 1.0), VecMat::UVec<2>{101, 101});
  Vec refState(0.5, 0.25);
  StarShapedHugoniotImpl::Curves curves;
  StarShapedHugoniotImpl tracer(law, scales, grid, refState, curves);
  std::size_t points = 0;
  for (auto _ : state) {
    tracer.make();
    points = 0;
    for (auto const& comp : curves) points += comp.size();
    benchmark::DoNotOptimize(points);
  }
  state.counters["points"] = static_cast<double>(points);
}

// The Hugoniot cubic of U0 under the Quad law and its gradient, from the
// law's flux and Jacobian.
class HugoniotCubicJet : public Jet<2, 1> {
 public:
  HugoniotCubicJet(ConsLaw<2> const& law, Vec const& U0) : law_(&law), U0_(U0) {
    order_ = 1;
    law.evaluate(G_, DG_, D2G_, F0_, DF_, D2F_, U0, 0);
  }
  using Jet<2, 1>::evaluate;
  void evaluate(Value& value, First& first, Second&, Point const& U, unsigned int order) const override {
    ConsLaw<2>::Vec G, F;
    ConsLaw<2>::Mat DG, DF;
    ConsLaw<2>::Hessians D2G, D2F;
    law_->evaluate(G, DG, D2G, F, DF, D2F, U, order == 0 ? 0 : 1);
    double const du = U[0] - U0_[0], dv = U[1] - U0_[1];
    double const j1 = F[0] - F0_[0], j2 = F[1] - F0_[1];
    value[0] = j1 * dv - j2 * du;
    if (order == 0) return;
    first(0, 0) = DF(0, 0) * dv - DF(1, 0) * du - j2;
    first(0, 1) = DF(0, 1) * dv + j1 - DF(1, 1) * du;
  }

 private:
  ConsLaw<2> const* law_;
  Vec U0_;
  ConsLaw<2>::Vec G_, F0_;
  ConsLaw<2>::Mat DG_, DF_;
  ConsLaw<2>::Hessians D2G_, D2F_;
};

void BM_GridContourSameAccuracy(benchmark::State& state) {
  Silence silence;
  QuadConsLaw law;
  HugoniotCubicJet const jet(law, Vec(0.5, 0.25));
  NullExclusion<2> const none;
  // Spacing hmax = 2 sqrt(2) / N over [-1, 1]^2.
  auto const cells = static_cast<unsigned long>(std::ceil(static_cast<double>(state.range(0)) / std::sqrt(2.0)));
  Grid<2> const grid(Vec(-1.0, -1.0), Vec(1.0, 1.0), VecMat::UVec<2>{cells + 1, cells + 1});
  std::size_t points = 0, polylines = 0;
  for (auto _ : state) {
    ContourBasic<2> const contour(jet, grid, none, 0, 0);
    polylines = contour.contour().size();
    points = 0;
    for (auto const& line : contour.contour()) points += line.size();
    benchmark::DoNotOptimize(points);
  }
  state.counters["points"] = static_cast<double>(points);
  state.counters["polylines"] = static_cast<double>(polylines);
}

}  // namespace

BENCHMARK(BM_StarShapedTracer)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Arg(800);
BENCHMARK(BM_GridContourSameAccuracy)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Arg(800);
