// Checks of the closed-form loci written from the flux alone (not from the
// closed forms): the loci's defining functions, the zero sets of a function
// on a fine grid over a box, and the distance from them to stored curves.
//   - coincidence: disc DF = (DF00 - DF11)^2 + 4 DF01 DF10;
//   - Bogdanov-Takens: prod over the eigenvalues lambda of DF of
//     tr(B^-1 (DF - lambda I)) = t^2 - b t tr DF + b^2 det DF, with
//     t = tr(B^-1 DF), b = tr B^-1 (positive where the eigenvalues are
//     complex);
//   - inflection: the resultant in r = (c, s) of the eigenvector condition
//     r_perp . DF r = 0 and the condition that D2F(r, r) lies along
//     (|r|^2 DF - r . DF r) r_perp, the other eigenvector (both families).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <vector>

#include "tests/LociTestSupport.h"

namespace locuscheck {

using locitest::Params;

struct Point {
  double u, v;
};
using Polyline = std::vector<Point>;

// A fine grid of nodes x nodes over [lower, upper].
struct FineGrid {
  Point lower, upper;
  std::size_t nodes;
  double step(std::size_t axis) const {
    return ((axis == 0 ? upper.u - lower.u : upper.v - lower.v)) / static_cast<double>(nodes - 1);
  }
  bool contains(Point const& p) const { return p.u >= lower.u && p.u <= upper.u && p.v >= lower.v && p.v <= upper.v; }
};

// Where f changes sign along an edge of the fine grid (bisected along the
// edge); an edge counts only where use holds at both its nodes.
constexpr int zeroBisections = 30;
inline std::vector<Point> zeroSet(
    FineGrid const& grid, std::function<double(double, double)> const& f,
    std::function<bool(double, double)> const& use = [](double, double) { return true; }) {
  std::size_t const n = grid.nodes;
  std::vector<double> values(n * n);
  std::vector<char> used(n * n);
  auto node = [&](std::size_t i, std::size_t axis) {
    return (axis == 0 ? grid.lower.u : grid.lower.v) + static_cast<double>(i) * grid.step(axis);
  };
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j) {
      values[i * n + j] = f(node(i, 0), node(j, 1));
      used[i * n + j] = use(node(i, 0), node(j, 1)) ? 1 : 0;
    }
  std::vector<Point> crossings;
  auto edge = [&](std::size_t i0, std::size_t j0, std::size_t i1, std::size_t j1) {
    double const a = values[i0 * n + j0], b = values[i1 * n + j1];
    if (!used[i0 * n + j0] || !used[i1 * n + j1]) return;
    if (!std::isfinite(a) || !std::isfinite(b) || !((a < 0 && b > 0) || (a > 0 && b < 0))) return;
    // Bisection along the edge: a root of high order is located too.
    Point lo{node(i0, 0), node(j0, 1)}, hi{node(i1, 0), node(j1, 1)};
    double flo = a;
    for (int k = 0; k < zeroBisections; ++k) {
      Point const mid{0.5 * (lo.u + hi.u), 0.5 * (lo.v + hi.v)};
      double const fm = f(mid.u, mid.v);
      if (fm == 0) {
        lo = hi = mid;
        break;
      }
      if (std::signbit(fm) == std::signbit(flo)) {
        lo = mid;
        flo = fm;
      } else {
        hi = mid;
      }
    }
    crossings.push_back({0.5 * (lo.u + hi.u), 0.5 * (lo.v + hi.v)});
  };
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j) {
      if (i + 1 < n) edge(i, j, i + 1, j);
      if (j + 1 < n) edge(i, j, i, j + 1);
    }
  return crossings;
}

inline double distanceTo(std::vector<Polyline> const& curves, Point const& p) {
  double best = std::numeric_limits<double>::infinity();
  for (Polyline const& c : curves) {
    if (c.size() == 1) best = std::min(best, std::hypot(p.u - c[0].u, p.v - c[0].v));
    for (std::size_t k = 1; k < c.size(); ++k) {
      double const dx = c[k].u - c[k - 1].u, dy = c[k].v - c[k - 1].v;
      double const len2 = dx * dx + dy * dy;
      double const t =
          len2 > 0 ? std::clamp(((p.u - c[k - 1].u) * dx + (p.v - c[k - 1].v) * dy) / len2, 0.0, 1.0) : 0.0;
      best = std::min(best, std::hypot(p.u - c[k - 1].u - t * dx, p.v - c[k - 1].v - t * dy));
    }
  }
  return best;
}

// The number of zero-set points farther than tol from the curves.
inline std::size_t missed(std::vector<Point> const& zeros, std::vector<Polyline> const& curves, double tol,
                          Point* example) {
  std::size_t n = 0;
  for (Point const& z : zeros)
    if (distanceTo(curves, z) > tol) {
      if (n == 0 && example != nullptr) *example = z;
      ++n;
    }
  return n;
}

template <class Curves, class Coords>
std::vector<Polyline> polylines(Curves const& curves, Coords const& coords) {
  std::vector<Polyline> out;
  for (auto const& curve : curves) {
    Polyline line;
    for (auto const& p : curve) line.push_back(coords(p));
    out.push_back(std::move(line));
  }
  return out;
}

inline double disc(Params const& p, double u, double v) {
  auto const J = quadtest::jacobian(p, u, v);
  return (J[0] - J[3]) * (J[0] - J[3]) + 4 * J[1] * J[2];
}

inline double bogdanovTakensProduct(Params const& p, double u, double v) {
  auto const J = quadtest::jacobian(p, u, v);
  double const b00 = p[10], b01 = p[11], b10 = p[12], b11 = p[13];
  double const det = b00 * b11 - b01 * b10;
  // B^-1 = [[b11, -b01], [-b10, b00]] / det.
  double const t = (b11 * J[0] - b01 * J[2] - b10 * J[1] + b00 * J[3]) / det;
  double const b = (b00 + b11) / det;
  return t * t - b * t * (J[0] + J[3]) + b * b * (J[0] * J[3] - J[1] * J[2]);
}

// Binary forms in (c, s) as coefficients of c^(d-i) s^i, i = 0 .. d.
using Form = std::vector<double>;

inline Form times(Form const& a, Form const& b) {
  Form out(a.size() + b.size() - 1, 0.0);
  for (std::size_t i = 0; i < a.size(); ++i)
    for (std::size_t j = 0; j < b.size(); ++j) out[i + j] += a[i] * b[j];
  return out;
}

inline Form minus(Form const& a, Form const& b) {
  Form out(std::max(a.size(), b.size()), 0.0);
  for (std::size_t i = 0; i < a.size(); ++i) out[i] += a[i];
  for (std::size_t i = 0; i < b.size(); ++i) out[i] -= b[i];
  return out;
}

inline double determinant(std::vector<std::vector<double>> m) {
  std::size_t const n = m.size();
  double det = 1;
  for (std::size_t k = 0; k < n; ++k) {
    std::size_t pivot = k;
    for (std::size_t i = k + 1; i < n; ++i)
      if (std::fabs(m[i][k]) > std::fabs(m[pivot][k])) pivot = i;
    if (m[pivot][k] == 0) return 0;
    if (pivot != k) {
      std::swap(m[pivot], m[k]);
      det = -det;
    }
    det *= m[k][k];
    for (std::size_t i = k + 1; i < n; ++i) {
      double const f = m[i][k] / m[k][k];
      for (std::size_t j = k; j < n; ++j) m[i][j] -= f * m[k][j];
    }
  }
  return det;
}

inline double resultant(Form const& a, Form const& b) {
  std::size_t const m = a.size() - 1, n = b.size() - 1;
  std::vector<std::vector<double>> s(m + n, std::vector<double>(m + n, 0.0));
  for (std::size_t r = 0; r < n; ++r)
    for (std::size_t i = 0; i <= m; ++i) s[r][r + i] = a[i];
  for (std::size_t r = 0; r < m; ++r)
    for (std::size_t i = 0; i <= n; ++i) s[n + r][r + i] = b[i];
  return determinant(s);
}

// The eigenvector form and the inflection form at (u, v).
inline std::array<Form, 2> inflectionForms(Params const& p, double u, double v) {
  auto const J = quadtest::jacobian(p, u, v);
  Form const eigen{J[2], J[3] - J[0], -J[1]};             // r_perp . DF r
  Form const norm2{1, 0, 1};                              // |r|^2
  Form const rayleigh{J[0], J[1] + J[2], J[3]};           // r . DF r
  Form const dfPerp1{J[1], -J[0]}, dfPerp2{J[3], -J[2]};  // DF r_perp
  Form const perp1{0, -1}, perp2{1, 0};                   // r_perp
  Form const w1 = minus(times(norm2, dfPerp1), times(rayleigh, perp1));
  Form const w2 = minus(times(norm2, dfPerp2), times(rayleigh, perp2));
  Form const q1{p[0], 2 * p[1], p[2]}, q2{p[5], 2 * p[6], p[7]};  // D2F(r, r)
  return {eigen, minus(times(q1, w2), times(q2, w1))};
}

inline double inflectionResultant(Params const& p, double u, double v) {
  auto const f = inflectionForms(p, u, v);
  return resultant(f[0], f[1]);
}

inline double evaluateForm(Form const& f, double c, double s) {
  double value = 0;
  std::size_t const d = f.size() - 1;
  for (std::size_t i = 0; i <= d; ++i)
    value += f[i] * std::pow(c, static_cast<double>(d - i)) * std::pow(s, static_cast<double>(i));
  return value;
}

// The family (0 slow, 1 fast) of the eigenvalue of direction phi at (u, v),
// or bothFamilies at a coincidence point (the eigenvalues equal to rounding).
constexpr std::size_t bothFamilies = 2;
inline std::size_t familyOfDirection(Params const& p, double u, double v, double phi) {
  auto const J = quadtest::jacobian(p, u, v);
  double const c = std::cos(phi), s = std::sin(phi);
  double const own = c * (J[0] * c + J[1] * s) + s * (J[2] * c + J[3] * s);
  double const mid = 0.5 * (J[0] + J[3]);
  double const scale = 1 + std::fabs(J[0]) + std::fabs(J[1]) + std::fabs(J[2]) + std::fabs(J[3]);
  if (std::fabs(own - mid) <= 1e-9 * scale) return bothFamilies;
  return own > mid ? 1 : 0;
}

// Normalised residuals of the inflection conditions at (u, v) for phi.
inline double inflectionResidual(Params const& p, double u, double v, double phi) {
  auto const f = inflectionForms(p, u, v);
  double const c = std::cos(phi), s = std::sin(phi);
  auto const J = quadtest::jacobian(p, u, v);
  double const sc = 1 + std::fabs(J[0]) + std::fabs(J[1]) + std::fabs(J[2]) + std::fabs(J[3]);
  double const qs =
      1 + std::fabs(p[0]) + std::fabs(p[1]) + std::fabs(p[2]) + std::fabs(p[5]) + std::fabs(p[6]) + std::fabs(p[7]);
  return std::max(std::fabs(evaluateForm(f[0], c, s)) / sc, std::fabs(evaluateForm(f[1], c, s)) / (sc * qs));
}

// The inflection zero-set points of one family: at each, the real
// eigen-direction on which the inflection form is the smaller decides.
inline std::vector<Point> ofFamily(Params const& p, std::vector<Point> const& zeros, std::size_t family) {
  std::vector<Point> out;
  for (Point const& z : zeros) {
    auto const f = inflectionForms(p, z.u, z.v);
    // Roots of the eigenvector form as angles.
    double const a = f[0][2], b = f[0][1], c = f[0][0];  // a s^2 + b c s + c c^2
    double const d = b * b - 4 * a * c;
    if (d < 0) continue;
    std::array<double, 2> phis{};
    if (std::fabs(a) >= std::fabs(c)) {
      phis = {std::atan2((-b + std::sqrt(d)) / (2 * a), 1.0), std::atan2((-b - std::sqrt(d)) / (2 * a), 1.0)};
    } else {
      phis = {std::atan2(1.0, (-b + std::sqrt(d)) / (2 * c)), std::atan2(1.0, (-b - std::sqrt(d)) / (2 * c))};
    }
    double const r0 = std::fabs(evaluateForm(f[1], std::cos(phis[0]), std::sin(phis[0])));
    double const r1 = std::fabs(evaluateForm(f[1], std::cos(phis[1]), std::sin(phis[1])));
    double const phi = r0 < r1 ? phis[0] : phis[1];
    if (familyOfDirection(p, z.u, z.v, phi) == family) out.push_back(z);
  }
  return out;
}

// The state where two conditions affine in the state, f(u, v) = {f0, f1},
// both vanish (NaN where they are parallel).
template <class F>
Point affineRoot(F const& f) {
  auto const o = f(0.0, 0.0), du = f(1.0, 0.0), dv = f(0.0, 1.0);
  double const a00 = du[0] - o[0], a01 = dv[0] - o[0], a10 = du[1] - o[1], a11 = dv[1] - o[1];
  double const det = a00 * a11 - a01 * a10;
  if (det == 0) return {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};
  return {(-o[0] * a11 + o[1] * a01) / det, (-o[1] * a00 + o[0] * a10) / det};
}

// The inflection state of direction phi: r = (c, s) an eigenvector of DF
// (r_perp . DF r = 0) and D2F(r, r) along the other eigenvector
// (DF - lambda I) r_perp.
inline Point inflectionPointOf(Params const& p, double phi) {
  double const c = std::cos(phi), s = std::sin(phi);
  double const q0 = p[0] * c * c + 2 * p[1] * c * s + p[2] * s * s;
  double const q1 = p[5] * c * c + 2 * p[6] * c * s + p[7] * s * s;
  return affineRoot([&](double u, double v) {
    auto const J = quadtest::jacobian(p, u, v);
    double const Jr0 = J[0] * c + J[1] * s, Jr1 = J[2] * c + J[3] * s;
    double const lambda = c * Jr0 + s * Jr1;
    double const w0 = -J[0] * s + J[1] * c + lambda * s, w1 = -J[2] * s + J[3] * c - lambda * c;
    return std::array<double, 2>{-s * Jr0 + c * Jr1, q0 * w1 - q1 * w0};
  });
}

// The coincidence state of direction phi: r an eigenvector and
// r_perp . DF r_perp = r . DF r (a double eigenvalue).
inline Point coincidencePointOf(Params const& p, double phi) {
  double const c = std::cos(phi), s = std::sin(phi);
  return affineRoot([&](double u, double v) {
    auto const J = quadtest::jacobian(p, u, v);
    double const Jr0 = J[0] * c + J[1] * s, Jr1 = J[2] * c + J[3] * s;
    double const Jp0 = -J[0] * s + J[1] * c, Jp1 = -J[2] * s + J[3] * c;
    return std::array<double, 2>{-s * Jr0 + c * Jr1, -s * Jp0 + c * Jp1 - (c * Jr0 + s * Jr1)};
  });
}

}  // namespace locuscheck
