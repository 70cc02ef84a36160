// Cost of the closed-form line loci of the Quad law over the box [-1, 1]^2:
// the unclassified sampling alone and the whole make (sampling and the
// host classification of every pair), for N samples (2N pairs a line).
// The counter "pairs" is the number of sampled pairs (classified points for
// the classified loci, change points included), expected linear in N:
// default law (Duke -1, 0.001, 0.25) for the transitional and
// secondary-bifurcation lines, Duke (3, -1, 0.001) for the double-sonic
// lines (the default law has none).  On the transitional lines U+ is sonic,
// so a viscous eigenvalue there is zero to rounding and its sign flips from
// pair to pair: the classification then finds a change point in some 40 % of
// the segments (counter "changePoints"), each bisected, and the change-point
// table looks every component end up among them, so the cost stays close to
// linear only while that look-up does not walk the whole list.
// The rows "DukeBoundary" time the same loci on the Duke boundary 4a = 3b^2,
// where a direction has D2F(r, r) = 0 and the lines of that direction are
// solved from their singular systems: Duke (0.75, 1, 0.1) for the
// transitional lines, Duke (3, 2, 0.25) for the double-sonic line; each
// should cost about what its row on an ordinary law does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstddef>

#include "framework/settings/CurveAttributes.h"
#include "law/QuadConsLaw.h"
#include "lines/QuadDoubleSonic.h"
#include "lines/QuadSecBif.h"
#include "lines/QuadTransBdryLines.h"
#include "numerics/basics/Grid.h"

namespace {

struct Setup {
  explicit Setup(unsigned long n, std::array<double, 10> const& flux)
      : scales({VecMat::DVec<2>(1e-6, 0.0)}, n),
        grid(VecMat::DVec<2>{-1.0, -1.0}, VecMat::DVec<2>{1.0, 1.0}, VecMat::UVec<2>{5ul, 5ul}),
        box(VecMat::DVec<2>{-1.0, -1.0}, VecMat::DVec<2>{1.0, 1.0}) {
    std::copy(flux.begin(), flux.end(), law.params().begin());
    law.update();
  }
  QuadConsLaw law;
  Scales<2> scales;
  Grid<2> grid;
  Boundary<2> box;
  Sense sense = Sense::Forward;
  Projection projection = Projection::Left;
  CurveAttributes attributes;
  ParallelMode mode = ParallelMode::Serial;
  bool flag = false;
  double number = 0;
};

std::array<double, 10> const defaultFlux = {-1, 0.001, 1, 0, 0.25, 0.001, 1, 0, -0.25, 0};
std::array<double, 10> const dukeFlux = {3, -1, 1, 0, 0.001, -1, 1, 0, -0.001, 0};
std::array<double, 10> const transBoundaryFlux = {0.75, 1, 1, 0, 0.1, 1, 1, 0, -0.1, 0};
std::array<double, 10> const doubleSonicBoundaryFlux = {3, 2, 1, 0, 0.25, 2, 1, 0, -0.25, 0};

template <class Curves>
double pairs(Curves const& curves) {
  double n = 0;
  for (auto const& c : curves) n += static_cast<double>(c.size());
  return n;
}

void transBdryLines(benchmark::State& state, std::array<double, 10> const& flux) {
  Setup s(static_cast<unsigned long>(state.range(0)), flux);
  QuadTransitionalRegion region = QuadTransitionalRegion::All;
  QuadTransBdryLines lines(s.law, s.scales, s.box, s.sense, s.projection, s.attributes, region);
  for (auto _ : state) lines.make();
  state.counters["pairs"] = pairs(lines.lines());
  state.counters["changePoints"] = static_cast<double>(lines.classification().changePointList_.size());
}

void BM_SecBifSampling(benchmark::State& state) {
  Setup s(static_cast<unsigned long>(state.range(0)), defaultFlux);
  QuadSecBifLineLabel label = QuadSecBifLineLabel::All;
  QuadUnclassifiedSecBif lines(s.law, s.scales, s.grid, s.grid, s.mode, s.flag, s.number, s.box, s.sense,
                               s.projection, label);
  for (auto _ : state) lines.make();
  state.counters["pairs"] = pairs(lines.plCurve());
}

void BM_SecBifClassified(benchmark::State& state) {
  Setup s(static_cast<unsigned long>(state.range(0)), defaultFlux);
  QuadSecBifLineLabel label = QuadSecBifLineLabel::All;
  QuadUnclassifiedSecBif lines(s.law, s.scales, s.grid, s.grid, s.mode, s.flag, s.number, s.box, s.sense,
                               s.projection, label);
  QuadSecBif secBif(lines, s.law, s.scales, s.sense, s.projection, s.attributes);
  for (auto _ : state) secBif.make();
  state.counters["pairs"] = pairs(lines.plCurve());
}

void doubleSonicClassified(benchmark::State& state, std::array<double, 10> const& flux) {
  Setup s(static_cast<unsigned long>(state.range(0)), flux);
  QuadDoubleSonicLineLabel label = QuadDoubleSonicLineLabel::All;
  Family left = Family::Slow, right = Family::Fast;
  QuadUnclassifiedDoubleSonic lines(s.law, s.scales, s.grid, s.grid, s.mode, s.flag, s.number, s.box, left, right,
                                    s.sense, s.projection, label);
  QuadDoubleSonic doubleSonic(lines, s.law, s.scales, left, right, s.sense, s.projection, s.attributes);
  for (auto _ : state) doubleSonic.make();
  state.counters["pairs"] = pairs(lines.plCurve());
}

void BM_TransBdryLines(benchmark::State& state) { transBdryLines(state, defaultFlux); }
void BM_TransBdryLinesDukeBoundary(benchmark::State& state) { transBdryLines(state, transBoundaryFlux); }
void BM_DoubleSonicClassified(benchmark::State& state) { doubleSonicClassified(state, dukeFlux); }
void BM_DoubleSonicDukeBoundary(benchmark::State& state) { doubleSonicClassified(state, doubleSonicBoundaryFlux); }

}  // namespace

BENCHMARK(BM_TransBdryLines)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TransBdryLinesDukeBoundary)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SecBifSampling)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SecBifClassified)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DoubleSonicClassified)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DoubleSonicDukeBoundary)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMicrosecond);
