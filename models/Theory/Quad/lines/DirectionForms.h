// The forms of the quadratic flux along one direction of the state plane,
// read from the law's ten flux coefficients and its viscosity matrix.
//
// With r = (c, s) a unit vector and r_perp = (-s, c), the Jacobian moves
// along r by a constant matrix,
//     DF(U + h r) = DF(U) + h M,   M = D2F(r, .) = [[a1 c + b1 s, b1 c + c1 s],
//                                                   [a2 c + b2 s, b2 c + c2 s]],
// and M r = D2F(r, r).  The eigen-line of r is
//     l(U) = r_perp^T DF(U) r = A u + B v + D = 0
// (the states where r is an eigenvector of DF), with speed
// sigma(U) = r^T DF(U) r there.  For a pair U+- = P +- h r with P on the
// eigen-line, Rankine-Hugoniot holds with sigma(P) (the midpoint rule is
// exact for a quadratic flux), and with J = DF(P) - sigma(P) I (so J r = 0)
//     det(DF(U+-) - sigma I) = det(J +- h M) = +- h m(P) + h^2 det M,
//     m(P) = tr(adj(J) M),
// m affine in P.  When D2F(r, r) = 0, M r = 0 as well: J and M share the
// kernel r, every pair on the eigen-line is sonic at both ends, sigma is
// the same along the line (which is parallel to r), and the other
// eigenvalue of B^-1 (DF(U) - sigma I) on the line is its trace
//     g(U) = tr(B^-1 (DF(U) - sigma I)),
// affine along the line with slope tr(B^-1 M).
//
// Affine forms are returned as (coefficient of u, of v, constant); those
// that are affine by the mathematics but computed through products (m) are
// read off exactly from their values at (0, 0), (1, 0) and (0, 1).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>

#include <tessik/Check.h>

class DirectionForms {
 public:
  using Affine = std::array<double, 3>;
  using Matrix = std::array<double, 4>;  // row by row
  using State = std::array<double, 2>;

  // params: the law's 14 parameters; (c, s): the direction, normalised here.
  DirectionForms(std::span<double const> params, double c, double s) {
    TESSIK_CHECK(params.size() == 14, "the Quad law has 14 parameters");
    std::copy(params.begin(), params.end(), p_.begin());
    double const norm = std::hypot(c, s);
    TESSIK_CHECK(norm > 0.0, "a direction is not the zero vector");
    c_ = c / norm;
    s_ = s / norm;
    M_ = {p_[0] * c_ + p_[1] * s_, p_[1] * c_ + p_[2] * s_, p_[5] * c_ + p_[6] * s_, p_[6] * c_ + p_[7] * s_};
  }

  double c() const { return c_; }
  double s() const { return s_; }
  Matrix const& M() const { return M_; }

  Matrix jacobian(State const& U) const {
    double const u = U[0], v = U[1];
    return {p_[0] * u + p_[1] * v + p_[3], p_[1] * u + p_[2] * v + p_[4], p_[5] * u + p_[6] * v + p_[8],
            p_[6] * u + p_[7] * v + p_[9]};
  }

  // The largest second derivative of the flux: the size of M per unit h.
  double hessianSize() const {
    return std::max(
        {std::fabs(p_[0]), std::fabs(p_[1]), std::fabs(p_[2]), std::fabs(p_[5]), std::fabs(p_[6]), std::fabs(p_[7])});
  }

  // D2F(r, r) = M r.
  State curvature() const { return {M_[0] * c_ + M_[1] * s_, M_[2] * c_ + M_[3] * s_}; }

  // l(U) = r_perp^T DF(U) r as (A, B, D).
  Affine eigenLine() const {
    return affineOf([this](State const& U) {
      Matrix const J = jacobian(U);
      return -s_ * (J[0] * c_ + J[1] * s_) + c_ * (J[2] * c_ + J[3] * s_);
    });
  }

  // The point of the eigen-line nearest the origin; none when its gradient
  // vanishes.
  std::optional<State> eigenLineFoot() const {
    auto const [A, B, D] = eigenLine();
    double const n2 = A * A + B * B;
    if (!(n2 > 0.0)) return std::nullopt;
    return State{-D * A / n2, -D * B / n2};
  }

  double speed(State const& U) const {
    Matrix const J = jacobian(U);
    return c_ * (J[0] * c_ + J[1] * s_) + s_ * (J[2] * c_ + J[3] * s_);
  }

  // m(P) = tr(adj(DF(P) - sigma(P) I) M) as an affine form.
  Affine mixed() const {
    return affineOf([this](State const& P) {
      Matrix const J = jacobian(P);
      double const sigma = speed(P);
      double const j00 = J[0] - sigma, j11 = J[3] - sigma;
      // adj(J) = [[j11, -j01], [-j10, j00]].
      return j11 * M_[0] - J[1] * M_[2] - J[2] * M_[1] + j00 * M_[3];
    });
  }

  // tr(B^-1 X) for the viscosity matrix B of the law.
  double viscousTrace(Matrix const& X) const {
    double const b00 = p_[10], b01 = p_[11], b10 = p_[12], b11 = p_[13];
    return (b11 * X[0] - b01 * X[2] - b10 * X[1] + b00 * X[3]) / (b00 * b11 - b01 * b10);
  }

  // The size of B^-1: the sum of its entries' magnitudes.
  double viscosityInverseSize() const {
    return (std::fabs(p_[10]) + std::fabs(p_[11]) + std::fabs(p_[12]) + std::fabs(p_[13])) /
           std::fabs(p_[10] * p_[13] - p_[11] * p_[12]);
  }

  static double evaluate(Affine const& f, State const& U) { return f[0] * U[0] + f[1] * U[1] + f[2]; }

 private:
  template <class F>
  static Affine affineOf(F const& f) {
    double const f0 = f(State{0.0, 0.0});
    return {f(State{1.0, 0.0}) - f0, f(State{0.0, 1.0}) - f0, f0};
  }

  std::array<double, 14> p_{};
  double c_ = 1.0, s_ = 0.0;
  Matrix M_{};
};
