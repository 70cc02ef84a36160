// CoincidenceConic: the coincidence set of the Quad law as a conic of the
// state plane, and whether the closed forms of the loci along the angle
// hold for the law.
//
// With alpha, beta, gamma the affine parts of DF (HoopyDoopy),
//     disc DF(U) / 4 = Q(U) = beta(U)^2 + gamma(U)^2 - alpha(U)^2
//                    = U^T A U + 2 b^T U + c,
// the cone beta^2 + gamma^2 = alpha^2 cut by the plane U -> (alpha, beta,
// gamma).  Delta = 8 det[alpha; beta; gamma] vanishes when that plane
// passes through the apex: then every eigen-line passes through the apex
// state (the umbilic point, where DF is a multiple of I), the rational point
// of the closed forms is 0/0, and the conic is degenerate (one point, a pair
// of lines, or nothing).  A can have at most one negative eigenvalue, so
// when it is definite it is positive definite and the conic is an ellipse
// about its centre (a point when Delta = 0).
//
// nearApex(box): the plane passes through the apex to rounding, judged on
// the box: the columns (u, v, 1) of the 3x3 matrix of (alpha, beta, gamma),
// the u and v ones scaled by the box's half sizes and the constant one taken
// at the box centre, have a determinant below apexRatio times the product
// of their lengths (or a column vanishes).
#pragma once

#include <array>
#include <vector>

#include "loci/HoopyDoopy.h"
#include "numerics/vecmat/FixedVector.h"

class CoincidenceConic {
 public:
  // The relative determinant below which the plane counts as through the apex.
  static constexpr double apexRatio = 1e-9;

  explicit CoincidenceConic(HoopyDoopy::Coefficients const& k);

  // Q(U) = disc DF(U) / 4.
  double value(double u, double v) const;
  // tr DF(U) / 2, the speed of a coincidence point.
  double halfTrace(double u, double v) const;

  // A positive definite: the conic is an ellipse (or a point) about centre().
  bool definite() const;
  VecMat::DVec<2> centre() const;
  // The largest semi-axis of the ellipse (0 for a point); definite() only.
  double semiMajor() const;

  // The state nearest to alpha = beta = gamma = 0 in the least-squares sense.
  VecMat::DVec<2> apex() const;

  bool nearApex(VecMat::DVec<2> const& lower, VecMat::DVec<2> const& upper) const;

  // The lines of the conic when it is degenerate (Conic::lines).
  std::vector<std::array<double, 3>> lines() const;

 private:
  // Rows alpha, beta, gamma; columns u, v, constant.
  std::array<std::array<double, 3>, 3> p_;
  std::array<double, 2> tau_uv_;
  double tau_0_;
  std::array<std::array<double, 2>, 2> a_;
  std::array<double, 2> b_;
  double c_;
};
