// Contouring phases against grid size, each timed on its own:
//   Search       fill of the node values and the sign-change search, O(n^2);
//   Cells        corner states, in-cell solve (refinement on, each grid edge
//                solved once) and the recording of the pieces with their
//                zeros keyed by grid edge, for every flagged cell, O(K);
//   Join         the join of the recorded pieces into polylines, O(K);
//   ContourPhase the whole contour phase after the search: Cells then Join.
// Counters: pieces/s (the rate of triangle pieces through the phase), ns per
// cell or piece.  On a circle (K ~ n) and on sin(ku) sin(kv) - 0.1 with
// k = n / 32 (many closed components, K ~ n^2 / 32).  JoinPieces times the
// join alone against the number of pieces at a fixed grid, k growing: the
// time per piece grows only as the pieces outgrow the caches.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "contour/Consolidate.h"
#include "contour/ContourBasic.h"
#include "contour/tests/FunctionContour.h"

namespace {

using contourtest::Fn;
using contourtest::FunctionJet;
using contourtest::FunctionSignChanges;
using Contour = ContourBasic<2>::Contour;

double gK = 1;
double circle(double u, double v) { return u * u + v * v - 1.69; }
double blobs(double u, double v) { return std::sin(gK * u) * std::sin(gK * v) - 0.1; }

Grid<2> gridFor(unsigned long n, bool many) {
  double const hi = many ? 2 * std::numbers::pi : 2.0, lo = many ? 0.0 : -2.0;
  return Grid<2>(VecMat::DVec<2>{lo, lo}, VecMat::DVec<2>{hi, hi}, VecMat::UVec<2>{n, n});
}

// The cells phase: every flagged cell solved and its pieces recorded.
void recordCells(Consolidate<2>& consolidate, FunctionSignChanges const& signs, Grid<2> const& grid,
                 FunctionJet const& jet) {
  HyperCube<2, 1> cube(1);
  consolidate.begin_cells(grid, signs.cells().size());
  for (VecMat::UVec<2> const& c : signs.cells()) {
    ContourBasic<2>::fill_vertices(cube, grid, c);
    consolidate.add_cell(cube, jet, c);
  }
}

// range(0) = n, range(1) = 0 circle, 1 many components.
struct Setting {
  explicit Setting(benchmark::State const& state)
      : n(static_cast<unsigned long>(state.range(0))),
        many(state.range(1) != 0),
        grid(gridFor(n, many)),
        f((gK = static_cast<double>(n) / 32, many ? blobs : circle)),
        signs(grid, f),
        jet(f) {
    signs.make();
  }
  unsigned long n;
  bool many;
  Grid<2> grid;
  Fn f;
  FunctionSignChanges signs;
  FunctionJet jet;
};

benchmark::Counter perItem(double items) {
  return benchmark::Counter(items, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Search(benchmark::State& state) {
  Setting s(state);
  for (auto _ : state) {
    s.signs.make();
    benchmark::DoNotOptimize(s.signs.cells().size());
  }
  state.counters["cells"] = static_cast<double>(s.signs.cells().size());
}

void Cells(benchmark::State& state) {
  Setting s(state);
  Contour contour;
  Consolidate<2> consolidate(contour);
  for (auto _ : state) {
    recordCells(consolidate, s.signs, s.grid, s.jet);
    benchmark::DoNotOptimize(consolidate.pieces());
  }
  double const cells = static_cast<double>(s.signs.cells().size());
  state.counters["cells"] = cells;
  state.counters["pieces"] = static_cast<double>(consolidate.pieces());
  state.counters["ns/cell"] = perItem(cells);
}

void joinOf(benchmark::State& state, Grid<2> const& grid, Consolidate<2> const& recorded) {
  std::size_t polylines = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Contour contour;
    Consolidate<2> consolidate = recorded;
    consolidate.bind(contour);
    state.ResumeTiming();
    consolidate.consolidate_in_domain(grid);
    polylines = contour.size();
    benchmark::DoNotOptimize(polylines);
    state.PauseTiming();
    contour.clear();
    state.ResumeTiming();
  }
  double const pieces = static_cast<double>(recorded.pieces());
  state.counters["pieces"] = pieces;
  state.counters["polylines"] = static_cast<double>(polylines);
  state.counters["pieces/s"] = benchmark::Counter(pieces, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["ns/piece"] = perItem(pieces);
}

void Join(benchmark::State& state) {
  Setting s(state);
  Contour unused;
  Consolidate<2> recorded(unused);
  recordCells(recorded, s.signs, s.grid, s.jet);
  joinOf(state, s.grid, recorded);
}

void ContourPhase(benchmark::State& state) {
  Setting s(state);
  std::size_t pieces = 0, polylines = 0;
  for (auto _ : state) {
    Contour contour;
    Consolidate<2> consolidate(contour);
    recordCells(consolidate, s.signs, s.grid, s.jet);
    pieces = consolidate.pieces();
    consolidate.consolidate_in_domain(s.grid);
    polylines = contour.size();
    benchmark::DoNotOptimize(polylines);
    state.PauseTiming();
    contour.clear();
    state.ResumeTiming();
  }
  state.counters["pieces"] = static_cast<double>(pieces);
  state.counters["polylines"] = static_cast<double>(polylines);
  state.counters["pieces/s"] =
      benchmark::Counter(static_cast<double>(pieces), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["ns/piece"] = perItem(static_cast<double>(pieces));
}

// The join alone against the number of pieces: n = 1024, k from 2 to 64.
void JoinPieces(benchmark::State& state) {
  unsigned long const n = 1024;
  gK = static_cast<double>(state.range(0));
  Grid<2> const grid = gridFor(n, true);
  FunctionSignChanges signs(grid, blobs);
  signs.make();
  FunctionJet const jet(blobs);
  Contour unused;
  Consolidate<2> recorded(unused);
  recordCells(recorded, signs, grid, jet);
  joinOf(state, grid, recorded);
}

void sizes(benchmark::internal::Benchmark* b) {
  for (int many : {0, 1})
    for (int n : {512, 1024, 2048}) b->Args({n, many});
  b->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(Search)->Apply(sizes);
BENCHMARK(Cells)->Apply(sizes);
BENCHMARK(Join)->Apply(sizes);
BENCHMARK(ContourPhase)->Apply(sizes);
BENCHMARK(JoinPieces)->RangeMultiplier(2)->Range(2, 64)->Unit(benchmark::kMillisecond);
