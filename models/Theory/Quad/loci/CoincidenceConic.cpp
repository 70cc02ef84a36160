/*
 * Builds the quadratic Q(U) = beta^2 + gamma^2 - alpha^2 from the affine rows alpha, beta, gamma
 * of the law's coefficients and answers questions about its zero set. The constructor fills A, b
 * and c once. value, definite, centre and semiMajor read only A, b and c, while apex and nearApex
 * go back to the rows, and lines hands A, b and c to Conic. centre divides by det A, so centre and
 * semiMajor are meaningful only when definite() holds.
 */
#include "loci/CoincidenceConic.h"

#include "loci/Conic.h"

#include <algorithm>
#include <cmath>

namespace {

double det3(std::array<std::array<double, 3>, 3> const& m) {
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

}  // namespace

CoincidenceConic::CoincidenceConic(HoopyDoopy::Coefficients const& k)
    : p_{{{k.alpha_u, k.alpha_v, k.alpha_0}, {k.beta_u, k.beta_v, k.beta_0}, {k.gamma_u, k.gamma_v, k.gamma_0}}},
      tau_uv_{k.speedU[0], k.speedV[0]},
      tau_0_(k.speed0[0]),
      a_{},
      b_{},
      c_(0.0) {
  // The minus sign on alpha makes the sum of signed row products equal beta^2 + gamma^2 - alpha^2:
  // the u and v entries build A, each u or v entry times the constant builds b, and the constant
  // squared builds c.
  double const sign[3] = {-1.0, 1.0, 1.0};
  for (std::size_t f = 0; f < 3; ++f) {
    auto const& r = p_[f];
    for (std::size_t i = 0; i < 2; ++i) {
      for (std::size_t j = 0; j < 2; ++j) a_[i][j] += sign[f] * r[i] * r[j];
      b_[i] += sign[f] * r[i] * r[2];
    }
    c_ += sign[f] * r[2] * r[2];
  }
}

double CoincidenceConic::value(double u, double v) const {
  return a_[0][0] * u * u + 2 * a_[0][1] * u * v + a_[1][1] * v * v + 2 * (b_[0] * u + b_[1] * v) + c_;
}

double CoincidenceConic::halfTrace(double u, double v) const { return tau_uv_[0] * u + tau_uv_[1] * v + tau_0_; }

bool CoincidenceConic::definite() const { return a_[0][0] > 0.0 && a_[0][0] * a_[1][1] - a_[0][1] * a_[1][0] > 0.0; }

// Solves A x = -b by Cramer's rule, so det A must be nonzero.
VecMat::DVec<2> CoincidenceConic::centre() const {
  double const det = a_[0][0] * a_[1][1] - a_[0][1] * a_[1][0];
  return VecMat::DVec<2>{(-b_[0] * a_[1][1] + b_[1] * a_[0][1]) / det, (-b_[1] * a_[0][0] + b_[0] * a_[1][0]) / det};
}

double CoincidenceConic::semiMajor() const {
  VecMat::DVec<2> const x = centre();
  double const atCentre = value(x[0], x[1]);
  double const mean = 0.5 * (a_[0][0] + a_[1][1]);
  double const spread = std::hypot(0.5 * (a_[0][0] - a_[1][1]), a_[0][1]);
  // The smallest eigenvalue of symmetric A is mean minus spread; for A = diag(1, 4), mean 2.5 and
  // spread 1.5 give 1.
  double const smallest = mean - spread;
  // Along the eigenvector of the smallest eigenvalue lambda, Q = lambda z^2 + Q(centre), whose
  // zero z = sqrt(-Q(centre)/lambda) is the longest semi-axis; a positive Q(centre) is clamped to
  // 0.
  return std::sqrt(std::max(0.0, -atCentre) / smallest);
}

VecMat::DVec<2> CoincidenceConic::apex() const {
  // Normal equations of the 3x2 system [f_u f_v] U = -f_0.
  double n00 = 0, n01 = 0, n11 = 0, r0 = 0, r1 = 0;
  for (auto const& f : p_) {
    n00 += f[0] * f[0];
    n01 += f[0] * f[1];
    n11 += f[1] * f[1];
    r0 -= f[0] * f[2];
    r1 -= f[1] * f[2];
  }
  double const det = n00 * n11 - n01 * n01;
  // Parallel or zero u and v columns leave the normal matrix singular, and the origin is returned.
  if (!(std::fabs(det) > 0.0)) return VecMat::DVec<2>{0.0, 0.0};
  return VecMat::DVec<2>{(r0 * n11 - r1 * n01) / det, (r1 * n00 - r0 * n01) / det};
}

bool CoincidenceConic::nearApex(VecMat::DVec<2> const& lower, VecMat::DVec<2> const& upper) const {
  double const half[2] = {0.5 * (upper[0] - lower[0]), 0.5 * (upper[1] - lower[1])};
  double const mid[2] = {0.5 * (upper[0] + lower[0]), 0.5 * (upper[1] + lower[1])};
  std::array<std::array<double, 3>, 3> m{};
  for (std::size_t f = 0; f < 3; ++f) {
    m[f][0] = half[0] * p_[f][0];
    m[f][1] = half[1] * p_[f][1];
    m[f][2] = p_[f][2] + mid[0] * p_[f][0] + mid[1] * p_[f][1];
  }
  double lengths = 1.0;
  for (std::size_t j = 0; j < 3; ++j) lengths *= std::hypot(m[0][j], m[1][j], m[2][j]);
  // A column that vanishes after scaling makes the determinant zero too, so the plane counts as
  // through the apex.
  if (!(lengths > 0.0)) return true;
  // By Hadamard's inequality |det| never exceeds the product of column lengths, so the test
  // compares a ratio in [0, 1] with apexRatio.
  return std::fabs(det3(m)) <= apexRatio * lengths;
}

std::vector<std::array<double, 3>> CoincidenceConic::lines() const { return Conic(a_, b_, c_).lines(); }
