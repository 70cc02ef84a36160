// Consolidate<2>: segments of a solved cell into polylines (with the exact
// traces of the debug names "Consolidate" and "short polylines"), the four
// joining rules of the in-cell pass, and the pieces the domain join records
// for one cell worked by hand (zeros at nodes, along an edge, beside a NaN),
// with its trace, and for two cells that share an edge's zero.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <tessik/Debug.h>

#include "contour/Consolidate.h"
#include "contour/ContourBasic.h"

namespace {

using Polyline = Consolidate<2>::Polyline;
using Polylines = Consolidate<2>::Polylines;

class VertexValues : public Mapping<2, 1> {
 public:
  explicit VertexValues(std::array<double, 4> v) : v_(v) {}
  void evaluate(VecMat::DVec<1>& out, VecMat::DVec<2> const& x) const override {
    out.data_[0] = v_[static_cast<std::size_t>(2 * static_cast<int>(x.data_[0]) + static_cast<int>(x.data_[1]))];
  }

 private:
  std::array<double, 4> v_;
};

// A polyline whose points carry the given soln numbers (and x = soln).
Polyline withSolns(std::vector<unsigned> const& solns) {
  Polyline p;
  for (unsigned s : solns) p.emplace_back(VecMat::DVec<2>{double(s), 0.0}, s, 0, VecMat::UVec<2>{0ul, 0ul});
  return p;
}

std::vector<unsigned> solns(Polyline const& p) {
  std::vector<unsigned> out;
  for (ConsPoint<2> const& q : p) out.push_back(static_cast<unsigned>(q.soln()));
  return out;
}

struct DebugName {
  explicit DebugName(std::string n) : name(std::move(n)) { Debug::add(name, ""); }
  ~DebugName() { Debug::remove(name); }
  std::string name;
};

}  // namespace

TEST(ConsolidateEdges, OneNegativeCornerGivesOnePolylineOfThreeZeros) {
  HyperCube<2, 1> cube(0);
  cube.solve(VertexValues({-1, 1, 1, 1}));
  Polylines list;
  Consolidate<2> consolidate(list);
  VecMat::UVec<2> const cell{7ul, 3ul};
  testing::internal::CaptureStderr();
  consolidate.edges_into_multiPolyline(cube, cell);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(solns(list.front()), (std::vector<unsigned>{0, 1}));
  EXPECT_EQ(solns(list.back()), (std::vector<unsigned>{2, 1}));
  // Face codes of the zeros' edges: 0 -> -1, diagonal -> 0, 3 -> -2.
  EXPECT_EQ(list.front().front().dir(), -1);
  EXPECT_EQ(list.front().back().dir(), 0);
  EXPECT_EQ(list.back().front().dir(), -2);
  EXPECT_EQ(list.front().front().cube(), cell);

  consolidate.join();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(solns(list.front()), (std::vector<unsigned>{0, 1, 2}));
}

TEST(ConsolidateEdges, TraceUnderConsolidate) {
  HyperCube<2, 1> cube(0);
  cube.solve(VertexValues({-1, 1, 1, 1}));
  Polylines list;
  Consolidate<2> consolidate(list);
  DebugName on("Consolidate");
  testing::internal::CaptureStderr();
  consolidate.edges_into_multiPolyline(cube, VecMat::UVec<2>{7ul, 3ul});
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "edge:\n0 0.5\t0\t-1\t7 3\n0.5 0.5\t1\t0\t7 3\n"
            "edge:\n0.5 0\t2\t-2\t7 3\n0.5 0.5\t1\t0\t7 3\n");
}

TEST(ConsolidateEdges, ZeroLengthSegmentIsDroppedWithOptionalWarning) {
  HyperCube<2, 1> cube(0);
  cube.solve(VertexValues({0, 0, 1, 1}));
  for (bool warn : {false, true}) {
    Polylines list;
    Consolidate<2> consolidate(list);
    std::string err;
    {
      std::unique_ptr<DebugName> name = warn ? std::make_unique<DebugName>("short polylines") : nullptr;
      testing::internal::CaptureStderr();
      consolidate.edges_into_multiPolyline(cube, VecMat::UVec<2>{7ul, 3ul});
      err = testing::internal::GetCapturedStderr();
    }
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(solns(list.front()), (std::vector<unsigned>{0, 1}));
    EXPECT_EQ(list.front().front().coords_, (VecMat::DVec<2>{0.0, 0.0}));
    EXPECT_EQ(list.front().back().coords_, (VecMat::DVec<2>{0.0, 1.0}));
    EXPECT_EQ(err, !warn ? ""
                         : "\nWARNING: Consolidate<2>::edges_into_multiPolyline():\n"
                           "Consolidate object has a zero-length polyline:\n"
                           "polyline.front() = 0 0; polyline.back() = 0 0\n"
                           "cube = 7 3 e = 1 point0.soln() = 2 point1.soln() = 0 face0 = 3 face1 = 1\n"
                           "hcube.vertices():\n0 0 1 1\n0 1 0 1\n");
  }
}

TEST(ConsolidateJoin, EachRuleJoinsAtTheSharedZero) {
  struct Case {
    char const* rule;
    std::vector<unsigned> s, p, joined;
  };
  Case const cases[] = {
      {"front-front", {1, 2, 3}, {1, 4}, {3, 2, 1, 4}},
      {"back-front", {1, 2, 3}, {3, 4}, {1, 2, 3, 4}},
      {"front-back", {1, 2}, {5, 6, 1}, {5, 6, 1, 2}},
      {"back-back", {1, 2, 3}, {4, 3}, {1, 2, 3, 4}},
  };
  for (Case const& k : cases) {
    Polylines list{withSolns(k.s), withSolns({8, 9}), withSolns(k.p)};
    Consolidate<2> consolidate(list);
    EXPECT_TRUE(consolidate.join_pass()) << k.rule;
    ASSERT_EQ(list.size(), 2u) << k.rule;
    EXPECT_EQ(solns(list.front()), (std::vector<unsigned>{8, 9})) << k.rule;
    EXPECT_EQ(solns(list.back()), k.joined) << k.rule;
    EXPECT_FALSE(consolidate.join_pass()) << k.rule;
    EXPECT_EQ(list.size(), 2u);
  }
}

TEST(ConsolidateJoin, RepeatedPassesChainEveryPiece) {
  Polylines list{withSolns({0, 1}), withSolns({2, 3}), withSolns({4, 3}), withSolns({1, 2})};
  Consolidate<2> consolidate(list);
  consolidate.join();
  ASSERT_EQ(list.size(), 1u);
  std::vector<unsigned> s = solns(list.front());
  if (s.front() != 0) std::reverse(s.begin(), s.end());
  EXPECT_EQ(s, (std::vector<unsigned>{0, 1, 2, 3, 4}));
}

namespace {

using Points = std::vector<std::array<double, 2>>;

// The domain join of the unit cell (0, 0) of a 2 x 2 grid over [0, 1]^2.
Points unitCellContour(std::array<double, 4> values, std::string* trace = nullptr) {
  Grid<2> const grid(VecMat::DVec<2>{0.0, 0.0}, VecMat::DVec<2>{1.0, 1.0}, VecMat::UVec<2>{2ul, 2ul});
  HyperCube<2, 1> cube(0);
  Polylines list;
  Consolidate<2> consolidate(list);
  std::unique_ptr<DebugName> name = trace ? std::make_unique<DebugName>("Consolidate") : nullptr;
  consolidate.begin_cells(grid, 1);
  testing::internal::CaptureStderr();
  consolidate.add_cell(cube, VertexValues(values), VecMat::UVec<2>{0ul, 0ul});
  std::string const err = testing::internal::GetCapturedStderr();
  if (trace) *trace = err;
  consolidate.consolidate_in_domain(grid);
  EXPECT_LE(list.size(), 1u);
  Points out;
  if (!list.empty())
    for (ConsPoint<2> const& p : list.front()) out.push_back({p.coords_.data_[0], p.coords_.data_[1]});
  return out;
}

}  // namespace

TEST(ConsolidateCells, EachTriangleGivesOnePieceOfTheSignRule) {
  double const nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    char const* what;
    std::array<double, 4> values;
    Points expected;
  };
  // Vertex values in the numbering (0,0), (0,1), (1,0), (1,1); a 0 counts
  // with the values <= 0.  Polylines start at the end of the smaller edge
  // number (edge 3 < edge 0 < edge 2).
  Case const cases[] = {
      {"one corner below", {-1, 1, 1, 1}, {{0.5, 0}, {0.5, 0.5}, {0, 0.5}}},
      {"zero at a corner between - and +", {0, -1, 1, 1}, {{0, 0}, {0.5, 1}}},
      {"zero at a corner, + around", {0, 1, 1, 1}, {}},
      {"zeros along edge 0", {0, 0, 1, 1}, {{0, 0}, {0, 1}}},
      {"zeros along the diagonal, + on both sides", {0, 1, 1, 0}, {{0, 0}, {1, 1}}},
      {"zeros along the diagonal, - on both sides", {0, -1, -1, 0}, {}},
      {"a NaN corner leaves out its triangles", {1, nan, -1, 1}, {{0.5, 0}, {1, 0.5}}},
  };
  for (Case const& k : cases) EXPECT_EQ(unitCellContour(k.values), k.expected) << k.what;
}

TEST(ConsolidateCells, TraceUnderConsolidate) {
  // Simplex 0 joins the diagonal's zero (at vertex 0) to edge 2's; simplex
  // 1 joins edge 3's zero to the diagonal's, both at vertex 0.
  std::string trace;
  unitCellContour({0, -1, 1, 1}, &trace);
  EXPECT_EQ(trace,
            "piece:\n0 0\t1\t0\t0 0\n0.5 1\t2\t2\t0 0\n"
            "piece:\n0 0\t3\t-2\t0 0\n0 0\t1\t0\t0 0\n");
}

TEST(ConsolidateCells, ASharedEdgeIsSolvedOnceAndItsZeroKeptOnce) {
  // Two cells along axis 0 share the edge u = 1/2; f = v - 0.3 crosses it.
  Grid<2> const grid(VecMat::DVec<2>{0.0, 0.0}, VecMat::DVec<2>{1.0, 0.5}, VecMat::UVec<2>{3ul, 2ul});
  class Line : public Mapping<2, 1> {
   public:
    void evaluate(VecMat::DVec<1>& out, VecMat::DVec<2> const& x) const override { out.data_[0] = x.data_[1] - 0.3; }
  } const f;
  HyperCube<2, 1> cube(1);
  Polylines list;
  Consolidate<2> consolidate(list);
  consolidate.begin_cells(grid, 2);
  for (unsigned long i : {0ul, 1ul}) {
    ContourBasic<2>::fill_vertices(cube, grid, VecMat::UVec<2>{i, 0ul});
    consolidate.add_cell(cube, f, VecMat::UVec<2>{i, 0ul});
  }
  // The second cell, (1, 0), sees the shared edge as its edge 0: not solved.
  EXPECT_EQ(cube.edgeSkip(), (VecMat::FixedVector<bool, 5>{true, false, false, false, false}));
  EXPECT_EQ(cube.edgeSolution().data_[0], -1);
  EXPECT_EQ(consolidate.pieces(), 4u);
  consolidate.consolidate_in_domain(grid);
  ASSERT_EQ(list.size(), 1u);
  // u = 0, the two diagonals, u = 1/2 once, u = 1: from edge 0 of cell (0, 0).
  std::vector<double> u;
  for (ConsPoint<2> const& p : list.front()) {
    u.push_back(p.coords_.data_[0]);
    EXPECT_NEAR(p.coords_.data_[1], 0.3, 0.5 / 64);
  }
  EXPECT_EQ(u.size(), 5u);
  EXPECT_TRUE(std::is_sorted(u.begin(), u.end()));
  EXPECT_EQ(u.front(), 0.0);
  EXPECT_EQ(u[2], 0.5);
  EXPECT_EQ(u.back(), 1.0);
  EXPECT_EQ(consolidate.pieces(), 0u);
}
