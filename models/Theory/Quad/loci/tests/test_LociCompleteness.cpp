// Completeness of the closed-form loci: on a table of laws (named ones and
// random ones with a fixed seed), every in-box branch of a fine-grid zero
// set of the locus' defining function, computed here from the flux alone,
// lies on the stored curves; in the box consecutive stored points are within
// the tracer's step (no segment joins across a pole); the classified
// inflection locus holds only points of its family and its change points lie
// on the locus.  The defining functions:
//   - coincidence: disc DF = (DF00 - DF11)^2 + 4 DF01 DF10;
//   - Bogdanov-Takens: prod over the eigenvalues lambda of DF of
//     tr(B^-1 (DF - lambda I)) = t^2 - b t tr DF + b^2 det DF, with
//     t = tr(B^-1 DF), b = tr B^-1 (positive where the eigenvalues are
//     complex);
//   - inflection: the resultant in r = (c, s) of the eigenvector condition
//     r_perp . DF r = 0 and the condition that D2F(r, r) lies along
//     (|r|^2 DF - r . DF r) r_perp, the other eigenvector (both families).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <functional>
#include <limits>
#include <list>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "loci/QuadBogdanovTakens.h"
#include "loci/QuadCoincidence.h"
#include "loci/QuadInflection.h"
#include "tests/LociTestSupport.h"

namespace {

using locitest::Params;
using locitest::Settings;

constexpr double half = 2.0;  // the box [-2, 2]^2
constexpr unsigned long samples = 100;
constexpr unsigned long fineNodes = 401;  // the reference grid
constexpr double fineStep = 2 * half / (fineNodes - 1);
constexpr double hmax = 2 * half * std::numbers::sqrt2 / samples;  // the tracer's step over the box

struct Point {
  double u, v;
};
using Polyline = std::vector<Point>;

bool inBox(Point const& p) { return std::fabs(p.u) <= half && std::fabs(p.v) <= half; }

// Where f changes sign along an edge of the fine grid (linear interpolation).
std::vector<Point> zeroSet(std::function<double(double, double)> const& f) {
  std::vector<double> values(fineNodes * fineNodes);
  auto node = [](std::size_t i) { return -half + static_cast<double>(i) * fineStep; };
  for (std::size_t i = 0; i < fineNodes; ++i)
    for (std::size_t j = 0; j < fineNodes; ++j) values[i * fineNodes + j] = f(node(i), node(j));
  std::vector<Point> crossings;
  auto edge = [&](std::size_t i0, std::size_t j0, std::size_t i1, std::size_t j1) {
    double const a = values[i0 * fineNodes + j0], b = values[i1 * fineNodes + j1];
    if (!std::isfinite(a) || !std::isfinite(b) || !((a < 0 && b > 0) || (a > 0 && b < 0))) return;
    double const w = a / (a - b);
    crossings.push_back({node(i0) + w * (node(i1) - node(i0)), node(j0) + w * (node(j1) - node(j0))});
  };
  for (std::size_t i = 0; i < fineNodes; ++i)
    for (std::size_t j = 0; j < fineNodes; ++j) {
      if (i + 1 < fineNodes) edge(i, j, i + 1, j);
      if (j + 1 < fineNodes) edge(i, j, i, j + 1);
    }
  return crossings;
}

double distanceTo(std::vector<Polyline> const& curves, Point const& p) {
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
std::size_t missed(std::vector<Point> const& zeros, std::vector<Polyline> const& curves, double tol, Point* example) {
  std::size_t n = 0;
  for (Point const& z : zeros)
    if (distanceTo(curves, z) > tol) {
      if (n == 0 && example != nullptr) *example = z;
      ++n;
    }
  return n;
}

// The longest segment of the curves with an end in the box.
double longestInBoxSegment(std::vector<Polyline> const& curves) {
  double longest = 0;
  for (Polyline const& c : curves)
    for (std::size_t k = 1; k < c.size(); ++k)
      if (inBox(c[k]) || inBox(c[k - 1]))
        longest = std::max(longest, std::hypot(c[k].u - c[k - 1].u, c[k].v - c[k - 1].v));
  return longest;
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

double disc(Params const& p, double u, double v) {
  auto const J = quadtest::jacobian(p, u, v);
  return (J[0] - J[3]) * (J[0] - J[3]) + 4 * J[1] * J[2];
}

double bogdanovTakensProduct(Params const& p, double u, double v) {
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

Form times(Form const& a, Form const& b) {
  Form out(a.size() + b.size() - 1, 0.0);
  for (std::size_t i = 0; i < a.size(); ++i)
    for (std::size_t j = 0; j < b.size(); ++j) out[i + j] += a[i] * b[j];
  return out;
}

Form minus(Form const& a, Form const& b) {
  Form out(std::max(a.size(), b.size()), 0.0);
  for (std::size_t i = 0; i < a.size(); ++i) out[i] += a[i];
  for (std::size_t i = 0; i < b.size(); ++i) out[i] -= b[i];
  return out;
}

double determinant(std::vector<std::vector<double>> m) {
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

double resultant(Form const& a, Form const& b) {
  std::size_t const m = a.size() - 1, n = b.size() - 1;
  std::vector<std::vector<double>> s(m + n, std::vector<double>(m + n, 0.0));
  for (std::size_t r = 0; r < n; ++r)
    for (std::size_t i = 0; i <= m; ++i) s[r][r + i] = a[i];
  for (std::size_t r = 0; r < m; ++r)
    for (std::size_t i = 0; i <= n; ++i) s[n + r][r + i] = b[i];
  return determinant(s);
}

// The eigenvector form and the inflection form at (u, v).
std::array<Form, 2> inflectionForms(Params const& p, double u, double v) {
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

double inflectionResultant(Params const& p, double u, double v) {
  auto const f = inflectionForms(p, u, v);
  return resultant(f[0], f[1]);
}

double evaluateForm(Form const& f, double c, double s) {
  double value = 0;
  std::size_t const d = f.size() - 1;
  for (std::size_t i = 0; i <= d; ++i)
    value += f[i] * std::pow(c, static_cast<double>(d - i)) * std::pow(s, static_cast<double>(i));
  return value;
}

// The family (0 slow, 1 fast) of the eigenvalue of direction phi at (u, v),
// or bothFamilies at a coincidence point (the eigenvalues equal to rounding).
constexpr std::size_t bothFamilies = 2;
std::size_t familyOfDirection(Params const& p, double u, double v, double phi) {
  auto const J = quadtest::jacobian(p, u, v);
  double const c = std::cos(phi), s = std::sin(phi);
  double const own = c * (J[0] * c + J[1] * s) + s * (J[2] * c + J[3] * s);
  double const mid = 0.5 * (J[0] + J[3]);
  double const scale = 1 + std::fabs(J[0]) + std::fabs(J[1]) + std::fabs(J[2]) + std::fabs(J[3]);
  if (std::fabs(own - mid) <= 1e-9 * scale) return bothFamilies;
  return own > mid ? 1 : 0;
}

// Normalised residuals of the inflection conditions at (u, v) for phi.
double inflectionResidual(Params const& p, double u, double v, double phi) {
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
std::vector<Point> ofFamily(Params const& p, std::vector<Point> const& zeros, std::size_t family) {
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

// DF symmetric (a2 = b1, b2 = c1, d2 = e1), DF = (0.1 u + 0.4 v - 0.4/3) I
// at the umbilic point (0, 2/3): the plane of the Jacobian's parts passes
// through the apex.
quadtest::Flux10 const symmetricFlux = {1, 0.5, -1, 0, 2.0 / 3, 0.5, -1, 0.3, 2.0 / 3, 0.4 / 3};
VecMat::DVec<2> const symmetricUmbilic{0.0, 2.0 / 3};
// No linear terms: every locus is made of rays from the origin.
quadtest::Flux10 const homogeneousFlux = {0.7, -0.4, 0.9, 0, 0, 0.3, 0.8, -0.6, 0, 0};

struct Law {
  std::string name;
  Params params;
  // The plane of the Jacobian's parts passes through the apex: the
  // coincidence and Bogdanov-Takens loci are the grid form, whose points are
  // a cell of the 41 x 41 grid apart.
  bool throughApex = false;
};

constexpr double gridCell = 2 * half * std::numbers::sqrt2 / 40;

std::vector<Law> laws() {
  std::vector<Law> table = {
      {"default", locitest::withViscosity(quadtest::dukeFlux(-1, 0.001, 0.25))},
      {"duke (3, -1, 0.001)", locitest::withViscosity(quadtest::dukeFlux(3, -1, 0.001))},
      {"unbounded (3, -0.5, 0.05)", locitest::withViscosity(quadtest::unboundedFlux(3, -0.5, 0.05))},
      {"unbounded (-1, 0.2, 0.1)", locitest::withViscosity(quadtest::unboundedFlux(-1, 0.2, 0.1))},
      {"unbounded, skew viscosity",
       locitest::withViscosity(quadtest::unboundedFlux(3, -0.5, 0.05), locitest::skewViscosity)},
      {"coincidence repro",
       locitest::withViscosity({0.21, 0.94, 0.57, 0.58, -0.89, -0.26, -0.83, -0.61, -0.57, 0.72})},
      {"symmetric Jacobian", locitest::withViscosity(symmetricFlux), true},
      {"homogeneous", locitest::withViscosity(homogeneousFlux, locitest::skewViscosity), true},
  };
  std::mt19937_64 rng(19);
  for (int k = 0; k < 8; ++k) table.push_back({"random " + std::to_string(k), quadtest::randomParams(rng)});
  return table;
}

// Tolerance of a zero-set point's distance to the stored curves: the
// interpolation error of the fine grid and the chords' sagitta.
constexpr double coverTolerance = 2 * fineStep;
// The step in the box, with rounding.
constexpr double stepTolerance = hmax * (1 + 1e-9);

struct Made {
  explicit Made(Params const& p)
      : s(samples, 1e-6, 41, half), grid1(VecMat::DVec<1>{0.0}, VecMat::DVec<1>{1.0}, VecMat::UVec<1>{11ul}) {
    locitest::setParams(s.law, p);
  }
  Settings s;
  Grid<1> grid1;
};

TEST(LociCompleteness, CoincidenceCoversTheZeroSetOfTheDiscriminant) {
  for (Law const& law : laws()) {
    SCOPED_TRACE(law.name);
    Made m(law.params);
    QuadCoincidence locus(m.s.law, m.s.scales, m.s.gridValues, m.s.attributes, m.s.projection, m.s.interval,
                          m.s.mode);
    locus.make();
    auto curves = polylines(locus.plCurve(), [](ClassPoint<2> const& q) { return Point{q.coords[0], q.coords[1]}; });
    for (ClassPoint<2> const& q : locus.isolatedCoincidencePoints())
      curves.push_back({Point{q.coords[0], q.coords[1]}});
    auto const zeros = zeroSet([&](double u, double v) { return disc(law.params, u, v); });
    Point example{};
    EXPECT_EQ(missed(zeros, curves, coverTolerance, &example), 0u)
        << "of " << zeros.size() << ", e.g. (" << example.u << ", " << example.v << ")";
    EXPECT_LE(longestInBoxSegment(curves), law.throughApex ? gridCell : stepTolerance);
  }
}

TEST(LociCompleteness, BogdanovTakensCoversTheZeroSetOfItsProduct) {
  std::vector<Law> table = laws();
  for (Law const& law : table) {
    SCOPED_TRACE(law.name);
    Made m(law.params);
    QuadBogdanovTakens locus(m.s.law, m.s.scales, m.s.gridValues, m.s.sense, m.s.attributes, m.s.projection,
                             m.s.interval, m.s.mode);
    locus.make();
    auto const curves = polylines(locus.plCurve(), [](ClassPoint<2> const& q) {
      return Point{q.coords[0], q.coords[1]};
    });
    auto const zeros = zeroSet([&](double u, double v) { return bogdanovTakensProduct(law.params, u, v); });
    Point example{};
    EXPECT_EQ(missed(zeros, curves, coverTolerance, &example), 0u)
        << "of " << zeros.size() << ", e.g. (" << example.u << ", " << example.v << ")";
    EXPECT_LE(longestInBoxSegment(curves), law.throughApex ? gridCell : stepTolerance);
  }
}

TEST(LociCompleteness, InflectionCoversTheZeroSetOfTheResultantFamilyByFamily) {
  for (Law const& law : laws()) {
    SCOPED_TRACE(law.name);
    Made m(law.params);
    QuadUnclassifiedInflection unclassified(m.s.law, m.s.scales, m.s.gridValues, m.grid1, m.s.sense, m.s.projection,
                                            m.s.mode);
    unclassified.make();
    auto const curves = polylines(unclassified.plCurve(), [](ConsPoint<3> const& q) {
      return Point{q.coords_[0], q.coords_[1]};
    });
    auto const zeros = zeroSet([&](double u, double v) { return inflectionResultant(law.params, u, v); });
    Point example{};
    EXPECT_EQ(missed(zeros, curves, coverTolerance, &example), 0u)
        << "of " << zeros.size() << ", e.g. (" << example.u << ", " << example.v << ")";
    EXPECT_LE(longestInBoxSegment(curves), stepTolerance);

    for (Family family : {Family::Slow, Family::Fast}) {
      std::size_t const k = family == Family::Fast ? 1 : 0;
      SCOPED_TRACE(k);
      QuadInflection locus(unclassified, m.s.law, m.s.scales, family, m.s.sense, m.s.attributes, m.s.projection,
                           m.s.interval);
      locus.make();
      auto const comps = polylines(locus.plCurve(), [](ClassInflPoint<2> const& q) {
        return Point{q.coords[0], q.coords[1]};
      });
      // A family's locus stops within a step of where the family changes.
      EXPECT_EQ(missed(ofFamily(law.params, zeros, k), comps, coverTolerance + hmax, &example), 0u)
          << "e.g. (" << example.u << ", " << example.v << ")";
      std::size_t wrong = 0;
      for (auto const& comp : locus.plCurve())
        for (ClassInflPoint<2> const& q : comp) {
          double const phi = std::numbers::pi * q.coords[2];
          std::size_t const of = familyOfDirection(law.params, q.coords[0], q.coords[1], phi);
          if (of != k && of != bothFamilies) ++wrong;
        }
      EXPECT_EQ(wrong, 0u);
      for (ClassInflPoint<2> const& q : locus.classification().changePointList_)
        EXPECT_LE(inflectionResidual(law.params, q.coords[0], q.coords[1], std::numbers::pi * q.coords[2]), 1e-9)
            << q.coords[0] << " " << q.coords[1];
    }
  }
}

// The repros: the points and branches the earlier sampling and degenerate
// rule lost.
TEST(LociRepros, CoincidenceOfARandomLawIsItsCurveNotTheOrigin) {
  Made m(locitest::withViscosity({0.21, 0.94, 0.57, 0.58, -0.89, -0.26, -0.83, -0.61, -0.57, 0.72}));
  m.s.scales.scales().front() = VecMat::DVec<2>(1.0, 0.0);
  QuadCoincidence locus(m.s.law, m.s.scales, m.s.gridValues, m.s.attributes, m.s.projection, m.s.interval, m.s.mode);
  locus.make();
  EXPECT_TRUE(locus.isolatedCoincidencePoints().empty());
  std::size_t inside = 0;
  for (auto const& curve : locus.plCurve())
    for (ClassPoint<2> const& q : curve) inside += inBox({q.coords[0], q.coords[1]}) ? 1 : 0;
  EXPECT_GT(inside, 100u);
}

TEST(LociRepros, SymmetricJacobianHasItsUmbilicPointAndInflectionLinesThroughIt) {
  Params const p = locitest::withViscosity(symmetricFlux);
  Made m(p);
  QuadCoincidence coincidence(m.s.law, m.s.scales, m.s.gridValues, m.s.attributes, m.s.projection, m.s.interval,
                              m.s.mode);
  coincidence.make();
  EXPECT_TRUE(coincidence.plCurve().empty());
  ASSERT_EQ(coincidence.isolatedCoincidencePoints().size(), 1u);
  ClassPoint<2> const& umbilic = coincidence.isolatedCoincidencePoints().front();
  auto const J = quadtest::jacobian(p, umbilic.coords[0], umbilic.coords[1]);
  EXPECT_NEAR(J[1], 0.0, 1e-12);  // DF a multiple of I
  EXPECT_NEAR(J[2], 0.0, 1e-12);
  EXPECT_NEAR(J[0] - J[3], 0.0, 1e-12);
  EXPECT_NEAR(umbilic.shockSpeed, J[0], 1e-12);
  EXPECT_NEAR(umbilic.coords[0], symmetricUmbilic[0], 1e-12);
  EXPECT_NEAR(umbilic.coords[1], symmetricUmbilic[1], 1e-12);

  QuadUnclassifiedInflection inflection(m.s.law, m.s.scales, m.s.gridValues, m.grid1, m.s.sense, m.s.projection,
                                        m.s.mode);
  inflection.make();
  std::size_t lines = 0;
  for (auto const& curve : inflection.plCurve()) {
    if (curve.size() < 50) continue;
    ++lines;
    // Each curve is straight, through the umbilic point.
    double const du = curve.back().coords_[0] - symmetricUmbilic[0],
                 dv = curve.back().coords_[1] - symmetricUmbilic[1];
    for (ConsPoint<3> const& q : curve)
      EXPECT_NEAR((q.coords_[0] - symmetricUmbilic[0]) * dv - (q.coords_[1] - symmetricUmbilic[1]) * du, 0.0, 1e-9);
  }
  EXPECT_GE(lines, 2u);
}

TEST(LociRepros, HomogeneousFluxInflectionIsRaysFromTheOrigin) {
  Made m(locitest::withViscosity(homogeneousFlux));
  QuadUnclassifiedInflection inflection(m.s.law, m.s.scales, m.s.gridValues, m.grid1, m.s.sense, m.s.projection,
                                        m.s.mode);
  inflection.make();
  std::size_t lines = 0;
  for (auto const& curve : inflection.plCurve()) {
    if (curve.empty()) continue;
    ++lines;
    double const du = curve.back().coords_[0], dv = curve.back().coords_[1];
    for (ConsPoint<3> const& q : curve) EXPECT_NEAR(q.coords_[0] * dv - q.coords_[1] * du, 0.0, 1e-9);
  }
  EXPECT_GE(lines, 1u);
}

TEST(LociRepros, DukeInflectionDiagonalCrossesTheBox) {
  Made m(locitest::withViscosity(quadtest::dukeFlux(3, -1, 0.001)));
  QuadUnclassifiedInflection inflection(m.s.law, m.s.scales, m.s.gridValues, m.grid1, m.s.sense, m.s.projection,
                                        m.s.mode);
  inflection.make();
  // The branch along u = v lives within 0.003 of phi = pi/2; on it the box's
  // diagonal is drawn from corner to corner.
  double lowest = 0, highest = 0;
  for (auto const& curve : inflection.plCurve())
    for (ConsPoint<3> const& q : curve)
      if (inBox({q.coords_[0], q.coords_[1]}) && std::fabs(q.coords_[0] - q.coords_[1]) < 0.01) {
        lowest = std::min(lowest, q.coords_[0]);
        highest = std::max(highest, q.coords_[0]);
      }
  EXPECT_LT(lowest, -half + hmax);
  EXPECT_GT(highest, half - hmax);
}

TEST(LociRepros, BogdanovTakensPiecesNextToThePolesAreDrawn) {
  Settings s(samples, 1e-6, 41, 3.0);
  locitest::setParams(s.law, locitest::withViscosity(quadtest::unboundedFlux(3, -0.5, 0.05)));
  QuadBogdanovTakens locus(s.law, s.scales, s.gridValues, s.sense, s.attributes, s.projection, s.interval, s.mode);
  locus.make();
  auto const curves = polylines(locus.plCurve(), [](ClassPoint<2> const& q) {
    return Point{q.coords[0], q.coords[1]};
  });
  for (Point const& p : {Point{0.695, 1.987}, Point{1.050, 3.0}, Point{-0.905, 1.207}, Point{-2.0, 2.667}})
    EXPECT_LE(distanceTo(curves, p), 0.01) << p.u << " " << p.v;
}

}  // namespace
