/*
 * Builds marker outlines as lists of point paths inside the box of the given size around a centre.
 * The square is one closed path of five points, its first corner repeated. The cross is two
 * diagonal segments. The combined form splices the cross after the square.
 */
#include "framework/markers/PointForms.h"

namespace {

// The corner of the box around centre at the signs (sx, sy) of the half size.
VecMat::DVec<2> corner(VecMat::DVec<2> const& centre, VecMat::DVec<2> const& size, double sx, double sy) {
  // With centre (1.5, -2), size (0.5, 0.25) and signs (-1, -1), the corner is (1.25, -2.125).
  return VecMat::DVec<2>(centre[0] + sx * 0.5 * size[0], centre[1] + sy * 0.5 * size[1]);
}

}  // namespace

PointForms<2>::Outlines PointForms<2>::makeSquare(VecMat::DVec<2> const& centre, VecMat::DVec<2> const& size) {
  Outline const square{corner(centre, size, -1, -1), corner(centre, size, 1, -1), corner(centre, size, 1, 1),
                       corner(centre, size, -1, 1), corner(centre, size, -1, -1)};
  return {square};
}

PointForms<2>::Outlines PointForms<2>::makeCross(VecMat::DVec<2> const& centre, VecMat::DVec<2> const& size) {
  return {{corner(centre, size, -1, -1), corner(centre, size, 1, 1)},
          {corner(centre, size, -1, 1), corner(centre, size, 1, -1)}};
}

PointForms<2>::Outlines PointForms<2>::makeSquarePlusCross(VecMat::DVec<2> const& centre,
                                                           VecMat::DVec<2> const& size) {
  Outlines forms = makeSquare(centre, size);
  forms.splice(forms.end(), makeCross(centre, size));
  return forms;
}
