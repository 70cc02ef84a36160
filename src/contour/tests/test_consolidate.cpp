// Consolidate<2>: segments of a solved cell into polylines (with the exact
// traces of the debug names "Consolidate" and "short polylines") and the
// four joining rules of the in-cell pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <tessik/Debug.h>

#include "contour/Consolidate.h"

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
    const char* rule;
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
