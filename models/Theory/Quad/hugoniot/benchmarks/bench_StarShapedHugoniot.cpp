// The star-shaped Hugoniot tracer on the default Quad law against its sample
// count N, and against a grid contour of the same cubic at equal accuracy:
// the cubic f(U) = (F1(U) - F1(U0)) dv - (F2(U) - F2(U0)) du on the nodes of
// a grid whose spacing is the tracer's hmax = box diagonal / N, with one
// linearly interpolated zero on every cell edge where f changes sign.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <iostream>
#include <sstream>
#include <vector>

#include "framework/hugoniot/StarShapedHugoniotImpl.h"
#include "law/QuadConsLaw.h"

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

void BM_GridContourSameAccuracy(benchmark::State& state) {
  Silence silence;
  QuadConsLaw law;
  std::vector<double> p(law.params().begin(), law.params().begin() + 10);
  double const u0 = 0.5, v0 = 0.25;
  auto flux = [&](double u, double v, double& f1, double& f2) {
    f1 = p[0] * u * u / 2 + p[1] * u * v + p[2] * v * v / 2 + p[3] * u + p[4] * v;
    f2 = p[5] * u * u / 2 + p[6] * u * v + p[7] * v * v / 2 + p[8] * u + p[9] * v;
  };
  double g1 = 0, g2 = 0;
  flux(u0, v0, g1, g2);
  // Spacing hmax = 2 sqrt(2) / N over [-1, 1]^2.
  std::size_t const cells =
      static_cast<std::size_t>(std::ceil(2.0 / (2.0 * std::sqrt(2.0) / static_cast<double>(state.range(0)))));
  double const h = 2.0 / static_cast<double>(cells);
  std::size_t const nodes = cells + 1;
  std::vector<double> f(nodes * nodes);
  std::vector<Vec> zeros;
  for (auto _ : state) {
    for (std::size_t j = 0; j < nodes; ++j) {
      for (std::size_t i = 0; i < nodes; ++i) {
        double const u = -1 + static_cast<double>(i) * h, v = -1 + static_cast<double>(j) * h;
        double f1 = 0, f2 = 0;
        flux(u, v, f1, f2);
        f[j * nodes + i] = (f1 - g1) * (v - v0) - (f2 - g2) * (u - u0);
      }
    }
    zeros.clear();
    for (std::size_t j = 0; j < nodes; ++j) {
      for (std::size_t i = 0; i < nodes; ++i) {
        double const a = f[j * nodes + i];
        double const x = -1 + static_cast<double>(i) * h, y = -1 + static_cast<double>(j) * h;
        if (i + 1 < nodes) {
          double const b = f[j * nodes + i + 1];
          if ((a < 0) != (b < 0)) zeros.push_back(Vec(x + h * a / (a - b), y));
        }
        if (j + 1 < nodes) {
          double const b = f[(j + 1) * nodes + i];
          if ((a < 0) != (b < 0)) zeros.push_back(Vec(x, y + h * a / (a - b)));
        }
      }
    }
    benchmark::DoNotOptimize(zeros.data());
  }
  state.counters["points"] = static_cast<double>(zeros.size());
}

}  // namespace

BENCHMARK(BM_StarShapedTracer)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Arg(800);
BENCHMARK(BM_GridContourSameAccuracy)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Arg(800);
