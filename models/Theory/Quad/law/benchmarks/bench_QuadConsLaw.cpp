// Cost per call of the Quad law's evaluations (flux at each order, the
// viscosity, the Hugoniot coefficients) over a batch of 4096 random states,
// and of a parameter update (family tests, re-publication, coefficients).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <random>
#include <vector>

#include "law/QuadConsLaw.h"

namespace {

using Vec = ConsLaw<2>::Vec;
using Mat = ConsLaw<2>::Mat;
using Hessians = ConsLaw<2>::Hessians;

constexpr std::size_t kBatch = 4096;

std::vector<Vec> const& states() {
  static std::vector<Vec> const batch = [] {
    std::mt19937_64 rng(77);
    std::uniform_real_distribution<double> d(-2.0, 2.0);
    std::vector<Vec> v(kBatch);
    for (Vec& u : v) u = Vec(d(rng), d(rng));
    return v;
  }();
  return batch;
}

void perCall(benchmark::State& state) {
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kBatch));
}

void BM_FluxEvaluate(benchmark::State& state) {
  QuadConsLaw law;
  auto const order = static_cast<unsigned>(state.range(0));
  Vec G, F;
  Mat DG, DF;
  Hessians D2G, D2F;
  for (auto _ : state) {
    for (Vec const& U : states()) {
      law.evaluate(G, DG, D2G, F, DF, D2F, U, order);
      benchmark::DoNotOptimize(F);
      benchmark::DoNotOptimize(DF);
      benchmark::DoNotOptimize(D2F);
    }
  }
  perCall(state);
}
BENCHMARK(BM_FluxEvaluate)->Arg(0)->Arg(1)->Arg(2);

void BM_ViscosityEvaluate(benchmark::State& state) {
  QuadConsLaw law;
  Mat B;
  Hessians DB;
  for (auto _ : state) {
    for (Vec const& U : states()) {
      law.evaluate(B, DB, U, 1);
      benchmark::DoNotOptimize(B);
    }
  }
  perCall(state);
}
BENCHMARK(BM_ViscosityEvaluate);

void BM_HugoniotCoefficients(benchmark::State& state) {
  QuadConsLaw law;
  double h[7];
  for (auto _ : state) {
    for (Vec const& U : states()) {
      law.hugoniotCoefficients(U, h[0], h[1], h[2], h[3], h[4], h[5], h[6]);
      benchmark::DoNotOptimize(h);
    }
  }
  perCall(state);
}
BENCHMARK(BM_HugoniotCoefficients);

// One update of a general flux: both triples re-published as NaN (echo off,
// JSON to the hook that does nothing) and the 67 coefficients recomputed.
void BM_Update(benchmark::State& state) {
  QuadConsLaw law;
  law.params()[9] = 0.125;
  for (auto _ : state) {
    law.update();
    benchmark::DoNotOptimize(law.hoopyDoopy().coefficients());
  }
}
BENCHMARK(BM_Update);

}  // namespace
