// InflectionSystem: the two conditions on the state U = (u, v) of an
// inflection point of the Quad law with eigenvector r = (cos phi, sin phi),
// and the directions at which they hold on a whole line.
//
// DF(U) = u Du + v Dv + D0 is affine in U and q(r) = D2F(r, r) is constant.
// With r_perp = (-s, c):
//   - r is an eigenvector of DF(U), of the eigenvalue lambda(U) = r . DF(U) r,
//     on the eigen-line
//         E(phi) . (u, v, 1) = r_perp . DF(U) r = 0;
//   - the other eigenvector is w(U) = (DF(U) - lambda(U) I) r_perp, and the
//     left eigenvector l of lambda is orthogonal to it, so the
//     genuine-nonlinearity function l . q(r) / (l . r) vanishes where q(r)
//     is parallel to w:
//         G(phi) . (u, v, 1) = q(r) x w(U) = 0,
//     affine in U as well.
// For one angle the two lines meet in the point of homogeneous coordinates
// X(phi) = E(phi) x G(phi), unless X(phi)_2 = 0.  Where X(phi) = 0 the two
// conditions are one line (or G vanishes, as where q(r) = 0, or E does,
// where r is an eigenvector everywhere): every state of that line with a
// simple eigenvalue is an inflection point of direction r.
//
// The conditions are compared over a box: in the coordinates x in [-1, 1]^2
// of the box, u = mid + half x, E and G become E~ and G~, and
//     parallel(phi) = |E~ x G~| / (max |E~| max |G~|)
// (maxima over phi) is 0 exactly where X vanishes.  lineAngles() gives its
// zeros in [0, pi): the local minima of a scan of scanAngles angles,
// narrowed by golden sections, where it is below parallelTolerance.
// pointFree(): X_2 vanishes at every scanned angle (the eigen-lines and the
// lines G are parallel for each angle), so no angle has a point.
// allParallel(): X vanishes at every scanned angle.  everywhereAngles():
// the zeros of max(|E~| / max |E~|, |G~| / max |G~|), where both vanish.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "numerics/vecmat/FixedVector.h"

class InflectionSystem {
 public:
  // Angles of the scan over [0, pi), and golden-section steps per minimum.
  static constexpr int scanAngles = 3600;
  static constexpr int goldenSteps = 90;
  // Relative size of E~ x G~ below which the two conditions are one line.
  static constexpr double parallelTolerance = 1e-10;
  // Relative size below which a condition counts as zero.
  static constexpr double zeroTolerance = 1e-10;

  // flux: a1 b1 c1 d1 e1 a2 b2 c2 d2 e2.
  InflectionSystem(double const* flux, VecMat::DVec<2> const& lower, VecMat::DVec<2> const& upper);

  struct Conditions {
    std::array<double, 3> E, G;  // coefficients of u, v and 1
  };
  Conditions at(double phi) const;
  double parallel(double phi) const;

  std::vector<double> lineAngles() const;
  // The angles at which both conditions vanish (relative to their maxima,
  // below zeroTolerance): r is an eigenvector at every state and its family
  // is linearly degenerate there.
  std::vector<double> everywhereAngles() const;
  bool pointFree() const { return pointFree_; }
  bool allParallel() const { return allParallel_; }
  double maxE() const { return maxE_; }
  double maxG() const { return maxG_; }

  // The condition in box coordinates.
  std::array<double, 3> inBox(std::array<double, 3> const& f) const;

 private:
  double vanishing(double phi) const;
  // The local minima of f below parallelTolerance, from its values at the
  // scan's angles, narrowed by golden sections.
  std::vector<double> minima(std::vector<double> const& scan, std::function<double(double)> const& f) const;

  std::array<double, 10> p_;
  std::array<double, 2> mid_, half_;
  double maxE_ = 0.0, maxG_ = 0.0;
  bool pointFree_ = false, allParallel_ = false;
  std::vector<double> scan_;
};
