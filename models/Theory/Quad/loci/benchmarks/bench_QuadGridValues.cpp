// The Quad law's grid values and the grid forms of its coincidence and
// Bogdanov-Takens loci as a user meets them, on n x n grids of the model's
// state-space box [-2, 3] x [0, 3] with the default law, against the team
// size T:
//   FreshWrite    reference: a parallel write (static row split) of the same
//                 128 n^2 bytes into memory allocated in the timed region;
//   FirstFill     a new grid and new grid values, the allocation and the
//                 first update in the timed region;
//   RegisterLoop  reference: arithmetic in registers only, the same work per
//                 thread at every T (how much of the machine the run had);
//   Rewrite       reference: a parallel rewrite of the same bytes, mapped
//                 already (the memory floor of the steady fill);
//   SteadyFill    the update of a table in place after a parameter change;
//   SignChanges   the coincidence cells of a grid from the jet's values at
//                 the nodes (SignChangesMapping: the values computed by the
//                 scan, not stored);
//   FirstContour  the whole grid form of a locus (range 2: 0 coincidence,
//                 1 Bogdanov-Takens) from a new grid: the cells, the in-cell
//                 solves, the joining and the speeds (contourCurves, what
//                 make() does), alternating pass by pass with scikit-image's
//                 measure.find_contours on the same array, the locus
//                 function at the grid's nodes, in a child process
//                 (find_contours_reference.py, Debian's /usr/bin/python3
//                 with python3-numpy and python3-skimage).  The script
//                 checks the array against its own numpy computation from
//                 the flux, and after the passes the two contours are
//                 checked to agree at the grid's resolution: every vertex of
//                 each within a cell diagonal of the other's polylines (the
//                 benchmark fails otherwise).  Without the reference only
//                 our contour is timed.
// Times are wall-clock times per pass (manual timing: releasing the tables
// stays outside, except inside the contour, which releases what it made).
// After the run the ratios are printed from the fastest repetition of each
// benchmark (for FirstContour and find_contours, the fastest pass of each),
// so that with --benchmark_repetitions on a shared machine they compare the
// least disturbed runs:
//     first fill / fresh write, steady fill / rewrite, t(1) / (T t(T)) of the
//     steady fill (efficiency) and of the register loop, and
//     t(find_contours) / t(FirstContour) per locus.
#include <benchmark/benchmark.h>

#include <omp.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "framework/grid/ConsLawGridValues.h"
#include "law/QuadConsLaw.h"
#include "loci/ContourCurves.h"
#include "loci/benchmarks/FindContoursReference.h"
#include "numerics/basics/Grid.h"
#include "riemann/expression/NullExclusion.h"
#include "riemann/expression/RowSplit.h"
#include "riemann/expression/SignChangesMapping.h"
#include "riemann/jets/BogdanovTakensJet.h"
#include "riemann/jets/CoincidenceJet.h"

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
  CoincidenceJet<2> const jet(law);
  NullExclusion<2> const none;
  double seconds = 0;
  long passes = 0;
  std::size_t cells = 0;
  for (auto _ : state) {
    double const start = omp_get_wtime();
    auto signs = std::make_unique<SignChangesMapping<2>>(grid, jet, none);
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

// The fastest single pass by (measure, n, threads).
void keepFastest(std::string const& name, long n, long threads, double seconds) {
  double& best = timeOf(name, n, threads);
  if (seconds > 0 && (best == 0 || seconds < best)) best = seconds;
}

char const* const locusNames[] = {"coincidence", "bogdanov-takens"};

// The locus function at the grid's nodes, row-major: the numbers the sign
// change scan computes.
std::vector<double> nodeValues(Jet<2, 1> const& jet, Grid<2> const& grid) {
  std::uint64_t const rows = grid.n_points().data_[0], columns = grid.n_points().data_[1];
  DVec<2> const h = grid.spacing();
  std::vector<DVec<2>> states(columns);
  std::vector<DVec<1>> row(columns);
  std::vector<double> values;
  values.reserve(rows * columns);
  for (std::uint64_t i = 0; i < rows; ++i) {
    for (std::uint64_t j = 0; j < columns; ++j) states[j] = grid.local_coords(UVec<2>{i, j}, h);
    jet.evaluatePoints(row.data(), states.data(), columns);
    for (DVec<1> const& v : row) values.push_back(v.data_[0]);
  }
  return values;
}

// Our curves and find_contours' polylines in states: each one's vertices
// within a cell diagonal of the other's polylines.
void checkAgreement(benchmark::State& state, std::list<std::list<ClassPoint<2>>> const& curves, Grid<2> const& grid) {
  using findcontours::Point;
  using findcontours::Polyline;
  std::vector<Polyline> ours, theirs = findcontours::FindContoursReference::instance().contours();
  std::vector<Point> ourPoints, theirPoints;
  for (auto const& curve : curves) {
    Polyline polyline;
    for (ClassPoint<2> const& p : curve) polyline.push_back(p.coords);
    ourPoints.insert(ourPoints.end(), polyline.begin(), polyline.end());
    ours.push_back(std::move(polyline));
  }
  DVec<2> const h = grid.spacing();
  for (Polyline& polyline : theirs)
    for (Point& p : polyline) {
      p = Point{grid.lower().data_[0] + p.data_[0] * h.data_[0], grid.lower().data_[1] + p.data_[1] * h.data_[1]};
      theirPoints.push_back(p);
    }
  double const oursToTheirs = findcontours::farthest(ourPoints, theirs, grid);
  double const theirsToOurs = findcontours::farthest(theirPoints, ours, grid);
  state.counters["our points"] = static_cast<double>(ourPoints.size());
  state.counters["their points"] = static_cast<double>(theirPoints.size());
  state.counters["ours to theirs"] = oursToTheirs;
  state.counters["theirs to ours"] = theirsToOurs;
  if (ourPoints.empty() || theirPoints.empty() || !(oursToTheirs <= 1.0) || !(theirsToOurs <= 1.0))
    state.SkipWithError("our contour and find_contours' disagree at the grid's resolution");
}

void BM_FirstContour(benchmark::State& state) {
  auto const n = static_cast<unsigned long>(state.range(0));
  long const threads = state.range(1);
  omp_set_num_threads(static_cast<int>(threads));
  std::string const locus = locusNames[state.range(2)];
  QuadConsLaw const law;
  CoincidenceJet<2> const coincidence(law);
  BogdanovTakensJet<2> const bogdanovTakens(law);
  auto contour = [&](Grid<2> const& grid) {
    return state.range(2) == 0 ? contourCurves(coincidence, grid) : contourCurves(bogdanovTakens, grid);
  };

  findcontours::FindContoursReference& reference = findcontours::FindContoursReference::instance();
  bool const paired = reference.failure().empty();
  if (paired) {
    Jet<2, 1> const& jet = state.range(2) == 0 ? static_cast<Jet<2, 1> const&>(coincidence) : bogdanovTakens;
    double const difference = reference.sendArray(locus, n, n, nodeValues(jet, newGrid(n)).data());
    state.counters["array difference"] = difference;
    if (!(difference <= 1e-12)) {
      state.SkipWithError("the array differs from the reference's own computation from the flux");
      return;
    }
  }
  std::list<std::list<ClassPoint<2>>> curves;
  std::size_t polylines = 0;
  double theirFastest = std::numeric_limits<double>::infinity();
  for (auto _ : state) {
    double const start = omp_get_wtime();
    auto grid = std::make_unique<Grid<2>>(newGrid(n));
    curves = contour(*grid);
    double const elapsed = omp_get_wtime() - start;
    state.SetIterationTime(elapsed);
    keepFastest(locus + " contour", static_cast<long>(n), threads, elapsed);
    if (paired) {
      double const theirs = reference.time(polylines);
      theirFastest = std::min(theirFastest, theirs);
      keepFastest(locus + " find_contours", static_cast<long>(n), threads, theirs);
    }
  }
  state.counters["threads"] = static_cast<double>(threads);
  state.counters["polylines"] = static_cast<double>(curves.size());
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(n * n));
  if (!paired) return;
  state.counters["find_contours_ms"] = theirFastest * 1e3;
  state.counters["their polylines"] = static_cast<double>(polylines);
  checkAgreement(state, curves, newGrid(n));
}

double smallest(std::vector<double> const& v) { return *std::min_element(v.begin(), v.end()); }

// The ratios of the fastest passes, one line per (measure, n, T).
void printRatios() {
  unsigned const cores = std::max(1u, static_cast<unsigned>(omp_get_num_procs()));
  std::printf("\nratios of the fastest passes (%u cores)\n%-42s %6s %3s %7s\n", cores, "measure", "n", "T", "ratio");
  auto line = [](std::string const& measure, long n, long T, double ratio) {
    if (ratio > 0 && ratio < 1e300) std::printf("%-42s %6ld %3ld %7.2f\n", measure.c_str(), n, T, ratio);
  };
  auto ratio = [](std::string const& a, long n, long T, std::string const& b, long nb, long Tb) {
    double const x = timeOf(a, n, T), y = timeOf(b, nb, Tb);
    return x > 0 && y > 0 ? x / y : 0.0;
  };
  for (long T : {1, 2, 4, 8}) line("register loop scaling", 0, T, T * ratio("register", 0, 1, "register", 0, T));
  for (long n : {512, 1024, 2048})
    for (long T : {1, 2, 4, 8}) {
      line("first fill / fresh write", n, T, ratio("first", n, T, "fresh", n, T));
      line("steady fill efficiency", n, T, ratio("steady", n, 1, "steady", n, T) / static_cast<double>(T));
      line("steady fill / rewrite", n, T, ratio("steady", n, T, "rewrite", n, T));
    }
  for (std::string const locus : locusNames)
    for (long n : {512, 1024, 2048})
      for (long T : {1, 2, 4, 8})
        line("find_contours / first contour, " + locus, n, T,
             ratio(locus + " find_contours", n, T, locus + " contour", n, T));

  std::printf("\nfastest passes\n%-42s %6s %3s %7s\n", "measure", "n", "T", "ms");
  for (std::string const locus : locusNames)
    for (std::string const what : {" contour", " find_contours"})
      for (long n : {512, 1024, 2048})
        for (long T : {1, 2, 4, 8})
          if (double const t = timeOf(locus + what, n, T); t > 0)
            std::printf("%-42s %6ld %3ld %7.2f\n", (locus + what).c_str(), n, T, t * 1e3);
  if (std::string const& failure = findcontours::FindContoursReference::instance().failure(); !failure.empty())
    std::printf("\nno find_contours reference: %s\n", failure.c_str());
}

void sizesAndThreads(benchmark::internal::Benchmark* b) {
  for (long n : {512, 1024, 2048})
    for (long threads : {1, 2, 4, 8}) b->Args({n, threads});
  b->UseManualTime()->Unit(benchmark::kMillisecond)->ComputeStatistics("min", smallest);
}

void sizesThreadsAndLoci(benchmark::internal::Benchmark* b) {
  for (long n : {512, 1024, 2048})
    for (long threads : {1, 2, 4, 8})
      for (long locus : {0, 1}) b->Args({n, threads, locus});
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
BENCHMARK(BM_FirstContour)->Apply(sizesThreadsAndLoci);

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
