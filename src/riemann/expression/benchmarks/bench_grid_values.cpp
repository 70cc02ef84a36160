// Grid-value filling: the parallel update of the sixteen node values of a
// quadratic law with a state-dependent viscosity, and the grid-map fill
// (update plus the Bogdanov-Takens mapping pass), on n x n grids against the
// team size; then a fill with nothing changed (the fingerprint test and the
// mapping pass only), in the full and the triangular mode.
//
// Times are wall-clock times per pass.  For each (benchmark, n) the run with
// one thread is the reference: the counters give speedup = t(1) / t(T) and
// efficiency = speedup / T (reported only when the one-thread run has been
// measured first in the same process, which the registration order ensures).
// Gbytes/s is the traffic of the value table: 128 bytes a node for the
// update, 128 read + 8 written for the mapping pass.
#include <benchmark/benchmark.h>

#include <omp.h>

#include <map>
#include <string>
#include <utility>

#include "framework/grid/ConsLawGridValues.h"
#include "framework/law/tests/QuadraticTestLaw.h"
#include "numerics/basics/Grid.h"
#include "riemann/expression/FilledGridMap.h"
#include "riemann/mappings/GVBogdanovTakensMapping.h"

namespace {

using VecMat::DVec;
using VecMat::UVec;

// Per-pass wall time of the one-thread run, by (benchmark, n).
std::map<std::pair<std::string, long>, double>& oneThreadTimes() {
  static std::map<std::pair<std::string, long>, double> times;
  return times;
}

struct Setup {
  explicit Setup(unsigned long n, int mode = 0)
      : law(testlaw::Options{false, true}),
        grid(DVec<2>{-2.0, 0.0}, DVec<2>{3.0, 3.0}, UVec<2>{n, n}, mode),
        values(law, grid),
        map(grid) {
    law.set(testlaw::genericParams());
  }
  // A different parameter value on every call: the next update is due.
  void change() {
    flip = !flip;
    law.p(0) = flip ? 0.7 : 0.71;
  }
  testlaw::QuadraticTestLaw law;
  Grid<2> grid;
  ConsLawGridValues<2> values;
  FilledGridMap<2, 1> map;
  GVBogdanovTakensMapping<2> const mapping;
  bool flip = false;
};

void report(benchmark::State& state, std::string const& name, double bytesPerNode) {
  long const n = state.range(0);
  int const threads = static_cast<int>(state.range(1));
  double const nodes = static_cast<double>(n) * static_cast<double>(n);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(nodes));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(nodes * bytesPerNode));
  state.counters["threads"] = threads;
  (void)name;
}

// Records the per-pass time and, for T > 1, the speedup over one thread.
void scaling(benchmark::State& state, std::string const& name, double seconds, long passes) {
  double const perPass = seconds / static_cast<double>(passes);
  long const n = state.range(0);
  int const threads = static_cast<int>(state.range(1));
  auto& times = oneThreadTimes();
  if (threads == 1) times[{name, n}] = perPass;
  auto const found = times.find({name, n});
  if (found != times.end()) {
    double const speedup = found->second / perPass;
    state.counters["speedup"] = speedup;
    state.counters["efficiency"] = speedup / threads;
  }
}

void BM_UpdateInternal(benchmark::State& state) {
  Setup setup(static_cast<unsigned long>(state.range(0)));
  omp_set_num_threads(static_cast<int>(state.range(1)));
  setup.values.update_internal({});  // allocate the table once
  double seconds = 0;
  long passes = 0;
  for (auto _ : state) {
    setup.change();
    double const start = omp_get_wtime();
    setup.values.update_internal({});
    seconds += omp_get_wtime() - start;
    ++passes;
    benchmark::DoNotOptimize(setup.values.values().data());
    benchmark::ClobberMemory();
  }
  report(state, "update", 128.0);
  scaling(state, "update", seconds, passes);
}

void BM_Fill(benchmark::State& state) {
  Setup setup(static_cast<unsigned long>(state.range(0)));
  omp_set_num_threads(static_cast<int>(state.range(1)));
  setup.map.fill(setup.values, setup.mapping, setup.mapping.gridValuesGroups());
  double seconds = 0;
  long passes = 0;
  for (auto _ : state) {
    setup.change();
    double const start = omp_get_wtime();
    setup.map.fill(setup.values, setup.mapping, setup.mapping.gridValuesGroups());
    seconds += omp_get_wtime() - start;
    ++passes;
    benchmark::ClobberMemory();
  }
  report(state, "fill", 128.0 + 128.0 + 8.0);
  scaling(state, "fill", seconds, passes);
}

// range(2): the grid mode (0 full, 1 triangle).
void BM_FillUnchanged(benchmark::State& state) {
  int const mode = static_cast<int>(state.range(2));
  Setup setup(static_cast<unsigned long>(state.range(0)), mode);
  omp_set_num_threads(static_cast<int>(state.range(1)));
  setup.map.fill(setup.values, setup.mapping, setup.mapping.gridValuesGroups());
  double seconds = 0;
  long passes = 0;
  for (auto _ : state) {
    double const start = omp_get_wtime();
    setup.map.fill(setup.values, setup.mapping, setup.mapping.gridValuesGroups());
    seconds += omp_get_wtime() - start;
    ++passes;
    benchmark::ClobberMemory();
  }
  report(state, "unchanged", mode == 1 ? (128.0 + 8.0) / 2 : 128.0 + 8.0);
  scaling(state, mode == 1 ? "unchanged triangle" : "unchanged", seconds, passes);
}

// The plain loop over the nodes, no team: the reference for one thread.
void BM_SerialLoop(benchmark::State& state) {
  Setup setup(static_cast<unsigned long>(state.range(0)));
  unsigned long const n = static_cast<unsigned long>(state.range(0));
  std::vector<DVec<16>> table(n * n);
  DVec<2> const h = setup.grid.spacing();
  for (auto _ : state) {
    for (unsigned long i = 0; i < n; ++i)
      for (unsigned long j = 0; j < n; ++j)
        setup.values.node_values(setup.grid.local_coords(UVec<2>{i, j}, h), table[i * n + j]);
    benchmark::DoNotOptimize(table.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(n * n));
}

void sizesAndThreads(benchmark::internal::Benchmark* b) {
  for (long n : {128, 256, 512, 1024, 2048})
    for (long threads : {1, 2, 4, 8}) b->Args({n, threads});
}

void sizesThreadsModes(benchmark::internal::Benchmark* b) {
  for (long mode : {0, 1})
    for (long n : {128, 256, 512, 1024, 2048})
      for (long threads : {1, 2, 4, 8}) b->Args({n, threads, mode});
}

BENCHMARK(BM_SerialLoop)->Arg(128)->Arg(256)->Arg(512)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateInternal)->Apply(sizesAndThreads)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fill)->Apply(sizesAndThreads)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillUnchanged)->Apply(sizesThreadsModes)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
