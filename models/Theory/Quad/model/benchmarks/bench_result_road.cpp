// The whole road of a result as a script meets it, one benchmark per locus
// command: the command line through the host's interpreter (its name looked
// up in the host's command factory, a new command made and run: make, draw
// into the host's scene lists replacing the last drawing, store into the
// result tables and the current state), then the JSON table serialised as
// `nerin --json-table` writes it (one blank per level, invalid UTF-8
// replaced), into memory.
//
// Each benchmark builds the host as `nerin` does (a QuadModel, the host
// object at its default grids: 101 x 101 nodes, 41 x 41 for the grids of
// state pairs, and setupModelObjects) with the model's default law and the
// current point (0.1, 0.2); the double-sonic rows first set a law that has
// double-sonic lines (the default law has none).  The correspondences and
// the closest point run after their locus was made once, the
// secondary-bifurcation extension after the secondary-bifurcation locus.
// The tables are emptied between iterations, outside the timing, so every
// iteration stores and serialises only what its own line stored.  Echo
// lines and warnings go to a stream that discards them (still formatted).  Counters: "jsonBytes", the serialised table's size,
// and "entries", the entries stored by one line (none for the extension,
// the correspondences and the closest point, which store only the current
// state).  With repetitions the aggregates include "min", the fastest
// repetition, the figure least disturbed on a shared machine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "ResultRoad.h"

namespace {

using resultroad::clearTables;
using resultroad::currentPoint;
using resultroad::Host;
using resultroad::serialisedTable;
using resultroad::Silence;

struct Road {
  std::string line;                 // the command line timed; its name names the benchmark
  std::vector<std::string> before;  // lines run once before the timing
};

// The default law has no double-sonic lines; this one has lines at two
// angles of the box.
char const* const doubleSonicLaw = "Duke Flux Params: 3 3 -1 0.001";

const std::vector<Road> roads = {
    {"Unclassified Hugoniot", {currentPoint}},
    {"Hugoniot", {currentPoint}},
    {"Coincidence", {currentPoint}},
    {"Bogdanov-Takens", {currentPoint}},
    {"Unclassified Inflection", {currentPoint}},
    {"Inflection", {currentPoint}},
    {"Unclassified Double Sonic", {doubleSonicLaw, currentPoint}},
    {"Double Sonic", {doubleSonicLaw, currentPoint}},
    {"Unclassified Sec. Bif.", {currentPoint}},
    {"Sec. Bif.", {currentPoint}},
    {"Sec. Bif. Extension", {currentPoint, "Sec. Bif."}},
    {"Transitional Boundary Lines", {currentPoint}},
    {"Double Sonic Correspondence", {doubleSonicLaw, currentPoint, "Double Sonic"}},
    {"Sec. Bif. Correspondence", {currentPoint, "Sec. Bif."}},
    {"Transitional Boundary Lines Closest Point at provided point", {currentPoint, "Transitional Boundary Lines"}},
};

void runRoad(benchmark::State& state, Road const& road) {
  Silence silence;
  clearTables();
  Host h;
  for (std::string const& line : road.before) {
    if (!h.interpreter.runLine(line)) {
      state.SkipWithError(("refused: " + line).c_str());
      return;
    }
  }
  clearTables();
  std::size_t bytes = 0;
  std::size_t entries = 0;
  for (auto _ : state) {
    if (!h.interpreter.runLine(road.line)) {
      state.SkipWithError(("refused: " + road.line).c_str());
      break;
    }
    const std::string text = serialisedTable();
    benchmark::DoNotOptimize(text.data());
    bytes = text.size();
    entries = JSONTable::table().size();
    state.PauseTiming();
    clearTables();
    state.ResumeTiming();
  }
  state.counters["jsonBytes"] = static_cast<double>(bytes);
  state.counters["entries"] = static_cast<double>(entries);
}

bool const registered = [] {
  for (const Road& road : roads)
    benchmark::RegisterBenchmark(road.line.c_str(), [&road](benchmark::State& state) { runRoad(state, road); })
        ->Unit(benchmark::kMillisecond)
        ->ComputeStatistics("min",
                            [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
  return true;
}();

}  // namespace
