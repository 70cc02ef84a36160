// Clipping a line to a box: the ends lie on the line and on the box's edges,
// in the order of the line's direction (-Lv, Lu), and a line that misses
// the box or has no direction is refused with std::domain_error.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/geometry/GeomUtilities.h"

namespace {

using VecMat::DVec;

TEST(LineRectangleIntersection, EndsOnTheLineAndTheBoxEdges) {
  struct Case {
    char const* name;
    double Lu, Lv, L0;
    std::array<double, 4> ends;  // x1 y1 x2 y2
  };
  // Box [-1, 2] x [0, 1].
  std::vector<Case> const cases = {
      {"horizontal v = 0.5", 0, 1, -0.5, {2, 0.5, -1, 0.5}},  // d = (-1, 0)
      {"vertical u = 1", 1, 0, -1, {1, 0, 1, 1}},             // d = (0, 1)
      {"diagonal v = u", -1, 1, 0, {1, 1, 0, 0}},             // d = (-1, -1)
      {"steep 2u - v = 1", 2, -1, -1, {0.5, 0, 1, 1}},        // d = (1, 2)
      {"along the bottom edge", 0, 2, 0, {2, 0, -1, 0}},
  };
  for (Case const& k : cases) {
    SCOPED_TRACE(k.name);
    auto const e = GeomUtilities::lineRectangleIntersection(k.Lu, k.Lv, k.L0, DVec<2>{-1.0, 0.0}, DVec<2>{2.0, 1.0});
    for (auto const& p : e) {
      EXPECT_NEAR(k.Lu * p.data_[0] + k.Lv * p.data_[1] + k.L0, 0, 1e-14);
      bool const onEdge = std::fabs(p.data_[0] + 1) < 1e-14 || std::fabs(p.data_[0] - 2) < 1e-14 ||
                          std::fabs(p.data_[1]) < 1e-14 || std::fabs(p.data_[1] - 1) < 1e-14;
      EXPECT_TRUE(onEdge);
    }
    // The second end lies further along the direction (-Lv, Lu).
    double const along = -k.Lv * (e[1].data_[0] - e[0].data_[0]) + k.Lu * (e[1].data_[1] - e[0].data_[1]);
    EXPECT_GE(along, 0);
    double const len = std::hypot(e[1].data_[0] - e[0].data_[0], e[1].data_[1] - e[0].data_[1]);
    double const want = std::hypot(k.ends[2] - k.ends[0], k.ends[3] - k.ends[1]);
    EXPECT_NEAR(len, want, 1e-14);
  }
}

TEST(LineRectangleIntersection, LinesThatMissOrAreNotLinesAreRefused) {
  double const nan = std::numeric_limits<double>::quiet_NaN();
  double const inf = std::numeric_limits<double>::infinity();
  struct Case {
    char const* name;
    double Lu, Lv, L0;
  };
  std::vector<Case> const cases = {
      {"above", 0, 1, -3},       {"beside", 1, 0, 5}, {"diagonal past a corner", 1, 1, 3},
      {"no direction", 0, 0, 1}, {"NaN", nan, 1, 0},  {"infinite constant", 1, 1, inf},
  };
  for (Case const& k : cases) {
    SCOPED_TRACE(k.name);
    try {
      GeomUtilities::lineRectangleIntersection(k.Lu, k.Lv, k.L0, DVec<2>{-1.0, 0.0}, DVec<2>{2.0, 1.0});
      ADD_FAILURE() << "no exception";
    } catch (std::domain_error const& e) {
      EXPECT_EQ(std::string(e.what()), "line does not meet rectangle");
    }
  }
}

}  // namespace
