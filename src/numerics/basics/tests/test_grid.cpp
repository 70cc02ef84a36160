// Grids and boxes: node coordinates against lower + p (upper - lower)/(n - 1)
// on boxes where that is exact, the corners, the always-on index check, and
// the corner pointers of copied and assigned boxes, and the corners seen as
// one array by a notifier of vectors.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>

#include "notifier/Notifier.h"
#include "numerics/basics/Boundary.h"
#include "numerics/basics/Domain.h"
#include "numerics/basics/Grid.h"

namespace {

using VecMat::DVec;
using VecMat::UVec;

struct CornerCase {
  DVec<2> lower, upper;
  UVec<2> n;
};

// Boxes and counts whose spacing and nodes are exact binary fractions or
// integers, so that the upper corner is reached exactly.
CornerCase const cornerCases[] = {
    {{-2.0, 0.0}, {3.0, 3.0}, {6ul, 4ul}},   // spacing (1, 1)
    {{-2.0, 0.0}, {3.0, 3.0}, {11ul, 7ul}},  // spacing (0.5, 0.5)
    {{-1.0, -1.0}, {1.0, 1.0}, {5ul, 3ul}},  // spacing (0.5, 1)
    {{0.0, -8.0}, {1.0, 8.0}, {2ul, 65ul}},  // spacing (1, 0.25)
};

TEST(Grid, SpacingAndCornersOfExactBoxes) {
  for (CornerCase const& c : cornerCases) {
    Grid<2> const grid(c.lower, c.upper, c.n);
    DVec<2> const h = grid.spacing();
    for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(h[i], (c.upper[i] - c.lower[i]) / static_cast<double>(c.n[i] - 1));
    EXPECT_EQ(grid.local_coords(UVec<2>{0ul, 0ul}, h), c.lower);
    EXPECT_EQ(grid.local_coords(UVec<2>{c.n[0] - 1, c.n[1] - 1}, h), c.upper);
    EXPECT_EQ(grid.local_coords(UVec<2>{c.n[0] - 1, 0ul}, h), (DVec<2>{c.upper[0], c.lower[1]}));
    EXPECT_EQ(grid.local_coords(UVec<2>{0ul, c.n[1] - 1}, h), (DVec<2>{c.lower[0], c.upper[1]}));
  }
}

TEST(Grid, NodesStepBySpacingAlongEachAxis) {
  // (-2, 0)..(3, 3) with 11 x 7 nodes: node (i, j) = (-2 + i/2, j/2).
  Grid<2> const grid(DVec<2>{-2.0, 0.0}, DVec<2>{3.0, 3.0}, UVec<2>{11ul, 7ul});
  DVec<2> const h = grid.spacing();
  for (unsigned long i = 0; i < 11; ++i)
    for (unsigned long j = 0; j < 7; ++j)
      EXPECT_EQ(grid.local_coords(UVec<2>{i, j}, h), (DVec<2>{-2.0 + 0.5 * i, 0.5 * j}));

  Grid<1> const line(DVec<1>{1.0}, DVec<1>{2.0}, UVec<1>{5ul});
  EXPECT_EQ(line.spacing(), DVec<1>{0.25});
  EXPECT_EQ(line.local_coords(UVec<1>{3ul}, line.spacing()), DVec<1>{1.75});
}

TEST(GridDeathTest, IndexOutsideTheGridStops) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Grid<2> const grid(DVec<2>{0.0, 0.0}, DVec<2>{1.0, 1.0}, UVec<2>{4ul, 3ul});
  DVec<2> const h = grid.spacing();
  char const* const text = "check failed: .*: 0 <= point\\[i\\] and point\\[i\\] < n_points_\\[i\\]";
  EXPECT_DEATH(grid.local_coords(UVec<2>{4ul, 0ul}, h), text);
  EXPECT_DEATH(grid.local_coords(UVec<2>{0ul, 3ul}, h), text);
  Grid<1> const line(DVec<1>{0.0}, DVec<1>{1.0}, UVec<1>{2ul});
  EXPECT_DEATH(line.local_coords(UVec<1>{2ul}, line.spacing()), text);
}

TEST(Domain, ConstructionKeepsTheCornersInTheObject) {
  Domain<2> const zero;
  EXPECT_EQ(zero.lower(), (DVec<2>{0.0, 0.0}));
  EXPECT_EQ(zero.upper(), (DVec<2>{0.0, 0.0}));
  EXPECT_EQ(zero.shape(), 0);

  Domain<2> box(DVec<2>{-2.0, 0.0}, DVec<2>{3.0, 3.0});
  EXPECT_EQ(box.lower(), (DVec<2>{-2.0, 0.0}));
  EXPECT_EQ(box.upper(), (DVec<2>{3.0, 3.0}));
  auto const* begin = reinterpret_cast<char const*>(&box);
  auto const* lower = reinterpret_cast<char const*>(&box.lower());
  EXPECT_TRUE(lower >= begin && lower < begin + sizeof box);

  Boundary<2> const boundary(DVec<2>{-1.0, -1.0}, DVec<2>{1.0, 1.0});
  EXPECT_EQ(boundary.lower(), (DVec<2>{-1.0, -1.0}));
  EXPECT_EQ(boundary.upper(), (DVec<2>{1.0, 1.0}));
  EXPECT_EQ(boundary.code(), 0);
  EXPECT_FALSE(boundary.flag());
}

TEST(Domain, CopiesAndAssignmentsOwnTheirCorners) {
  Domain<3> source(DVec<3>{0.0, -3.0, -5.0}, DVec<3>{3.0, 3.0, 5.0});
  source.shape() = 2;

  Domain<3> copy(source);
  EXPECT_EQ(copy.lower(), source.lower());
  EXPECT_EQ(copy.upper(), source.upper());
  EXPECT_EQ(copy.shape(), 2);
  EXPECT_NE(&copy.lower(), &source.lower());
  copy.lower()[0] = 7.0;
  EXPECT_EQ(source.lower()[0], 0.0);

  Domain<3> assigned;
  Domain<3> const* const before = &assigned;
  DVec<3> const* const ownLower = &assigned.lower();
  assigned = source;
  EXPECT_EQ(&assigned, before);
  EXPECT_EQ(&assigned.lower(), ownLower);
  EXPECT_EQ(assigned.lower(), source.lower());
  EXPECT_EQ(assigned.upper(), source.upper());
  EXPECT_EQ(assigned.shape(), 2);
  source.upper()[2] = -1.0;
  EXPECT_EQ(assigned.upper()[2], 5.0);

  // The copy of a temporary outlives it with valid corners.
  Domain<2> kept = Domain<2>(DVec<2>{1.0, 2.0}, DVec<2>{3.0, 4.0});
  kept = Domain<2>(DVec<2>{5.0, 6.0}, DVec<2>{7.0, 8.0});
  EXPECT_EQ(kept.lower(), (DVec<2>{5.0, 6.0}));
  EXPECT_EQ(kept.upper(), (DVec<2>{7.0, 8.0}));
}

TEST(Domain, CornersAreOneArrayLowerThenUpper) {
  Domain<3> box(DVec<3>{0.0, -3.0, -5.0}, DVec<3>{3.0, 3.0, 5.0});
  EXPECT_EQ(&box.corners()[0], &box.lower());
  EXPECT_EQ(&box.corners()[1], &box.upper());
  Domain<3> const copy(box);
  EXPECT_EQ(&copy.corners()[0], &copy.lower());
  EXPECT_EQ(&copy.corners()[1], &copy.upper());

  // A notifier of two vectors over the array writes and reads both corners.
  Notifier<DVec<3>> corners("Box", box.corners().data(), 2, {"lower", "upper"});
  std::ostringstream os;
  corners.insert(os);
  EXPECT_EQ(os.str(), "Box: 2 0 -3 -5 3 3 5\n");
  std::istringstream is("2 1 2 3 4 5 6");
  corners.extract(is);
  EXPECT_EQ(box.lower(), (DVec<3>{1.0, 2.0, 3.0}));
  EXPECT_EQ(box.upper(), (DVec<3>{4.0, 5.0, 6.0}));
  EXPECT_EQ(copy.lower(), (DVec<3>{0.0, -3.0, -5.0}));
}

}  // namespace
