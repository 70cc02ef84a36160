// Cost of the HoopyDoopy closed forms of the default Quad law: collecting
// and sorting the angles of the inflection locus, and the evaluations along
// a sampled angle (rational point, eigen-line, both moves, transitional
// coefficients) over a batch of 4096 angles.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <list>
#include <numbers>
#include <vector>

#include "law/QuadConsLaw.h"
#include "loci/HoopyDoopy.h"

namespace {

constexpr std::size_t kBatch = 4096;

struct Sample {
  double c, s, chi, psi;
};

std::vector<Sample> const& samples() {
  static std::vector<Sample> const batch = [] {
    std::vector<Sample> v;
    for (std::size_t i = 0; i < kBatch; ++i) {
      double const phi = std::numbers::pi * (static_cast<double>(i) + 0.5) / kBatch;
      double const c = std::cos(phi), s = std::sin(phi);
      v.push_back({c, s, c * c - s * s, 2 * c * s});
    }
    return v;
  }();
  return batch;
}

void BM_InflectionAngles(benchmark::State& state) {
  QuadConsLaw law;
  HoopyDoopy const& hd = law.hoopyDoopy();
  for (auto _ : state) {
    std::list<HoopyDoopy::Angle> angles;
    hd.addSonicAngles(angles);
    hd.addSecBifAngles(angles);
    HoopyDoopy::sortAngles(angles);
    benchmark::DoNotOptimize(angles.size());
  }
}
BENCHMARK(BM_InflectionAngles);

void BM_AlongAngleEvaluations(benchmark::State& state) {
  QuadConsLaw law;
  HoopyDoopy const& hd = law.hoopyDoopy();
  for (auto _ : state) {
    for (Sample const& a : samples()) {
      auto const p = hd.rationalPoint(a.chi, a.psi);
      auto const inflection = hd.shiftedPoint(a.chi, a.psi, p[0], p[1], hd.sonicKappa(a.c, a.s));
      auto const bt = hd.shiftedPoint(a.chi, a.psi, p[0], p[1], hd.btKappa(a.chi, a.psi));
      auto const t = hd.transBdryCoefficients(a.c, a.s);
      benchmark::DoNotOptimize(inflection);
      benchmark::DoNotOptimize(bt);
      benchmark::DoNotOptimize(t);
      benchmark::DoNotOptimize(hd.speed(a.chi, a.psi, p[0], p[1]));
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kBatch));
}
BENCHMARK(BM_AlongAngleEvaluations);

}  // namespace
