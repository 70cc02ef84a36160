// The marker outlines: exact corners of the box centre -/+ size/2, the
// square closed, the cross as the two diagonals, and the combined form as
// the square followed by the cross.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <vector>

#include "framework/markers/PointForms.h"

namespace {

using Outline = PointForms<2>::Outline;
using Outlines = PointForms<2>::Outlines;
using Pt = std::vector<double>;

std::vector<std::vector<Pt>> plain(Outlines const& forms) {
  std::vector<std::vector<Pt>> out;
  for (Outline const& o : forms) {
    out.emplace_back();
    for (VecMat::DVec<2> const& p : o) out.back().push_back({p[0], p[1]});
  }
  return out;
}

// A centre off the origin and a size of different width and height, all
// exact in binary, so the corners compare exactly.
VecMat::DVec<2> const centre(1.5, -2.0);
VecMat::DVec<2> const size(0.5, 0.25);
Pt const lowLeft{1.25, -2.125}, lowRight{1.75, -2.125}, upRight{1.75, -1.875}, upLeft{1.25, -1.875};

TEST(PointForms, SquareIsOneClosedOutlineThroughTheFourCorners) {
  EXPECT_EQ(plain(PointForms<2>::makeSquare(centre, size)),
            (std::vector<std::vector<Pt>>{{lowLeft, lowRight, upRight, upLeft, lowLeft}}));
}

TEST(PointForms, CrossIsTheTwoDiagonals) {
  EXPECT_EQ(plain(PointForms<2>::makeCross(centre, size)),
            (std::vector<std::vector<Pt>>{{lowLeft, upRight}, {upLeft, lowRight}}));
}

TEST(PointForms, SquarePlusCrossIsTheSquareThenTheDiagonals) {
  EXPECT_EQ(plain(PointForms<2>::makeSquarePlusCross(centre, size)),
            (std::vector<std::vector<Pt>>{
                {lowLeft, lowRight, upRight, upLeft, lowLeft}, {lowLeft, upRight}, {upLeft, lowRight}}));
}

// Every form spans exactly the box: its extent in each coordinate is the
// size, centred on the centre.
TEST(PointForms, EveryFormSpansExactlyTheBoxOfItsSize) {
  VecMat::DVec<2> const c(-3.0, 7.0);
  VecMat::DVec<2> const s(0.003, 0.0125);
  for (auto form : {&PointForms<2>::makeSquare, &PointForms<2>::makeCross, &PointForms<2>::makeSquarePlusCross}) {
    Outlines const forms = form(c, s);
    ASSERT_FALSE(forms.empty());
    for (int k = 0; k < 2; ++k) {
      double lo = INFINITY, hi = -INFINITY;
      for (Outline const& o : forms)
        for (VecMat::DVec<2> const& p : o) {
          lo = std::fmin(lo, p[k]);
          hi = std::fmax(hi, p[k]);
        }
      EXPECT_NEAR(hi - lo, s[k], 1e-15) << k;
      EXPECT_NEAR(0.5 * (hi + lo), c[k], 1e-15) << k;
    }
  }
}

}  // namespace
