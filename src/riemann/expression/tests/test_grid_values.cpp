// Grid values, filled grid maps and the sign-change driver: the static row
// split (by formula and by the threads that really ran), values independent
// of the team size, the update test's veto, the node sets of the grid modes,
// the always-on checks, exceptions carried out of the parallel regions, the
// debug-name log scope and the timer texts.
#include <gtest/gtest.h>

#include <omp.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <iostream>
#include <list>
#include <optional>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <tessik/Debug.h>
#include <tessik/Log.h>

#include "notifier/tests/StreamCapture.h"
#include "numerics/basics/Grid.h"
#include "riemann/expression/FilledGridMap.h"
#include "riemann/expression/GridValues.h"
#include "riemann/expression/NullExclusion.h"
#include "riemann/expression/RowSplit.h"
#include "riemann/expression/SignChangesGridValues.h"
#include "riemann/jets/Mapping.h"

namespace {

using VecMat::DVec;
using VecMat::UVec;
using Groups = std::list<GridValuesGroup>;

// Node values that show who computed a node and where: slot 0 the thread,
// slots 1-2 the state, the rest a nonlinear function of the state.
class ProbeGridValues : public GridValues<2, 16> {
 public:
  using GridValues<2, 16>::GridValues;

  void node_values(State const& state, Values& out) const override {
    calls.fetch_add(1, std::memory_order_relaxed);
    if (throwAt && state == *throwAt) throw std::runtime_error("node failed");
    out[0] = omp_get_thread_num();
    out[1] = state[0];
    out[2] = state[1];
    for (std::size_t k = 3; k < 16; ++k)
      out[k] = std::sin(static_cast<double>(k) * state[0]) * std::exp(0.1 * static_cast<double>(k) * state[1]);
  }
  bool needs_update(Groups groups) override {
    ++tests;
    lastGroups = std::move(groups);
    return answer;
  }

  mutable std::atomic<long> calls{0};
  bool answer = true;
  int tests = 0;
  Groups lastGroups;
  std::optional<DVec<2>> throwAt;
};

// On a grid with unit spacing from (0, 0), node (i, j) maps to 1000 + 100 i + j.
class IndexMapping : public Mapping<16, 1> {
 public:
  void evaluate(VecMat::FixedVector<double, 1>& out, VecMat::FixedVector<double, 16> const& in) const override {
    calls.fetch_add(1, std::memory_order_relaxed);
    if (throwAtRow && in[1] == *throwAtRow) throw std::runtime_error("mapping failed");
    out[0] = 1000.0 + 100.0 * in[1] + in[2];
  }
  mutable std::atomic<long> calls{0};
  std::optional<double> throwAtRow;
};

Grid<2> unitGrid(unsigned long rows, unsigned long columns, int mode = 0) {
  return Grid<2>(DVec<2>{0.0, 0.0}, DVec<2>{static_cast<double>(rows - 1), static_cast<double>(columns - 1)},
                 UVec<2>{rows, columns}, mode);
}

// Runs the body with a default team size of T, restoring the previous one.
template <class Body>
void withThreads(int threads, Body const& body) {
  int const saved = omp_get_max_threads();
  omp_set_num_threads(threads);
  body();
  omp_set_num_threads(saved);
}

// ---------------------------------------------------------------------------
// Row split

TEST(StaticRowSplit, BlocksTileTheRowsInThreadOrder) {
  for (std::uint64_t T : {1u, 2u, 3u, 8u}) {
    for (std::uint64_t rows = 0; rows <= 10; ++rows) {
      SCOPED_TRACE(testing::Message() << "T = " << T << ", NR = " << rows);
      std::uint64_t next = 0;
      for (std::uint64_t t = 0; t < T; ++t) {
        RowBlock const block = staticRowBlock(rows, T, t);
        EXPECT_EQ(block.begin, next);
        // floor or ceiling of NR / T, the larger ones first
        std::uint64_t const larger = (rows + T - 1) / T, smaller = rows / T;
        EXPECT_EQ(block.count, t < rows % T ? larger : smaller);
        next += block.count;
      }
      EXPECT_EQ(next, rows);
    }
  }
  EXPECT_EQ(staticRowBlock(3, 2, 0).begin, 0u);
  EXPECT_EQ(staticRowBlock(3, 2, 0).count, 2u);
  EXPECT_EQ(staticRowBlock(3, 2, 1).begin, 2u);
  EXPECT_EQ(staticRowBlock(3, 2, 1).count, 1u);
}

// A grid of NR rows just large enough for a team (NR >= 16: an axis has at
// most 4096 nodes).
unsigned long teamColumns(unsigned long rows) { return (minNodesForTeam + rows - 1) / rows; }

// Every remainder of NR / T, more threads than rows too.
TEST(GridValuesUpdate, EachRowIsComputedByTheThreadOfItsBlock) {
  for (int T : {1, 3, 8, 24}) {
    for (unsigned long rows : {16ul, 17ul, 23ul}) {
      SCOPED_TRACE(testing::Message() << "T = " << T << ", NR = " << rows);
      unsigned long const columns = teamColumns(rows);
      Grid<2> const grid = unitGrid(rows, columns);
      ProbeGridValues values(grid);
      withThreads(T, [&] { values.update_internal({}); });
      ASSERT_EQ(values.values().size(), rows * columns);
      EXPECT_EQ(values.calls.load(), static_cast<long>(rows * columns));
      for (int t = 0; t < T; ++t) {
        RowBlock const block = staticRowBlock(rows, static_cast<std::uint64_t>(T), static_cast<std::uint64_t>(t));
        for (std::uint64_t i = block.begin; i < block.begin + block.count; ++i)
          for (unsigned long j : {0ul, columns / 2, columns - 1}) {
            DVec<16> const& v = values.local_value(UVec<2>{i, j});
            EXPECT_EQ(v[0], t) << "row " << i;
            EXPECT_EQ(v[1], static_cast<double>(i));
            EXPECT_EQ(v[2], static_cast<double>(j));
          }
      }
    }
  }
}

// Below minNodesForTeam nodes no team starts: with eight threads asked for,
// the calling thread computes every node value and maps every node.
TEST(GridValuesUpdate, ASmallGridIsComputedByTheCallingThreadAlone) {
  // Slot 0 and the mapped value: 1 inside a team, 0 outside.
  struct TeamProbe : ProbeGridValues {
    using ProbeGridValues::ProbeGridValues;
    void node_values(State const& state, Values& out) const override {
      ProbeGridValues::node_values(state, out);
      out[0] = omp_in_parallel();
    }
  };
  struct TeamMapping : Mapping<16, 1> {
    void evaluate(VecMat::FixedVector<double, 1>& out, VecMat::FixedVector<double, 16> const&) const override {
      out[0] = omp_in_parallel();
    }
  };
  for (auto const& [rows, columns] : {std::pair{128ul, 128ul}, std::pair{255ul, 257ul}, std::pair{16ul, 4095ul}}) {
    SCOPED_TRACE(testing::Message() << rows << " x " << columns);
    ASSERT_LT(rows * columns, minNodesForTeam);
    Grid<2> const grid = unitGrid(rows, columns);
    TeamProbe values(grid);
    TeamMapping const mapping;
    FilledGridMap<2, 1> map(grid);
    withThreads(8, [&] { map.fill(values, mapping, {}); });
    std::size_t inTeam = 0;
    for (unsigned long i = 0; i < rows; ++i)
      for (unsigned long j = 0; j < columns; ++j)
        inTeam += values.local_value(UVec<2>{i, j})[0] != 0 || map.element(UVec<2>{i, j})[0] != 0;
    EXPECT_EQ(inTeam, 0u);
  }
  // One node more and both passes run in a team.
  Grid<2> const grid = unitGrid(16, 4096);
  TeamProbe values(grid);
  TeamMapping const mapping;
  FilledGridMap<2, 1> map(grid);
  withThreads(8, [&] { map.fill(values, mapping, {}); });
  EXPECT_EQ(values.local_value(UVec<2>{1, 5})[0], 1.0);
  EXPECT_EQ(map.element(UVec<2>{1, 5})[0], 1.0);
}

TEST(GridValuesUpdate, ValuesAreBitIdenticalForAnyTeamSizeAndASerialLoop) {
  Grid<2> const grid(DVec<2>{-2.0, 0.0}, DVec<2>{3.0, 3.0}, UVec<2>{300ul, 260ul});
  ProbeGridValues one(grid), four(grid);
  withThreads(1, [&] { one.update_internal({}); });
  withThreads(4, [&] { four.update_internal({}); });

  DVec<2> const h = grid.spacing();
  std::vector<DVec<16>> serial(300 * 260);
  for (unsigned long i = 0; i < 300; ++i)
    for (unsigned long j = 0; j < 260; ++j) one.node_values(grid.local_coords(UVec<2>{i, j}, h), serial[i * 260 + j]);

  ASSERT_EQ(one.values().size(), serial.size());
  ASSERT_EQ(four.values().size(), serial.size());
  for (std::size_t k = 0; k < serial.size(); ++k) {
    // Slot 0 names the thread; every other slot must agree in every bit.
    EXPECT_EQ(std::memcmp(&one.values()[k][1], &serial[k][1], 15 * sizeof(double)), 0) << k;
    EXPECT_EQ(std::memcmp(&four.values()[k][1], &serial[k][1], 15 * sizeof(double)), 0) << k;
  }
}

TEST(GridValuesUpdate, AnUpdateTestAnsweringFalseComputesNothing) {
  Grid<2> const grid = unitGrid(6, 5);
  ProbeGridValues values(grid);
  Groups const groups{GridValuesGroup::Viscosity, GridValuesGroup::Flux};
  values.update_internal(groups);
  EXPECT_EQ(values.tests, 1);
  EXPECT_EQ(values.lastGroups, groups);
  long const calls = values.calls.load();
  EXPECT_EQ(calls, 30);
  GridValues<2, 16>::Table const before = values.values();

  values.answer = false;
  values.update_internal(groups);
  values.update_internal({});
  EXPECT_EQ(values.tests, 3);
  EXPECT_EQ(values.calls.load(), calls);
  EXPECT_EQ(values.values(), before);
}

TEST(GridValuesUpdate, AFailingNodeIsReportedAfterTheTeamAndLeavesNoTable) {
  Grid<2> const grid = unitGrid(16, 4096);
  ProbeGridValues values(grid);
  values.throwAt = DVec<2>{5.0, 2.0};
  withThreads(4, [&] { EXPECT_THROW(values.update_internal({}), std::runtime_error); });
  EXPECT_TRUE(values.values().empty());
  values.throwAt.reset();
  values.update_internal({});
  EXPECT_EQ(values.values().size(), 16u * 4096u);
}

TEST(GridValuesUpdate, TheGridValuesDebugNameOpensALogScope) {
  Grid<2> const grid = unitGrid(2, 2);
  ProbeGridValues values(grid);
  Debug::add("GridValues", "");  // starts the logging layer before the sink is set
  std::vector<std::string> records;
  tlog::setSink([&](int verbosity, std::string_view text) {
    if (verbosity == 0) records.emplace_back(text);
  });
  values.update_internal({});
  Debug::remove("GridValues");
  values.update_internal({});
  tlog::setSink({});

  // The scope's text is the function's full signature, spelled as the
  // compiler spells it: the member, its argument and the template
  // arguments it was made with.
  ASSERT_EQ(records.size(), 2u);
  ASSERT_EQ(records[0].rfind("{ void GridValues<", 0), 0u) << records[0];
  std::string const signature = records[0].substr(2);
  EXPECT_NE(signature.find(">::update_internal("), std::string::npos) << signature;
  EXPECT_NE(signature.find("GridValuesGroup"), std::string::npos) << signature;
  EXPECT_NE(signature.find("N = 2"), std::string::npos) << signature;
  EXPECT_NE(signature.find("P = 16"), std::string::npos) << signature;
  // The closing record repeats it after the elapsed time.
  std::smatch closing;
  ASSERT_TRUE(std::regex_match(records[1], closing, std::regex("\\} [0-9]+\\.[0-9]{3} s: ([\\s\\S]*)")))
      << records[1];
  EXPECT_EQ(closing[1].str(), signature);
}

// ---------------------------------------------------------------------------
// Filled grid maps

struct ModeCase {
  int mode;
  unsigned long rows, columns;
};

bool covered(ModeCase const& c, unsigned long i, unsigned long j) {
  if (c.mode == 3) return false;
  if (c.mode == 1) return i + j < c.columns;  // j < NC - i
  return true;
}

TEST(FilledGridMapFill, TheModeDecidesWhichNodesAreMapped) {
  ModeCase const cases[] = {{0, 3, 3}, {1, 3, 3}, {1, 5, 3}, {1, 2, 5}, {1, 7, 7}, {3, 3, 3}, {2, 4, 3}};
  for (int T : {1, 8}) {
    for (ModeCase const& c : cases) {
      SCOPED_TRACE(testing::Message() << "T = " << T << ", mode " << c.mode << ", " << c.rows << " x " << c.columns);
      Grid<2> const grid = unitGrid(c.rows, c.columns, c.mode);
      ProbeGridValues values(grid);
      IndexMapping const mapping;
      FilledGridMap<2, 1> map(grid);
      for (unsigned long i = 0; i < c.rows; ++i)
        for (unsigned long j = 0; j < c.columns; ++j) {
          EXPECT_EQ(map.element(UVec<2>{i, j})[0], 0.0);
          map.element(UVec<2>{i, j})[0] = -1.0;
        }
      withThreads(T, [&] { map.fill(values, mapping, {GridValuesGroup::Flux}); });

      EXPECT_EQ(values.calls.load(), static_cast<long>(c.rows * c.columns));
      long expectedCalls = 0;
      for (unsigned long i = 0; i < c.rows; ++i)
        for (unsigned long j = 0; j < c.columns; ++j) {
          bool const in = covered(c, i, j);
          expectedCalls += in;
          EXPECT_EQ(map.element(UVec<2>{i, j})[0], in ? 1000.0 + 100.0 * i + j : -1.0) << i << ", " << j;
        }
      EXPECT_EQ(mapping.calls.load(), expectedCalls);
      // Independently: sum over i < min(NR, NC) of (NC - i) in mode 1.
      if (c.mode == 1) {
        long sum = 0;
        for (unsigned long i = 0; i < std::min(c.rows, c.columns); ++i) sum += static_cast<long>(c.columns - i);
        EXPECT_EQ(expectedCalls, sum);
      }
    }
  }
}

TEST(FilledGridMapFill, TriangularModeOnThreeByThreeFillsExactlySixNodes) {
  Grid<2> const grid = unitGrid(3, 3, 1);
  ProbeGridValues values(grid);
  IndexMapping const mapping;
  FilledGridMap<2, 1> map(grid);
  map.fill(values, mapping, {});
  std::vector<std::pair<unsigned long, unsigned long>> filled;
  for (unsigned long i = 0; i < 3; ++i)
    for (unsigned long j = 0; j < 3; ++j)
      if (map.element(UVec<2>{i, j})[0] != 0.0) filled.emplace_back(i, j);
  EXPECT_EQ(filled,
            (std::vector<std::pair<unsigned long, unsigned long>>{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {2, 0}}));
}

TEST(FilledGridMapFill, FollowsTheGridWhenItsCountsChange) {
  Grid<2> grid = unitGrid(3, 3);
  ProbeGridValues values(grid);
  IndexMapping const mapping;
  FilledGridMap<2, 1> map(grid);
  map.fill(values, mapping, {});
  grid.reset(DVec<2>{0.0, 0.0}, DVec<2>{4.0, 5.0}, UVec<2>{5ul, 6ul});
  map.fill(values, mapping, {});
  ASSERT_EQ(map.values().rows(), 5u);
  ASSERT_EQ(map.values().columns(), 6u);
  for (unsigned long i = 0; i < 5; ++i)
    for (unsigned long j = 0; j < 6; ++j) EXPECT_EQ(map.element(UVec<2>{i, j})[0], 1000.0 + 100.0 * i + j);
}

// The counts change from 3 x 6 to 5 x 4 (spacing 2, triangular mode): the
// mapped triangle i + j < 4 takes the new values 1000 + 200 i + 2 j, the rest
// of the block both matrices have keeps the old 1000 + 100 i + j, the new
// rows are 0.
TEST(FilledGridMapFill, NewCountsKeepTheOverlapAndZeroTheRest) {
  for (int T : {1, 8}) {
    SCOPED_TRACE(testing::Message() << "T = " << T);
    Grid<2> grid = unitGrid(3, 6);
    ProbeGridValues values(grid);
    IndexMapping const mapping;
    FilledGridMap<2, 1> map(grid);
    withThreads(T, [&] { map.fill(values, mapping, {}); });
    grid.reset(DVec<2>{0.0, 0.0}, DVec<2>{8.0, 6.0}, UVec<2>{5ul, 4ul});
    grid.setMode(1);
    withThreads(T, [&] { map.fill(values, mapping, {}); });
    ASSERT_EQ(map.values().rows(), 5u);
    ASSERT_EQ(map.values().columns(), 4u);
    for (unsigned long i = 0; i < 5; ++i)
      for (unsigned long j = 0; j < 4; ++j) {
        double const expected = i + j < 4 ? 1000.0 + 200.0 * i + 2.0 * j : i < 3 ? 1000.0 + 100.0 * i + j : 0.0;
        EXPECT_EQ(map.element(UVec<2>{i, j})[0], expected) << i << ", " << j;
      }
  }
}

// New objects in every mode: an 8-thread first fill equals, bit for bit, a
// serial loop over the nodes: the node values everywhere; in the map the
// mapping where the mode covers the node and 0 elsewhere.
TEST(FirstFill, EightThreadsMatchASerialLoopBitForBitInEveryMode) {
  for (int mode : {0, 1, 2, 3}) {
    // The last one is large enough for a team.
    for (auto const& [rows, columns] : {std::pair{37ul, 29ul}, std::pair{29ul, 37ul}, std::pair{256ul, 257ul}}) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << ", " << rows << " x " << columns);
      Grid<2> const grid(DVec<2>{-2.0, 0.0}, DVec<2>{3.0, 3.0}, UVec<2>{rows, columns}, mode);
      ProbeGridValues values(grid);
      IndexMapping const mapping;
      std::optional<FilledGridMap<2, 1>> map;
      withThreads(8, [&] {
        map.emplace(grid);
        map->fill(values, mapping, {});
      });

      ModeCase const c{mode, rows, columns};
      DVec<2> const h = grid.spacing();
      ASSERT_EQ(values.values().size(), rows * columns);
      for (unsigned long i = 0; i < rows; ++i)
        for (unsigned long j = 0; j < columns; ++j) {
          DVec<16> node;
          values.node_values(grid.local_coords(UVec<2>{i, j}, h), node);
          // Slot 0 names the thread.
          ASSERT_EQ(std::memcmp(&values.local_value(UVec<2>{i, j})[1], &node[1], 15 * sizeof(double)), 0)
              << i << ", " << j;
          DVec<1> mapped(0.0);
          if (covered(c, i, j)) mapping.evaluate(mapped, node);
          ASSERT_EQ(std::memcmp(&map->element(UVec<2>{i, j}), &mapped, sizeof mapped), 0) << i << ", " << j;
        }
    }
  }
}

TEST(FilledGridMapFill, AFailingMappingIsReportedAfterTheTeam) {
  Grid<2> const grid = unitGrid(16, 4096);
  ProbeGridValues values(grid);
  IndexMapping mapping;
  mapping.throwAtRow = 6.0;
  FilledGridMap<2, 1> map(grid);
  withThreads(4, [&] { EXPECT_THROW(map.fill(values, mapping, {}), std::runtime_error); });
}

TEST(GridValuesDeathTest, AlwaysOnChecks) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Grid<2> const grid = unitGrid(4, 3);
  Grid<2> const other = unitGrid(4, 3);
  ProbeGridValues values(grid);
  EXPECT_DEATH(values.local_value(UVec<2>{0ul, 0ul}),
               "check failed: .*: the grid values are computed for every node of the grid");
  values.update_internal({});
  EXPECT_DEATH(values.local_value(UVec<2>{4ul, 0ul}),
               "check failed: .*: 0 <= point\\[i\\] and point\\[i\\] < grid_\\.n_points\\(\\)\\[i\\]");
  EXPECT_DEATH(values.local_value(UVec<2>{0ul, 3ul}),
               "check failed: .*: 0 <= point\\[i\\] and point\\[i\\] < grid_\\.n_points\\(\\)\\[i\\]");

  IndexMapping const mapping;
  FilledGridMap<2, 1> map(other);
  EXPECT_DEATH(map.fill(values, mapping, {}), "check failed: .*: &\\(grid_\\) == &\\(gridValues\\.grid\\(\\)\\)");

  // An update test that vetoes the first update leaves no table to map.
  ProbeGridValues vetoed(grid);
  vetoed.answer = false;
  FilledGridMap<2, 1> unmapped(grid);
  EXPECT_DEATH(unmapped.fill(vetoed, mapping, {}),
               "check failed: .*: the grid values are computed for every node of the grid");
}

// ---------------------------------------------------------------------------
// Sign changes and the timer texts

// Rows 0-1 below zero, rows 2.. above: the cells of row 1 change sign.
class RowThreshold : public Mapping<16, 1> {
 public:
  void evaluate(VecMat::FixedVector<double, 1>& out, VecMat::FixedVector<double, 16> const& in) const override {
    out[0] = in[1] - 1.5;
  }
};

std::vector<std::string> lines(std::string const& text) {
  std::vector<std::string> result;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

TEST(SignChangesMake, WritesNothingWithoutTheTimerDebugName) {
  Grid<2> const grid = unitGrid(5, 4);
  ProbeGridValues values(grid);
  RowThreshold const mapping;
  NullExclusion<2> const exclusion;
  SignChangesGridValues<2, 16> changes(values, mapping, {GridValuesGroup::Flux}, exclusion);
  EXPECT_EQ(&changes.grid(), &grid);
  EXPECT_EQ(changes.groups(), (Groups{GridValuesGroup::Flux}));

  StreamCapture err(std::cerr);
  changes.make();
  EXPECT_EQ(err.text(), "");
  EXPECT_EQ(values.lastGroups, (Groups{GridValuesGroup::Flux}));
  std::list<UVec<2>> const expected{{1ul, 0ul}, {1ul, 1ul}, {1ul, 2ul}};
  EXPECT_EQ(changes.cells(), expected);
}

TEST(SignChangesMake, UnderTimerWritesTheThreeTextsAndTwoReportsInOrder) {
  Grid<2> const grid = unitGrid(5, 4);
  ProbeGridValues values(grid);
  RowThreshold const mapping;
  NullExclusion<2> const exclusion;
  SignChangesGridValues<2, 16> changes(values, mapping, {}, exclusion);

  Debug::add("timer", "");
  std::string text;
  {
    StreamCapture err(std::cerr);
    changes.make();
    text = err.text();
  }
  Debug::remove("timer");

  std::vector<std::string> const got = lines(text);
  ASSERT_EQ(got.size(), 5u) << text;
  std::regex const report("wall, .* user \\+ .* system = .* CPU");
  EXPECT_EQ(got[0], "SignChangesBasic<2>::make():");
  EXPECT_EQ(got[1], "time for fill():");
  EXPECT_TRUE(std::regex_search(got[2], report)) << got[2];
  EXPECT_EQ(got[3], "time for sign_changes():");
  EXPECT_TRUE(std::regex_search(got[4], report)) << got[4];
  // Six decimals of seconds.
  EXPECT_TRUE(std::regex_search(got[2], std::regex("^ *[0-9]+\\.[0-9]{6}s wall"))) << got[2];
  EXPECT_EQ(changes.cells().size(), 3u);
}

}  // namespace
