// Contouring phases against grid size, each timed on its own:
//   SignChanges  fill of the node values and the sign-change search, O(n^2);
//   CellSolve    corner states, in-cell solve and in-cell join of every
//                flagged cell (refinement on), O(K) for K flagged cells;
//   Join         the joining across cells, O(K).
// On a circle (K ~ n) and on sin(ku) sin(kv) - 0.1 with k = n / 32 (many
// closed components, K ~ n^2 / 32).  JoinPieces times the joining alone
// against the number of pieces at a fixed grid, k growing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "contour/Consolidate.h"
#include "contour/ContourBasic.h"
#include "contour/tests/FunctionContour.h"

namespace {

using contourtest::Fn;
using Contour = ContourBasic<2>::Contour;

double gK = 1;
double circle(double u, double v) { return u * u + v * v - 1.69; }
double blobs(double u, double v) { return std::sin(gK * u) * std::sin(gK * v) - 0.1; }

using contourtest::FunctionJet;
using contourtest::FunctionSignChanges;

Grid<2> gridFor(unsigned long n, bool many) {
  double const hi = many ? 2 * std::numbers::pi : 2.0, lo = many ? 0.0 : -2.0;
  return Grid<2>(VecMat::DVec<2>{lo, lo}, VecMat::DVec<2>{hi, hi}, VecMat::UVec<2>{n, n});
}

Contour solveCells(FunctionSignChanges const& signs, Grid<2> const& grid, FunctionJet const& jet) {
  HyperCube<2, 1> cube(1);
  Contour contour, cell;
  Consolidate<2> consolidate(cell);
  for (VecMat::UVec<2> const& c : signs.cells()) {
    ContourBasic<2>::fill_vertices(cube, grid, c);
    cube.solve(jet);
    cell.clear();
    consolidate.edges_into_multiPolyline(cube, c);
    consolidate.join();
    contour.splice(contour.end(), cell);
  }
  return contour;
}

// range(0) = n, range(1) = 0 circle, 1 many components.
void setUp(benchmark::State const& state, unsigned long& n, bool& many, Fn& f) {
  n = static_cast<unsigned long>(state.range(0));
  many = state.range(1) != 0;
  gK = static_cast<double>(n) / 32;
  f = many ? blobs : circle;
}

void SignChanges(benchmark::State& state) {
  unsigned long n;
  bool many;
  Fn f;
  setUp(state, n, many, f);
  Grid<2> const grid = gridFor(n, many);
  FunctionSignChanges signs(grid, f);
  for (auto _ : state) {
    signs.make();
    benchmark::DoNotOptimize(signs.cells().size());
  }
  state.counters["cells"] = static_cast<double>(signs.cells().size());
}

void CellSolve(benchmark::State& state) {
  unsigned long n;
  bool many;
  Fn f;
  setUp(state, n, many, f);
  Grid<2> const grid = gridFor(n, many);
  FunctionSignChanges signs(grid, f);
  signs.make();
  FunctionJet const jet(f);
  std::size_t pieces = 0;
  for (auto _ : state) {
    Contour c = solveCells(signs, grid, jet);
    pieces = c.size();
    benchmark::DoNotOptimize(pieces);
  }
  state.counters["cells"] = static_cast<double>(signs.cells().size());
  state.counters["ns/cell"] = benchmark::Counter(static_cast<double>(signs.cells().size()),
                                                 benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}

void Join(benchmark::State& state) {
  unsigned long n;
  bool many;
  Fn f;
  setUp(state, n, many, f);
  Grid<2> const grid = gridFor(n, many);
  FunctionSignChanges signs(grid, f);
  signs.make();
  FunctionJet const jet(f);
  Contour const pieces = solveCells(signs, grid, jet);
  std::size_t polylines = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Contour c = pieces;
    state.ResumeTiming();
    Consolidate<2> consolidate(c);
    consolidate.consolidate_in_domain(grid);
    polylines = c.size();
    benchmark::DoNotOptimize(polylines);
  }
  state.counters["pieces"] = static_cast<double>(pieces.size());
  state.counters["polylines"] = static_cast<double>(polylines);
  state.counters["ns/piece"] = benchmark::Counter(static_cast<double>(pieces.size()),
                                                  benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}

// Joining alone against the number of pieces: n = 1024, k from 2 to 64.
void JoinPieces(benchmark::State& state) {
  unsigned long const n = 1024;
  gK = static_cast<double>(state.range(0));
  Grid<2> const grid = gridFor(n, true);
  FunctionSignChanges signs(grid, blobs);
  signs.make();
  FunctionJet const jet(blobs);
  Contour const pieces = solveCells(signs, grid, jet);
  std::size_t polylines = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Contour c = pieces;
    state.ResumeTiming();
    Consolidate<2> consolidate(c);
    consolidate.consolidate_in_domain(grid);
    polylines = c.size();
  }
  state.counters["pieces"] = static_cast<double>(pieces.size());
  state.counters["polylines"] = static_cast<double>(polylines);
  state.counters["ns/piece"] = benchmark::Counter(static_cast<double>(pieces.size()),
                                                  benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}

void sizes(benchmark::internal::Benchmark* b) {
  for (int many : {0, 1})
    for (int n : {128, 256, 512, 1024, 2048}) b->Args({n, many});
  b->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(SignChanges)->Apply(sizes);
BENCHMARK(CellSolve)->Apply(sizes);
BENCHMARK(Join)->Apply(sizes);
BENCHMARK(JoinPieces)->RangeMultiplier(2)->Range(2, 64)->Unit(benchmark::kMillisecond);
