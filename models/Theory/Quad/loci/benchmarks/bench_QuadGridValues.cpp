// The Quad law's grid values and its coincidence locus as a user meets them,
// on n x n grids of the model's state-space box [-2, 3] x [0, 3] with the
// default law, against the team size T:
//   FreshWrite    reference: a parallel write (static row split) of the same
//                 128 n^2 bytes into memory allocated in the timed region;
//   FirstFill     a new grid and new grid values, the allocation and the
//                 first update in the timed region;
//   RegisterLoop  reference: arithmetic in registers only, the same work per
//                 thread at every T (how much of the machine the run had);
//   Rewrite       reference: a parallel rewrite of the same bytes, mapped
//                 already (the memory floor of the steady fill);
//   SteadyFill    the update of a table in place after a parameter change;
//   SignChanges   a new sign-change map, its fill and the search;
//   Contour       the coincidence contour from grid values already computed:
//                 a new sign-change map, its fill, the search, the cells and
//                 the joining;
//   FirstContour  the whole first coincidence locus from new objects (grid,
//                 grid values, contour).
// Times are wall-clock times per pass (manual timing: releasing the tables
// stays outside, except inside the contour, which releases its map itself).
// After the run the ratios are printed from the fastest repetition of each
// benchmark, so that with --benchmark_repetitions on a shared machine they
// compare the least disturbed runs:
//     first fill / fresh write, steady fill / rewrite, t(1) / (T t(T)) of the
//     steady fill (efficiency) and of the register loop, and
//     t(FirstFill) / t(FirstContour), the share of the law's values.
#include <benchmark/benchmark.h>

#include <omp.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "contour/ContourBasic.h"
#include "framework/grid/ConsLawGridValues.h"
#include "law/QuadConsLaw.h"
#include "numerics/basics/Grid.h"
#include "riemann/expression/NullExclusion.h"
#include "riemann/expression/RowSplit.h"
#include "riemann/expression/SignChangesGridValues.h"
#include "riemann/jets/CoincidenceJet.h"
#include "riemann/mappings/GVCoincidenceMapping.h"

namespace {

using VecMat::DVec;
using VecMat::UVec;

constexpr std::size_t kBytesPerNode = sizeof(DVec<16>);

// Per-pass wall time by (benchmark, n, threads).
double& timeOf(std::string const& name, long n, long threads) {
  static std::map<std::tuple<std::string, long, long>, double> times;
  return times[{name, n, threads}];
}

void perPass(benchmark::State& state, std::string const& name, double seconds, long passes) {
  long const n = state.range(0), threads = state.range(1);
  double const t = seconds / static_cast<double>(passes);
  double& best = timeOf(name, n, threads);
  best = best > 0 ? std::min(best, t) : t;
  state.counters["threads"] = static_cast<double>(threads);
  state.SetItemsProcessed(state.iterations() * n * n);
}

// Rows 0 .. n - 1 of rowDoubles doubles each set to value by one team, split
// statically as the grid values are: the plainest write of the same bytes.
void writeRows(double* p, std::uint64_t n, std::uint64_t rowDoubles, double value) {
#pragma omp parallel
  {
    RowBlock const rows = staticRowBlock(n, static_cast<std::uint64_t>(omp_get_num_threads()),
                                         static_cast<std::uint64_t>(omp_get_thread_num()));
    std::fill_n(p + rows.begin * rowDoubles, rows.count * rowDoubles, value);
  }
  benchmark::DoNotOptimize(p);
  benchmark::ClobberMemory();
}

Grid<2> newGrid(unsigned long n) { return Grid<2>(DVec<2>{-2.0, 0.0}, DVec<2>{3.0, 3.0}, UVec<2>{n, n}); }

void BM_FreshWrite(benchmark::State& state) {
  auto const n = static_cast<std::uint64_t>(state.range(0));
  omp_set_num_threads(static_cast<int>(state.range(1)));
  std::uint64_t const rowDoubles = n * kBytesPerNode / sizeof(double);
  double seconds = 0;
  long passes = 0;
  for (auto _ : state) {
    double const start = omp_get_wtime();
    std::unique_ptr<double[]> block(new double[n * rowDoubles]);  // not initialised
    double* const p = block.get();
    writeRows(p, n, rowDoubles, 1.0);
    double const elapsed = omp_get_wtime() - start;
    state.SetIterationTime(elapsed);
    seconds += elapsed;
    ++passes;
  }
  perPass(state, "fresh", seconds, passes);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(n * n * kBytesPerNode));
}

void BM_FirstFill(benchmark::State& state) {
  auto const n = static_cast<unsigned long>(state.range(0));
  omp_set_num_threads(static_cast<int>(state.range(1)));
  QuadConsLaw const law;
  double seconds = 0;
  long passes = 0;
  for (auto _ : state) {
    double const start = omp_get_wtime();
    auto grid = std::make_unique<Grid<2>>(newGrid(n));
    auto values = std::make_unique<ConsLawGridValues<2>>(law, *grid);
    values->update_internal({});
    benchmark::DoNotOptimize(values->values().data());
    double const elapsed = omp_get_wtime() - start;
    state.SetIterationTime(elapsed);
    seconds += elapsed;
    ++passes;
  }
  perPass(state, "first", seconds, passes);
}

// Each thread runs the same chain of dependent multiply-adds on its own
// numbers; the wall time stays flat as far as the cores scale.
void BM_RegisterLoop(benchmark::State& state) {
  omp_set_num_threads(static_cast<int>(state.range(1)));
  double seconds = 0;
  long passes = 0;
  for (auto _ : state) {
    double const start = omp_get_wtime();
#pragma omp parallel
    {
      double x = 1.0 + omp_get_thread_num(), y = 0.5;
      for (long k = 0; k < 4'000'000; ++k) {
        x = x * 0.999999 + y;
        y = y * 0.999998 + 1e-9;
      }
      benchmark::DoNotOptimize(x);
      benchmark::DoNotOptimize(y);
    }
    double const elapsed = omp_get_wtime() - start;
    state.SetIterationTime(elapsed);
    seconds += elapsed;
    ++passes;
  }
  perPass(state, "register", seconds, passes);
}

// The memory floor of the steady fill: a parallel rewrite (static row split)
// of 128 n^2 bytes that are already mapped.
void BM_Rewrite(benchmark::State& state) {
  auto const n = static_cast<std::uint64_t>(state.range(0));
  omp_set_num_threads(static_cast<int>(state.range(1)));
  std::uint64_t const rowDoubles = n * kBytesPerNode / sizeof(double);
  std::unique_ptr<double[]> block(new double[n * rowDoubles]);
  double* const p = block.get();
  writeRows(p, n, rowDoubles, 0.0);  // maps the pages, untimed
  double seconds = 0;
  long passes = 0;
  for (auto _ : state) {
    double const start = omp_get_wtime();
    writeRows(p, n, rowDoubles, static_cast<double>(passes + 1));
    double const elapsed = omp_get_wtime() - start;
    state.SetIterationTime(elapsed);
    seconds += elapsed;
    ++passes;
  }
  perPass(state, "rewrite", seconds, passes);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(n * n * kBytesPerNode));
}

void BM_SteadyFill(benchmark::State& state) {
  auto const n = static_cast<unsigned long>(state.range(0));
  omp_set_num_threads(static_cast<int>(state.range(1)));
  QuadConsLaw law;
  Grid<2> const grid = newGrid(n);
  ConsLawGridValues<2> values(law, grid);
  values.update_internal({});
  double const b00 = law.params()[10];
  bool flip = false;
  double seconds = 0;
  long passes = 0;
  for (auto _ : state) {
    flip = !flip;
    law.params()[10] = flip ? b00 + 0.25 : b00;  // the next update is due
    double const start = omp_get_wtime();
    values.update_internal({});
    benchmark::DoNotOptimize(values.values().data());
    double const elapsed = omp_get_wtime() - start;
    state.SetIterationTime(elapsed);
    seconds += elapsed;
    ++passes;
  }
  perPass(state, "steady", seconds, passes);
}

void BM_SignChanges(benchmark::State& state) {
  auto const n = static_cast<unsigned long>(state.range(0));
  omp_set_num_threads(static_cast<int>(state.range(1)));
  QuadConsLaw const law;
  Grid<2> const grid = newGrid(n);
  ConsLawGridValues<2> values(law, grid);
  values.update_internal({});
  GVCoincidenceMapping<2> const mapping;
  NullExclusion<2> const none;
  double seconds = 0;
  long passes = 0;
  std::size_t cells = 0;
  for (auto _ : state) {
    double const start = omp_get_wtime();
    auto signs = std::make_unique<SignChangesGridValues<2, 16>>(values, mapping, mapping.gridValuesGroups(), none);
    signs->make();
    double const elapsed = omp_get_wtime() - start;
    cells = signs->cells().size();
    state.SetIterationTime(elapsed);
    seconds += elapsed;
    ++passes;
  }
  perPass(state, "sign changes", seconds, passes);
  state.counters["cells"] = static_cast<double>(cells);
}

void BM_Contour(benchmark::State& state) {
  auto const n = static_cast<unsigned long>(state.range(0));
  omp_set_num_threads(static_cast<int>(state.range(1)));
  QuadConsLaw const law;
  Grid<2> const grid = newGrid(n);
  ConsLawGridValues<2> values(law, grid);
  values.update_internal({});
  GVCoincidenceMapping<2> const mapping;
  CoincidenceJet<2> const jet(law);
  NullExclusion<2> const none;
  double seconds = 0;
  long passes = 0;
  std::size_t polylines = 0;
  for (auto _ : state) {
    double const start = omp_get_wtime();
    auto contour = std::make_unique<ContourBasic<2>>(jet, values, mapping, mapping.gridValuesGroups(), none, 0, 0);
    double const elapsed = omp_get_wtime() - start;
    polylines = contour->contour().size();
    state.SetIterationTime(elapsed);
    seconds += elapsed;
    ++passes;
  }
  perPass(state, "contour", seconds, passes);
  state.counters["polylines"] = static_cast<double>(polylines);
}

void BM_FirstContour(benchmark::State& state) {
  auto const n = static_cast<unsigned long>(state.range(0));
  omp_set_num_threads(static_cast<int>(state.range(1)));
  QuadConsLaw const law;
  GVCoincidenceMapping<2> const mapping;
  CoincidenceJet<2> const jet(law);
  NullExclusion<2> const none;
  double seconds = 0;
  long passes = 0;
  for (auto _ : state) {
    double const start = omp_get_wtime();
    auto grid = std::make_unique<Grid<2>>(newGrid(n));
    auto values = std::make_unique<ConsLawGridValues<2>>(law, *grid);
    auto contour = std::make_unique<ContourBasic<2>>(jet, *values, mapping, mapping.gridValuesGroups(), none, 0, 0);
    benchmark::DoNotOptimize(contour->contour().size());
    double const elapsed = omp_get_wtime() - start;
    state.SetIterationTime(elapsed);
    seconds += elapsed;
    ++passes;
  }
  perPass(state, "first contour", seconds, passes);
}

double smallest(std::vector<double> const& v) { return *std::min_element(v.begin(), v.end()); }

// The ratios of the fastest passes, one line per (measure, n, T).
void printRatios() {
  unsigned const cores = std::max(1u, static_cast<unsigned>(omp_get_num_procs()));
  std::printf("\nratios of the fastest passes (%u cores)\n%-34s %6s %3s %7s\n", cores, "measure", "n", "T", "ratio");
  auto line = [](char const* measure, long n, long T, double ratio) {
    if (ratio > 0 && ratio < 1e300) std::printf("%-34s %6ld %3ld %7.2f\n", measure, n, T, ratio);
  };
  auto ratio = [](char const* a, long n, long T, char const* b, long nb, long Tb) {
    double const x = timeOf(a, n, T), y = timeOf(b, nb, Tb);
    return x > 0 && y > 0 ? x / y : 0.0;
  };
  for (long T : {1, 2, 4, 8}) line("register loop scaling", 0, T, T * ratio("register", 0, 1, "register", 0, T));
  for (long n : {512, 1024, 2048})
    for (long T : {1, 2, 4, 8}) {
      line("first fill / fresh write", n, T, ratio("first", n, T, "fresh", n, T));
      line("steady fill efficiency", n, T, ratio("steady", n, 1, "steady", n, T) / static_cast<double>(T));
      line("steady fill / rewrite", n, T, ratio("steady", n, T, "rewrite", n, T));
      line("first fill / first contour", n, T, ratio("first", n, T, "first contour", n, T));
    }
  // find_contours_reference.py prints the reference times of the same n.
  std::printf("\nfastest contour passes\n%-34s %6s %3s %7s\n", "measure", "n", "T", "ms");
  for (long n : {512, 1024, 2048})
    for (long T : {1, 2, 4, 8})
      if (double const t = timeOf("contour", n, T); t > 0)
        std::printf("%-34s %6ld %3ld %7.2f\n", "contour", n, T, t * 1e3);
}

void sizesAndThreads(benchmark::internal::Benchmark* b) {
  for (long n : {512, 1024, 2048})
    for (long threads : {1, 2, 4, 8}) b->Args({n, threads});
  b->UseManualTime()->Unit(benchmark::kMillisecond)->ComputeStatistics("min", smallest);
}

void threadsOnly(benchmark::internal::Benchmark* b) {
  for (long threads : {1, 2, 4, 8}) b->Args({0, threads});
  b->UseManualTime()->Unit(benchmark::kMillisecond)->ComputeStatistics("min", smallest);
}

}  // namespace

BENCHMARK(BM_FreshWrite)->Apply(sizesAndThreads);
BENCHMARK(BM_FirstFill)->Apply(sizesAndThreads);
BENCHMARK(BM_RegisterLoop)->Apply(threadsOnly);
BENCHMARK(BM_Rewrite)->Apply(sizesAndThreads);
BENCHMARK(BM_SteadyFill)->Apply(sizesAndThreads);
BENCHMARK(BM_SignChanges)->Apply(sizesAndThreads);
BENCHMARK(BM_Contour)->Apply(sizesAndThreads);
BENCHMARK(BM_FirstContour)->Apply(sizesAndThreads);

// benchmark_main's own main is not used: this one prints the ratios after
// the run.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  printRatios();
  return 0;
}
