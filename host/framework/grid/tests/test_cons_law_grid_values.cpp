// The host's grid values of a conservation law and its sign-change search:
// node values against the law's hand-written derivatives, the same bits for
// every team size, the fingerprint that notices each kind of change and
// nothing else, and the searched cells against a brute-force scan, in the
// full and the triangular mode, from a stored map and from a jet's values
// computed by the scan itself.
#include <gtest/gtest.h>

#include <omp.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <list>
#include <random>
#include <stdexcept>
#include <vector>

#include "framework/grid/ConsLawGridValues.h"
#include "framework/law/tests/QuadraticTestLaw.h"
#include "numerics/basics/Grid.h"
#include "riemann/expression/NullExclusion.h"
#include "riemann/expression/SignChangesBasic.h"
#include "riemann/expression/SignChangesGridValues.h"
#include "riemann/expression/SignChangesMapping.h"
#include "riemann/jets/BogdanovTakensJet.h"
#include "riemann/jets/CoincidenceJet.h"
#include "riemann/mappings/GVBogdanovTakensMapping.h"
#include "riemann/mappings/GVCoincidenceMapping.h"

namespace {

using testlaw::QuadraticTestLaw;
using VecMat::DVec;
using VecMat::UVec;
using Cells = std::list<UVec<2>>;
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

template <class Body>
void withThreads(int threads, Body const& body) {
  int const saved = omp_get_max_threads();
  omp_set_num_threads(threads);
  body();
  omp_set_num_threads(saved);
}

class CountingGridValues : public ConsLawGridValues<2> {
 public:
  using ConsLawGridValues<2>::ConsLawGridValues;
  void node_values(State const& state, Values& values) const override {
    calls.fetch_add(1, std::memory_order_relaxed);
    ConsLawGridValues<2>::node_values(state, values);
  }
  void row_values(std::uint64_t i, State const& spacing, Values* out) const override {
    calls.fetch_add(static_cast<long>(grid().n_points()[1]), std::memory_order_relaxed);
    ConsLawGridValues<2>::row_values(i, spacing, out);
  }
  // Node computations since the last call.
  long taken() { return calls.exchange(0); }
  mutable std::atomic<long> calls{0};
};

TEST(ConsLawGridValues, NodeValuesAreTheFluxJetAndTheViscosityTraces) {
  for (bool varying : {false, true}) {
    QuadraticTestLaw law(testlaw::Options{false, varying});
    auto const& p = testlaw::genericParams();
    law.set(p);
    Grid<2> const grid(DVec<2>{-2.0, 0.0}, DVec<2>{3.0, 3.0}, UVec<2>{11ul, 7ul});
    ConsLawGridValues<2> values(law, grid);
    values.update_internal({GridValuesGroup::Flux, GridValuesGroup::Viscosity});
    for (unsigned long i = 0; i < 11; ++i) {
      for (unsigned long j = 0; j < 7; ++j) {
        double const u = -2.0 + 0.5 * i, v = 0.5 * j;
        SCOPED_TRACE(testing::Message() << "varying " << varying << " at " << u << ", " << v);
        double const DF[4] = {2 * p[0] * u + p[1] * v + p[3], p[1] * u + 2 * p[2] * v + p[4],
                              2 * p[5] * u + p[6] * v + p[8], p[6] * u + 2 * p[7] * v + p[9]};
        double const B[4] = {varying ? p[10] + u / 4 : p[10], varying ? p[11] + v / 2 : p[11],
                             varying ? p[12] - u / 8 : p[12], varying ? p[13] + 3 * u * v / 8 : p[13]};
        double const expected[16] = {p[0] * u * u + p[1] * u * v + p[2] * v * v + p[3] * u + p[4] * v,
                                     p[5] * u * u + p[6] * u * v + p[7] * v * v + p[8] * u + p[9] * v, DF[0], DF[1],
                                     DF[2], DF[3], 2 * p[0], p[1], p[1], 2 * p[2], 2 * p[5], p[6], p[6], 2 * p[7],
                                     // adj(B) = [[B11, -B01], [-B10, B00]]
                                     B[3] * DF[0] - B[1] * DF[2] - B[2] * DF[1] + B[0] * DF[3], B[0] + B[3]};
        DVec<16> const& got = values.local_value(UVec<2>{i, j});
        for (std::size_t k = 0; k < 16; ++k)
          EXPECT_NEAR(got[k], expected[k], 1e-13 * (1 + std::abs(expected[k]))) << k;
      }
    }
  }
}

TEST(ConsLawGridValues, BitIdenticalForOneAndFourThreadsAndASerialLoop) {
  QuadraticTestLaw law(testlaw::Options{false, true});
  law.set(testlaw::genericParams());
  Grid<2> const grid(DVec<2>{-2.3, 0.1}, DVec<2>{3.7, 2.9}, UVec<2>{101ul, 67ul});
  ConsLawGridValues<2> one(law, grid), four(law, grid);
  withThreads(1, [&] { one.update_internal({}); });
  withThreads(4, [&] { four.update_internal({}); });
  DVec<2> const h = grid.spacing();
  std::vector<DVec<16>> serial(101 * 67);
  for (unsigned long i = 0; i < 101; ++i)
    for (unsigned long j = 0; j < 67; ++j) one.node_values(grid.local_coords(UVec<2>{i, j}, h), serial[i * 67 + j]);
  ASSERT_EQ(one.values().size(), serial.size());
  ASSERT_EQ(four.values().size(), serial.size());
  EXPECT_EQ(std::memcmp(one.values().data(), serial.data(), serial.size() * sizeof(DVec<16>)), 0);
  EXPECT_EQ(std::memcmp(four.values().data(), serial.data(), serial.size() * sizeof(DVec<16>)), 0);
}

struct FingerprintFixture : testing::Test {
  FingerprintFixture() : grid(DVec<2>{-1.0, 0.0}, DVec<2>{2.0, 1.5}, UVec<2>{7ul, 5ul}), values(law, grid) {
    law.set(testlaw::genericParams());
  }
  // After an update, the table equals one computed from scratch.
  void expectCurrent() {
    ConsLawGridValues<2> fresh(law, grid);
    fresh.update_internal({});
    ASSERT_EQ(values.values().size(), fresh.values().size());
    EXPECT_EQ(std::memcmp(values.values().data(), fresh.values().data(), fresh.values().size() * sizeof(DVec<16>)),
              0);
  }
  long nodes() const { return static_cast<long>(grid.n_points()[0] * grid.n_points()[1]); }

  QuadraticTestLaw law{testlaw::Options{false, true}};
  Grid<2> grid;
  CountingGridValues values;
};

TEST_F(FingerprintFixture, NothingChangedMeansNothingRecomputed) {
  values.update_internal({});
  EXPECT_EQ(values.taken(), nodes());
  for (auto const& groups : {std::list<GridValuesGroup>{}, std::list<GridValuesGroup>{GridValuesGroup::Flux},
                             std::list<GridValuesGroup>{GridValuesGroup::Flux, GridValuesGroup::Viscosity}}) {
    values.update_internal(groups);
    EXPECT_EQ(values.taken(), 0);
  }
  // The mode decides the mapping pass only.
  grid.setMode(1);
  values.update_internal({});
  EXPECT_EQ(values.taken(), 0);
  // Writing a parameter's own value is no change.
  law.p(4) = law.params()[4];
  values.update_internal({});
  EXPECT_EQ(values.taken(), 0);
}

TEST_F(FingerprintFixture, EveryParameterIsNoticed) {
  values.update_internal({});
  values.taken();
  for (std::size_t k = 0; k < 14; ++k) {
    SCOPED_TRACE(k);
    law.p(k) += 0.125;
    values.update_internal({});
    EXPECT_EQ(values.taken(), nodes());
    expectCurrent();
    values.update_internal({});
    EXPECT_EQ(values.taken(), 0);
  }
  // Through the law's own setting, and by the smallest step.
  law.viscParamsNotifier().values()[3] = std::nextafter(law.params()[13], 10.0);
  values.update_internal({});
  EXPECT_EQ(values.taken(), nodes());
  // A parameter that stays NaN is no change.
  law.p(2) = nan;
  values.update_internal({});
  EXPECT_EQ(values.taken(), nodes());
  values.update_internal({});
  EXPECT_EQ(values.taken(), 0);
}

TEST_F(FingerprintFixture, EveryCornerCoordinateAndCountIsNoticed) {
  values.update_internal({});
  values.taken();
  struct Change {
    DVec<2> lower, upper;
    UVec<2> n;
  } const changes[] = {
      {{-1.5, 0.0}, {2.0, 1.5}, {7ul, 5ul}},  {{-1.5, 0.25}, {2.0, 1.5}, {7ul, 5ul}},
      {{-1.5, 0.25}, {2.5, 1.5}, {7ul, 5ul}}, {{-1.5, 0.25}, {2.5, 1.0}, {7ul, 5ul}},
      {{-1.5, 0.25}, {2.5, 1.0}, {8ul, 5ul}}, {{-1.5, 0.25}, {2.5, 1.0}, {8ul, 9ul}},
      {{-1.0, 0.0}, {2.0, 1.5}, {7ul, 5ul}},  // back to the start: still a change from the last update
  };
  for (Change const& c : changes) {
    SCOPED_TRACE(testing::Message() << c.lower << " .. " << c.upper << " n " << c.n);
    grid.reset(c.lower, c.upper, c.n);
    values.update_internal({});
    EXPECT_EQ(values.taken(), nodes());
    expectCurrent();
    values.update_internal({});
    EXPECT_EQ(values.taken(), 0);
  }
}

// ---------------------------------------------------------------------------
// The sign-change search

// The map is written by the test; fill() does nothing.
class PresetSignChanges : public SignChangesBasic<2> {
 public:
  using SignChangesBasic<2>::SignChangesBasic;
  void fill() override {}
  void set(unsigned long i, unsigned long j, double value) { map_.element(UVec<2>{i, j})[0] = value; }
};

// Counts begin() calls and removes the cells on the diagonal.
class DiagonalExclusion : public Exclusion<2> {
 public:
  void begin(Grid<2> const&) const override { ++begun; }
  bool excluded(Grid<2> const&, UVec<2> const& cell) const override { return cell[0] == cell[1]; }
  mutable int begun = 0;
};

// Brute force: every cell, row-major, whose four values hold no NaN, one
// value <= 0 and one >= 0; in mode 1 only cells with all four nodes i + j < NC.
Cells bruteForce(std::vector<std::vector<double>> const& f, int mode, Exclusion<2> const* exclusion,
                 Grid<2> const& grid) {
  Cells cells;
  if (mode == 3) return cells;
  std::size_t const rows = f.size(), columns = f[0].size();
  for (std::size_t i = 0; i + 1 < rows; ++i)
    for (std::size_t j = 0; j + 1 < columns; ++j) {
      bool anyNan = false, nonPositive = false, nonNegative = false, allFilled = true;
      for (std::size_t di = 0; di < 2; ++di)
        for (std::size_t dj = 0; dj < 2; ++dj) {
          double const x = f[i + di][j + dj];
          anyNan |= std::isnan(x);
          nonPositive |= x <= 0.0;
          nonNegative |= x >= 0.0;
          allFilled &= (i + di) + (j + dj) < columns;
        }
      if (anyNan || !nonPositive || !nonNegative) continue;
      if (mode == 1 && !allFilled) continue;
      if (exclusion && exclusion->excluded(grid, UVec<2>{i, j})) continue;
      cells.push_back(UVec<2>{i, j});
    }
  return cells;
}

TEST(SignChangeSearch, SmallCasesOfTheSignRule) {
  Grid<2> const grid(DVec<2>{0.0, 0.0}, DVec<2>{1.0, 1.0}, UVec<2>{3ul, 3ul});
  NullExclusion<2> const none;
  struct Case {
    char const* what;
    double f[3][3];
    Cells cells;
  } const cases[] = {
      {"all positive", {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, {}},
      {"one negative corner", {{1, 2, 3}, {4, 5, 6}, {7, 8, -9}}, {{1ul, 1ul}}},
      {"negative centre", {{1, 2, 3}, {4, -5, 6}, {7, 8, 9}}, {{0ul, 0ul}, {0ul, 1ul}, {1ul, 0ul}, {1ul, 1ul}}},
      {"zero on an edge node", {{1, 0, 3}, {4, 5, 6}, {7, 8, 9}}, {{0ul, 0ul}, {0ul, 1ul}}},
      {"all zero", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {{0ul, 0ul}, {0ul, 1ul}, {1ul, 0ul}, {1ul, 1ul}}},
      {"NaN beside a change", {{-1, 2, 3}, {4, nan, 6}, {7, 8, -9}}, {}},
      {"row of changes", {{-1, -1, -1}, {1, 1, 1}, {1, 1, 1}}, {{0ul, 0ul}, {0ul, 1ul}}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    PresetSignChanges search(grid, none);
    for (unsigned long i = 0; i < 3; ++i)
      for (unsigned long j = 0; j < 3; ++j) search.set(i, j, c.f[i][j]);
    search.search_for_sign_changes();
    EXPECT_EQ(search.cells(), c.cells);
  }
}

TEST(SignChangeSearch, AgreesWithBruteForceInEveryMode) {
  std::mt19937_64 random(77);
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  std::uniform_int_distribution<int> special(0, 19);
  struct Shape {
    unsigned long rows, columns;
  } const shapes[] = {{2, 2}, {9, 9}, {13, 6}, {5, 14}, {260, 300}};  // the last one is scanned by a team
  for (Shape const& s : shapes) {
    for (int mode : {0, 1, 2, 3}) {
      for (bool excluding : {false, true}) {
        SCOPED_TRACE(testing::Message() << s.rows << " x " << s.columns << " mode " << mode << " excluding "
                                        << excluding);
        Grid<2> const grid(DVec<2>{0.0, 0.0}, DVec<2>{1.0, 1.0}, UVec<2>{s.rows, s.columns}, mode);
        DiagonalExclusion const diagonal;
        NullExclusion<2> const none;
        Exclusion<2> const& policy = excluding ? static_cast<Exclusion<2> const&>(diagonal) : none;
        PresetSignChanges search(grid, policy);
        std::vector<std::vector<double>> f(s.rows, std::vector<double>(s.columns));
        for (unsigned long i = 0; i < s.rows; ++i)
          for (unsigned long j = 0; j < s.columns; ++j) {
            int const k = special(random);
            // Mostly one sign, so that not every cell changes sign.
            f[i][j] = k == 0 ? 0.0 : k == 1 ? nan : k < 5 ? -0.5 + 0.1 * value(random) : 0.5 + 0.1 * value(random);
            search.set(i, j, f[i][j]);
          }
        Cells const expected = bruteForce(f, mode, excluding ? &diagonal : nullptr, grid);
        // The scan is split by rows over the team: every team size gives
        // the same cells in the same order, more threads than rows too.
        for (int T : {1, 3, 8}) {
          withThreads(T, [&] { search.search_for_sign_changes(); });
          EXPECT_EQ(search.cells(), expected) << "T = " << T;
        }
        if (excluding) {
          EXPECT_EQ(diagonal.begun, mode == 3 ? 0 : 3);
        }
        for (UVec<2> const& cell : search.cells()) {
          EXPECT_LT(cell[0] + 1, s.rows);
          EXPECT_LT(cell[1] + 1, s.columns);
          if (mode == 1) {
            EXPECT_LT(cell[0] + cell[1] + 2, s.columns) << cell;
          }
        }
      }
    }
  }
}

TEST(SignChangeSearch, CoincidenceCellsOfARealLawInTheFullAndTriangularModes) {
  // The test law's coincidence function is negative inside a small ellipse
  // around (-0.55, -0.35); the box puts it across the anti-diagonal of both
  // grids, so that the triangle cuts the curve.
  QuadraticTestLaw law;
  law.set(testlaw::genericParams());
  CoincidenceJet<2> const jet(law);
  for (UVec<2> const n : {UVec<2>{41ul, 41ul}, UVec<2>{35ul, 60ul}}) {
    std::size_t counts[2] = {0, 0};
    for (int mode : {0, 1}) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << " n " << n);
      Grid<2> const grid(DVec<2>{-1.05, -0.85}, DVec<2>{-0.05, 0.15}, n, mode);
      ConsLawGridValues<2> values(law, grid);
      GVCoincidenceMapping<2> const mapping;
      NullExclusion<2> const none;
      SignChangesGridValues<2, 16> changes(values, mapping, mapping.gridValuesGroups(), none);
      changes.make();

      // The same scan over the jet's values at the nodes.
      DVec<2> const h = grid.spacing();
      std::vector<std::vector<double>> f(n[0], std::vector<double>(n[1]));
      for (unsigned long i = 0; i < n[0]; ++i)
        for (unsigned long j = 0; j < n[1]; ++j) {
          DVec<1> value;
          jet.evaluate(value, grid.local_coords(UVec<2>{i, j}, h));
          f[i][j] = value[0];
        }
      Cells const expected = bruteForce(f, mode, nullptr, grid);
      EXPECT_FALSE(expected.empty());
      EXPECT_EQ(changes.cells(), expected);
      counts[mode] = changes.cells().size();
      if (mode == 1) {
        for (UVec<2> const& cell : changes.cells()) EXPECT_LT(cell[0] + cell[1] + 2, n[1]) << cell;
      }
    }
    // Across the anti-diagonal the triangle keeps only part of the curve.
    EXPECT_LT(counts[1], counts[0]);
  }
}

TEST(SignChangeSearch, NoCellsInModeThree) {
  QuadraticTestLaw law;
  law.set(testlaw::genericParams());
  Grid<2> grid(DVec<2>{-3.0, -3.0}, DVec<2>{3.0, 3.0}, UVec<2>{21ul, 21ul}, 0);
  ConsLawGridValues<2> values(law, grid);
  GVBogdanovTakensMapping<2> const mapping;
  NullExclusion<2> const none;
  SignChangesGridValues<2, 16> changes(values, mapping, mapping.gridValuesGroups(), none);
  changes.make();
  EXPECT_FALSE(changes.cells().empty());
  grid.setMode(3);
  changes.make();
  EXPECT_TRUE(changes.cells().empty());
  EXPECT_EQ(values.values().size(), 21u * 21u);
}

// The scan over the jet's values at the nodes, computed row by row and not
// stored, against a brute-force scan of the same values and against the
// search over the map of the grid values: the same cells in the same order,
// for both loci, a law whose viscosity varies, every mode, with and without
// an exclusion, every team size.  The last grid is scanned by a team.
TEST(SignChangeSearch, TheJetAtTheNodesGivesTheCellsOfTheGridValues) {
  QuadraticTestLaw law({.curvedAccumulation = false, .varyingViscosity = true});
  law.set(testlaw::genericParams());
  CoincidenceJet<2> const coincidence(law);
  BogdanovTakensJet<2> const bogdanovTakens(law);
  GVCoincidenceMapping<2> const gvCoincidence;
  GVBogdanovTakensMapping<2> const gvBogdanovTakens;
  struct Locus {
    char const* name;
    Jet<2, 1> const& jet;
    Mapping<16, 1> const& mapping;
    std::list<GridValuesGroup> groups;
  } const loci[] = {{"coincidence", coincidence, gvCoincidence, gvCoincidence.gridValuesGroups()},
                    {"Bogdanov-Takens", bogdanovTakens, gvBogdanovTakens, gvBogdanovTakens.gridValuesGroups()}};
  for (UVec<2> const n : {UVec<2>{41ul, 41ul}, UVec<2>{23ul, 47ul}, UVec<2>{300ul, 260ul}}) {
    for (Locus const& locus : loci) {
      for (int mode : {0, 1, 2, 3}) {
        for (bool excluding : {false, true}) {
          SCOPED_TRACE(testing::Message()
                       << locus.name << " n " << n << " mode " << mode << " excluding " << excluding);
          Grid<2> const grid(DVec<2>{-2.0, -1.5}, DVec<2>{2.0, 1.5}, n, mode);
          DiagonalExclusion const diagonal;
          NullExclusion<2> const none;
          Exclusion<2> const& policy = excluding ? static_cast<Exclusion<2> const&>(diagonal) : none;

          DVec<2> const h = grid.spacing();
          std::vector<std::vector<double>> f(n[0], std::vector<double>(n[1]));
          for (unsigned long i = 0; i < n[0]; ++i)
            for (unsigned long j = 0; j < n[1]; ++j) {
              DVec<1> value;
              locus.jet.evaluate(value, grid.local_coords(UVec<2>{i, j}, h));
              f[i][j] = value[0];
            }
          Cells const expected = bruteForce(f, mode, excluding ? &diagonal : nullptr, grid);
          if (mode != 3) {
            EXPECT_FALSE(expected.empty());
          }

          ConsLawGridValues<2> values(law, grid);
          SignChangesGridValues<2, 16> stored(values, locus.mapping, locus.groups, policy);
          stored.make();
          EXPECT_EQ(stored.cells(), expected);

          SignChangesMapping<2> computed(grid, locus.jet, policy);
          EXPECT_EQ(&computed.mapping(), &locus.jet);
          for (int T : {1, 3, 8}) {
            withThreads(T, [&] { computed.make(); });
            EXPECT_EQ(computed.cells(), expected) << "T = " << T;
          }
          if (excluding) {
            EXPECT_EQ(diagonal.begun, mode == 3 ? 0 : 4);
          }
        }
      }
    }
  }
}

// A function that fails on one row: the failure leaves the team and make()
// rethrows it, before the exclusion policy is asked about any cell.
TEST(SignChangeSearch, AFailingFunctionIsRethrownAfterTheTeam) {
  struct FailingRow : Mapping<2, 1> {
    void evaluate(VecMat::FixedVector<double, 1>& out, VecMat::FixedVector<double, 2> const& in) const override {
      if (in[0] == 200.0) throw std::runtime_error("row 200 failed");
      out[0] = in[1] - 100.5;
    }
  };
  FailingRow const f;
  DiagonalExclusion const diagonal;
  for (int T : {1, 4}) {
    SCOPED_TRACE(testing::Message() << "T = " << T);
    Grid<2> const grid(DVec<2>{0.0, 0.0}, DVec<2>{299.0, 299.0}, UVec<2>{300ul, 300ul});
    SignChangesMapping<2> search(grid, f, diagonal);
    withThreads(T, [&] { EXPECT_THROW(search.make(), std::runtime_error); });
    EXPECT_EQ(diagonal.begun, 0);
  }
}

}  // namespace
