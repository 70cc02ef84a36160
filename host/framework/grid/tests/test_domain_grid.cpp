// The host's box operations and grid construction: membership with the
// edges included, segment crossings against a brute-force walk along the
// segment, display shapes, and the refused node counts and corners.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>

#include "framework/settings/Shape.h"
#include "numerics/basics/Domain.h"
#include "numerics/basics/Grid.h"

namespace {

using VecMat::DVec;
using VecMat::UVec;
// A quiet NaN fails every ordered comparison. The cases that use it check that a NaN coordinate is
// never inside, never a crossing and never a non-empty shape.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// The box spans x in [-2, 3] and y in [0, 3]. std::nextafter gives the adjacent double just past
// an edge, so the bounds themselves must count as inside and a point one unit in the last place
// beyond them must not.
TEST(DomainInside, EdgesAndCornersAreInsideAndTheNextNumberOutIsNot) {
  Domain<2> const box(DVec<2>{-2.0, 0.0}, DVec<2>{3.0, 3.0});
  struct Case {
    DVec<2> p;
    bool inside;
  } const cases[] = {
      {{-2.0, 0.0}, true},
      {{3.0, 3.0}, true},
      {{-2.0, 3.0}, true},
      {{0.5, 0.0}, true},
      {{3.0, 1.0}, true},
      {{0.5, 1.5}, true},
      {{std::nextafter(-2.0, -3.0), 1.0}, false},
      {{1.0, std::nextafter(3.0, 4.0)}, false},
      {{1.0, std::nextafter(0.0, -1.0)}, false},
      {{nan, 1.0}, false},
      {{1.0, nan}, false},
  };
  // Streaming the point into the failure message names the case that failed.
  for (Case const& c : cases) EXPECT_EQ(box.inside(c.p), c.inside) << c.p;

  Domain<3> const cube(DVec<3>{0.0, -3.0, -5.0}, DVec<3>{3.0, 3.0, 5.0});
  EXPECT_TRUE(cube.inside(DVec<3>{3.0, -3.0, 5.0}));
  // Only z is out: 5.5 is above the upper corner's 5, while x and y lie within their ranges.
  EXPECT_FALSE(cube.inside(DVec<3>{1.0, 1.0, 5.5}));
}

TEST(DomainSegmentIntersection, EntryExitAndNoneCases) {
  Domain<2> const box(DVec<2>{0.0, 0.0}, DVec<2>{1.0, 1.0});
  struct Case {
    DVec<2> a, b;
    bool found;
    DVec<2> x;
  } const cases[] = {
      {{0.5, 0.5}, {2.0, 0.5}, true, {1.0, 0.5}},    // exit
      {{-1.0, 0.5}, {0.5, 0.5}, true, {0.0, 0.5}},   // entry
      {{-1.0, 0.5}, {2.0, 0.5}, true, {0.0, 0.5}},   // through: the entry
      {{0.0, 0.5}, {-1.0, 0.5}, true, {0.0, 0.5}},   // leaving from the edge
      {{-1.0, 1.0}, {1.0, -1.0}, true, {0.0, 0.0}},  // through the corner only
      {{0.25, 0.5}, {0.75, 1.0}, false, {}},         // stays inside, touching the edge
      {{-1.0, 2.0}, {2.0, 2.0}, false, {}},          // misses
      {{2.0, 2.0}, {2.0, 2.0}, false, {}},           // a point outside
      {{nan, 0.5}, {2.0, 0.5}, false, {}},
  };
  for (Case const& c : cases) {
    // The sentinel -7, -7 lets the next check confirm that x is written only when a crossing is
    // reported and is left as it was otherwise.
    DVec<2> x{-7.0, -7.0};
    EXPECT_EQ(box.segmentIntersection(c.a, c.b, x), c.found) << c.a << " -> " << c.b;
    EXPECT_EQ(x, (c.found ? c.x : DVec<2>{-7.0, -7.0})) << c.a << " -> " << c.b;
  }
}

// Each of 300 random segments is sampled at 20001 points and the result is compared with
// segmentIntersection. The fixed seed repeats the same segments on every run. The range [-2.5, 3)
// reaches past the box [-1, 1] x [0, 2] on every side, so either end can fall inside or outside.
TEST(DomainSegmentIntersection, AgreesWithAWalkAlongTheSegment) {
  Domain<2> const box(DVec<2>{-1.0, 0.0}, DVec<2>{1.0, 2.0});
  std::mt19937_64 random(20240611);
  std::uniform_real_distribution<double> coordinate(-2.5, 3.0);
  int const steps = 20000;
  for (int trial = 0; trial < 300; ++trial) {
    DVec<2> const a{coordinate(random), coordinate(random)};
    DVec<2> const b{coordinate(random), coordinate(random)};
    // First and last sampled parameters inside the box.
    int first = -1, last = -1;
    // Since t = s / steps, the parameters run from 0 to 1 inclusive. first and last keep the
    // indices of the first and last samples found in the box.
    for (int s = 0; s <= steps; ++s) {
      double const t = static_cast<double>(s) / steps;
      if (box.inside(a + t * (b - a))) {
        if (first < 0) first = s;
        last = s;
      }
    }
    bool const aInside = box.inside(a), bInside = box.inside(b);
    DVec<2> x;
    bool const found = box.segmentIntersection(a, b, x);
    SCOPED_TRACE(testing::Message() << a << " -> " << b);
    // The box is convex, so with both ends inside the whole segment is inside and no crossing may
    // be reported.
    if (aInside && bInside) {
      EXPECT_FALSE(found);
      continue;
    }
    if (first < 0) {
      // The walk may step over a short chord; then the crossing must be near an edge.
      if (found) {
        EXPECT_LT(std::min({x[0] + 1.0, 1.0 - x[0], x[1], 2.0 - x[1]}), 1e-3);
      }
      continue;
    }
    ASSERT_TRUE(found);
    // If a starts inside, the answer is the exit, near the last inside sample; otherwise it is the
    // entry, near the first. For example, with a inside and last = 12000, the walked point is a +
    // 0.6 (b - a).
    int const expected = aInside ? last : first;
    DVec<2> const walked = a + (static_cast<double>(expected) / steps) * (b - a);
    // The true crossing lies within one sample spacing, |b - a| / steps, of the walked point. The
    // factor 1.0001 and the 1e-12 absorb rounding.
    double const tolerance = norm(b - a) / steps * 1.0001 + 1e-12;
    EXPECT_LE(norm(x - walked), tolerance);
    EXPECT_TRUE(box.inside(x));
    // On the boundary and on the segment's line.
    EXPECT_LT(std::min({std::abs(x[0] + 1.0), std::abs(1.0 - x[0]), std::abs(x[1]), std::abs(2.0 - x[1])}), 1e-12);
    // This is the 2-D cross product of x - a with b - a, which is zero when x lies on the line
    // through a and b. It grows with the square of the segment's length, which is why the bound is
    // scaled by squaredNorm.
    double const cross = (x[0] - a[0]) * (b[1] - a[1]) - (x[1] - a[1]) * (b[0] - a[0]);
    EXPECT_LT(std::abs(cross), 1e-12 * (1.0 + squaredNorm(b - a)));
  }
}

// Each expected shape follows the number of axes where hi is above lo: three give Box, two
// Rectangle, one Segment and none Point. Any axis with hi below lo, or a NaN corner, gives Empty.
TEST(DomainDisplayShape, CountsTheNonZeroExtents) {
  Domain<3> const d3;
  struct Case3 {
    DVec<3> lo, hi;
    Shape shape;
  } const cases3[] = {
      {{0, 0, 0}, {1, 2, 3}, Shape::Box},     {{0, 0, 0}, {1, 2, 0}, Shape::Rectangle},
      {{0, 5, 0}, {0, 5, 3}, Shape::Segment}, {{1, 1, 1}, {1, 1, 1}, Shape::Point},
      {{0, 0, 1}, {1, 1, 0}, Shape::Empty},   {{0, nan, 0}, {1, 1, 1}, Shape::Empty},
  };
  for (Case3 const& c : cases3) EXPECT_EQ(d3.display_shape(c.lo, c.hi), c.shape) << c.lo << " .. " << c.hi;

  Domain<2> const d2;
  EXPECT_EQ(d2.display_shape(DVec<2>{0, 0}, DVec<2>{1, 1}), Shape::Rectangle);
  EXPECT_EQ(d2.display_shape(DVec<2>{0, 0}, DVec<2>{0, 1}), Shape::Segment);
  EXPECT_EQ(d2.display_shape(DVec<2>{2, 2}, DVec<2>{2, 2}), Shape::Point);
  EXPECT_EQ(d2.display_shape(DVec<2>{2, 0}, DVec<2>{1, 1}), Shape::Empty);
}

// Each axis must have between 2 and 4096 nodes, and the message names the first axis that breaks
// this. 1 << 40 checks that a huge count is printed in full in the message.
TEST(GridConstruction, RefusesCountsOutsideTwoTo4096) {
  DVec<2> const lo{0.0, 0.0}, hi{1.0, 1.0};
  struct Case {
    UVec<2> n;
    std::string message;  // empty: accepted
  } const cases[] = {
      {{2ul, 2ul}, ""},
      {{4096ul, 2ul}, ""},
      {{1ul, 5ul}, "Grid: 1 nodes on axis 0; each axis takes from 2 to 4096 nodes"},
      {{0ul, 5ul}, "Grid: 0 nodes on axis 0; each axis takes from 2 to 4096 nodes"},
      {{5ul, 4097ul}, "Grid: 4097 nodes on axis 1; each axis takes from 2 to 4096 nodes"},
      {{5ul, 1ul << 40}, "Grid: 1099511627776 nodes on axis 1; each axis takes from 2 to 4096 nodes"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(testing::Message() << c.n);
    if (c.message.empty()) {
      // The fourth argument sets the mode that mode() returns. The refused cases use the
      // three-argument constructor.
      Grid<2> const grid(lo, hi, c.n, 1);
      EXPECT_EQ(grid.n_points(), c.n);
      EXPECT_EQ(grid.mode(), 1);
      continue;
    }
    try {
      Grid<2> const grid(lo, hi, c.n);
      ADD_FAILURE() << "accepted";
    } catch (std::invalid_argument const& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  // The same limit holds in one dimension: a single node is refused.
  EXPECT_THROW(Grid<1>(DVec<1>{0.0}, DVec<1>{1.0}, UVec<1>{1ul}), std::invalid_argument);
}

// Corners must be finite and must differ on each axis, but either one may be the larger. Reversed
// corners are accepted and give a negative spacing.
TEST(GridConstruction, RefusesCornersThatAreNotFiniteOrEqual) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  UVec<2> const n{3ul, 3ul};
  struct Case {
    DVec<2> lower, upper;
    std::string message;  // empty: accepted
  } const cases[] = {
      {{0.0, 0.0}, {1.0, 1.0}, ""},
      {{1.0, 0.0}, {0.0, 1.0}, ""},  // the nodes run down axis 0
      {{nan, 0.0}, {1.0, 1.0}, "Grid: corners nan and 1 on axis 0; the corners must be finite"},
      {{0.0, 0.0}, {1.0, -nan}, "Grid: corners 0 and -nan on axis 1; the corners must be finite"},
      {{0.0, -inf}, {1.0, 1.0}, "Grid: corners -inf and 1 on axis 1; the corners must be finite"},
      {{0.0, 0.0}, {inf, 1.0}, "Grid: corners 0 and inf on axis 0; the corners must be finite"},
      {{0.5, 0.0}, {0.5, 1.0}, "Grid: both corners are 0.5 on axis 0; the corners must differ on each axis"},
      {{0.0, -2.0}, {1.0, -2.0}, "Grid: both corners are -2 on axis 1; the corners must differ on each axis"},
      // Axis by axis: the corners of axis 0 before the count of axis 0.
      {{3.0, 0.0}, {3.0, nan}, "Grid: both corners are 3 on axis 0; the corners must differ on each axis"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lower << " .. " << c.upper);
    if (c.message.empty()) {
      Grid<2> const grid(c.lower, c.upper, n);
      // Spacing is (upper - lower) / (n - 1). With 3 nodes per axis, the reversed case gives (0 -
      // 1) / 2 = -0.5 on axis 0.
      EXPECT_EQ(grid.spacing(), (DVec<2>{(c.upper[0] - c.lower[0]) / 2.0, (c.upper[1] - c.lower[1]) / 2.0}));
      continue;
    }
    try {
      Grid<2> const grid(c.lower, c.upper, n);
      ADD_FAILURE() << "accepted";
    } catch (std::invalid_argument const& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  // Axis 0 has both a count of 1 and a NaN corner, and the corner error is the one reported.
  // Within an axis, the corners are therefore checked before the count.
  try {
    Grid<2> const grid(DVec<2>{nan, 0.0}, DVec<2>{1.0, 1.0}, UVec<2>{1ul, 3ul});
    ADD_FAILURE() << "accepted";
  } catch (std::invalid_argument const& e) {
    EXPECT_EQ(std::string(e.what()), "Grid: corners nan and 1 on axis 0; the corners must be finite");
  }
  try {
    Grid<1> const line(DVec<1>{2.0}, DVec<1>{2.0}, UVec<1>{5ul});
    ADD_FAILURE() << "accepted";
  } catch (std::invalid_argument const& e) {
    EXPECT_EQ(std::string(e.what()), "Grid: both corners are 2 on axis 0; the corners must differ on each axis");
  }
}

// A refused reset must leave lower, upper and n_points unchanged. The refused inputs are a count
// over the limit (5000), a NaN corner, and equal corners (-5 on axis 0).
TEST(GridConstruction, ResetChangesEverythingOrNothing) {
  Grid<2> grid(DVec<2>{0.0, 0.0}, DVec<2>{1.0, 1.0}, UVec<2>{3ul, 4ul});
  EXPECT_THROW(grid.reset(DVec<2>{-5.0, -5.0}, DVec<2>{5.0, 5.0}, UVec<2>{3ul, 5000ul}), std::invalid_argument);
  EXPECT_EQ(grid.lower(), (DVec<2>{0.0, 0.0}));
  EXPECT_EQ(grid.upper(), (DVec<2>{1.0, 1.0}));
  EXPECT_EQ(grid.n_points(), (UVec<2>{3ul, 4ul}));
  for (DVec<2> const& upper : {DVec<2>{5.0, nan}, DVec<2>{-5.0, 5.0}}) {
    EXPECT_THROW(grid.reset(DVec<2>{-5.0, -5.0}, upper, UVec<2>{11ul, 21ul}), std::invalid_argument);
    EXPECT_EQ(grid.lower(), (DVec<2>{0.0, 0.0}));
    EXPECT_EQ(grid.upper(), (DVec<2>{1.0, 1.0}));
    EXPECT_EQ(grid.n_points(), (UVec<2>{3ul, 4ul}));
  }
  grid.reset(DVec<2>{-5.0, -5.0}, DVec<2>{5.0, 5.0}, UVec<2>{11ul, 21ul});
  EXPECT_EQ(grid.lower(), (DVec<2>{-5.0, -5.0}));
  EXPECT_EQ(grid.upper(), (DVec<2>{5.0, 5.0}));
  EXPECT_EQ(grid.n_points(), (UVec<2>{11ul, 21ul}));
  // After the reset, the spacing on axis 0 is 10 / (11 - 1) = 1 and on axis 1 it is 10 / (21 - 1)
  // = 0.5.
  EXPECT_EQ(grid.spacing(), (DVec<2>{1.0, 0.5}));
}

}  // namespace
