/*
 * Holds Q(U) = U^T A U + 2 b^T U + c, built directly or recovered from six samples, and tests
 * degeneracy on the 3x3 matrix [[A, b], [b^T, c]]. lines() picks its case from det A and the size
 * of A alone and does not call degenerate(), so its output is the zero set only when degenerate()
 * holds. Each line is returned as (f0, f1, f2) for f0 u + f1 v + f2 = 0.
 */
#include "loci/Conic.h"

#include <algorithm>
#include <cmath>

Conic Conic::fromSamples(std::function<double(double, double)> const& f) {
  double const f0 = f(0, 0), fu = f(1, 0), fmu = f(-1, 0), fv = f(0, 1), fmv = f(0, -1), fuv = f(1, 1);
  // Q(1,0) + Q(-1,0) = 2 auu + 2c and Q(1,0) - Q(-1,0) = 4 bu, and the same for v. For f = u^2 +
  // 3: fu = fmu = 4 and f0 = 3 give auu = 1 and bu = 0.
  double const auu = 0.5 * (fu + fmu) - f0, avv = 0.5 * (fv + fmv) - f0;
  double const bu = 0.25 * (fu - fmu), bv = 0.25 * (fv - fmv);
  // Q(1,1) = auu + 2 auv + avv + 2 bu + 2 bv + c, solved for auv. For f = u v, fuv = 1 and every
  // other sample is 0, so auv = 0.5, matching 2 auv u v.
  double const auv = 0.5 * (fuv - f0 - auu - avv - 2 * bu - 2 * bv);
  return Conic({{{auu, auv}, {auv, avv}}}, {bu, bv}, f0);
}

double Conic::value(double u, double v) const {
  return a_[0][0] * u * u + 2 * a_[0][1] * u * v + a_[1][1] * v * v + 2 * (b_[0] * u + b_[1] * v) + c_;
}

bool Conic::degenerate() const {
  double const m[3][3] = {{a_[0][0], a_[0][1], b_[0]}, {a_[1][0], a_[1][1], b_[1]}, {b_[0], b_[1], c_}};
  double const det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                     m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                     m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  double norm2 = 0.0;
  for (auto const& row : m)
    for (double x : row) norm2 += x * x;
  double const norm = std::sqrt(norm2);
  // det M is cubic in the entries, so it is compared with the cube of the Frobenius norm, which
  // makes the test independent of any scaling of Q.
  return std::fabs(det) <= rankRatio * norm * norm * norm;
}

std::vector<std::array<double, 3>> Conic::lines() const {
  std::vector<std::array<double, 3>> out;
  double const scale = std::fabs(a_[0][0]) + std::fabs(a_[1][1]) + 2 * std::fabs(a_[0][1]);
  double const det = a_[0][0] * a_[1][1] - a_[0][1] * a_[1][0];
  // A negative det A means eigenvalues of opposite signs, an indefinite A. The threshold scales
  // with the square of the sum of absolute entries.
  if (scale > 0.0 && det < -rankRatio * scale * scale) {
    // Two lines through the centre along the directions d with d^T A d = 0.
    std::array<double, 2> const x = {(-b_[0] * a_[1][1] + b_[1] * a_[0][1]) / det,
                                     (-b_[1] * a_[0][0] + b_[0] * a_[1][0]) / det};
    double const root = std::sqrt(-det);
    for (double sign : {-1.0, 1.0}) {
      // With d = (t, 1), d^T A d = 0 gives a00 t^2 + 2 a01 t + a11 = 0, whose roots are (-a01 +-
      // sqrt(-det))/a00. Dividing by the larger diagonal entry keeps the denominator away from
      // zero.
      std::array<double, 2> d = std::fabs(a_[0][0]) >= std::fabs(a_[1][1])
                                    ? std::array<double, 2>{(-a_[0][1] + sign * root) / a_[0][0], 1.0}
                                    : std::array<double, 2>{1.0, (-a_[0][1] + sign * root) / a_[1][1]};
      // The normal (-d1, d0) is perpendicular to d, and the constant puts the centre x on the
      // line.
      out.push_back({-d[1], d[0], d[1] * x[0] - d[0] * x[1]});
    }
    return out;
  }
  if (scale > 0.0 && std::fabs(det) <= rankRatio * scale * scale) {
    // A = sigma n n^T: Q = sigma z^2 + 2 (b . n) z + c along z = n . U.
    double const sigma = a_[0][0] + a_[1][1];
    // The eigenvector of the eigenvalue sigma (the larger one when sigma > 0).
    double const angle =
        0.5 * std::atan2(2 * a_[0][1], a_[0][0] - a_[1][1]) + (sigma < 0 ? 0.5 * std::acos(-1.0) : 0.0);
    double const n[2] = {std::cos(angle), std::sin(angle)};
    double const bn = b_[0] * n[0] + b_[1] * n[1];
    double const disc = bn * bn - sigma * c_;
    double const tolerance = rankRatio * (bn * bn + std::fabs(sigma * c_));
    if (disc < -tolerance) return out;
    double const root = std::sqrt(std::max(disc, 0.0));
    // The roots of sigma z^2 + 2 bn z + c = 0 are z = -(bn +- root)/sigma, so the line n . U + (bn
    // + root)/sigma = 0 holds one of them.
    out.push_back({n[0], n[1], (bn + root) / sigma});
    // A discriminant within tolerance of 0 gives a single double line.
    if (disc > tolerance) out.push_back({n[0], n[1], (bn - root) / sigma});
    return out;
  }
  // With A = 0, Q is the affine 2 b . U + c. When b is also zero there is no line, and the list
  // stays empty.
  if (!(scale > 0.0) && (b_[0] != 0.0 || b_[1] != 0.0)) out.push_back({2 * b_[0], 2 * b_[1], c_});
  return out;
}
