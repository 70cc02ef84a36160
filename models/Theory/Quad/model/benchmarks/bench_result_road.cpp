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
// current point (0.1, 0.2).  The correspondences and the closest point run
// after their locus was made once, the secondary-bifurcation extension after
// the secondary-bifurcation locus.  The tables are emptied between
// iterations, outside the timing, so every iteration stores and serialises
// only what its own line stored.  Echo lines and warnings go to a stream that discards them
// (still formatted).  Counters: "jsonBytes", the serialised table's size,
// and "entries", the entries stored by one line (none for the extension,
// the correspondences and the closest point, which store only the current
// state).  With repetitions the aggregates include "min", the fastest
// repetition, the figure least disturbed on a shared machine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <iostream>
#include <streambuf>
#include <string>
#include <vector>

#include "framework/commands/CommandInterpreter.h"
#include "framework/model/IOControl.h"
#include "framework/model/ModelSetup.h"
#include "framework/model/Nerin.h"
#include "model/QuadModel.h"
#include "results/JSONTable.h"
#include "results/Table.h"

namespace {

// Takes every character and keeps none.
class DiscardBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(char const*, std::streamsize n) override { return n; }
};

// Standard output and error into a DiscardBuffer while it lives.
class Silence {
 public:
  Silence() : out_(std::cout.rdbuf(&discard_)), err_(std::cerr.rdbuf(&discard_)) {}
  ~Silence() {
    std::cout.rdbuf(out_);
    std::cerr.rdbuf(err_);
  }
  Silence(Silence const&) = delete;
  Silence& operator=(Silence const&) = delete;

 private:
  DiscardBuffer discard_;
  std::streambuf* out_;
  std::streambuf* err_;
};

void clearTables() {
  JSONTable::table().clear();
  Table<GeomRepresentable>::clearSelection();
  Table<GeomRepresentable>::tableList().clear();
}

// The JSON table as `nerin --json-table` writes it.
std::string serialisedTable() { return JSONTable::text(); }

struct Host {
  Host() : host(model, io), interpreter(host) { setupModelObjects(model, host, io); }
  QuadModel model;
  IOControl io;
  Nerin host;
  CommandInterpreter interpreter;
};

struct Road {
  std::string line;                 // the command line timed; its name names the benchmark
  std::vector<std::string> before;  // lines run once before the timing
};

char const* const currentPoint = "Current Point: 0.1 0.2";

const std::vector<Road> roads = {
    {"Unclassified Hugoniot", {currentPoint}},
    {"Hugoniot", {currentPoint}},
    {"Coincidence", {currentPoint}},
    {"Bogdanov-Takens", {currentPoint}},
    {"Unclassified Inflection", {currentPoint}},
    {"Inflection", {currentPoint}},
    {"Unclassified Double Sonic", {currentPoint}},
    {"Double Sonic", {currentPoint}},
    {"Unclassified Sec. Bif.", {currentPoint}},
    {"Sec. Bif.", {currentPoint}},
    {"Sec. Bif. Extension", {currentPoint, "Sec. Bif."}},
    {"Transitional Boundary Lines", {currentPoint}},
    {"Double Sonic Correspondence", {currentPoint, "Double Sonic"}},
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
