// Conic: the quadratic function Q(U) = U^T A U + 2 b^T U + c of the state
// plane and, when it is degenerate, its zero set as lines.
//
// Q is degenerate when det M, M = [[A, b], [b^T, c]], vanishes (|det M| at
// most rankRatio |M|^3, |M| the Frobenius norm).  Its zero set
// is then a point, nothing, or the lines f[0] u + f[1] v + f[2] = 0 given by
// lines():
//   - A indefinite: the two lines through the centre x = -A^-1 b along the
//     directions d with d^T A d = 0;
//   - A = sigma n n^T of rank one: Q = sigma z^2 + 2 (b . n) z + c along
//     z = n . U (degenerate: b along n), two parallel lines n . U = z or one
//     double line;
//   - A = 0: the line 2 b . U + c = 0.
// fromSamples(f) recovers Q from six values of a quadratic function f.
#pragma once

#include <array>
#include <functional>
#include <vector>

class Conic {
 public:
  static constexpr double rankRatio = 1e-10;

  Conic(std::array<std::array<double, 2>, 2> const& a, std::array<double, 2> const& b, double c)
      : a_(a), b_(b), c_(c) {}
  static Conic fromSamples(std::function<double(double, double)> const& f);

  double value(double u, double v) const;
  bool degenerate() const;
  std::vector<std::array<double, 3>> lines() const;

 private:
  std::array<std::array<double, 2>, 2> a_;
  std::array<double, 2> b_;
  double c_;
};
