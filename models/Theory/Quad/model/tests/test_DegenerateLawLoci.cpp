// Every locus of the model on the laws where part of the quadratic form
// vanishes or a normal form sits on its boundary, made through the host's
// commands as the command-line host makes them (the model's own objects and
// boxes), read back from the JSON table and checked from the mathematics of
// the flux written out here:
//   - every stored value is finite;
//   - every stored point satisfies the locus' equations:
//       Hugoniot of U0:  (F(U) - F(U0)) x (U - U0) = 0, and with the stored
//                        speed s, F(U) - F(U0) = s (U - U0);
//       coincidence:     disc DF = (DF00 - DF11)^2 + 4 DF01 DF10 = 0;
//       Bogdanov-Takens: det(DF - s I) = 0 and tr(B^-1 (DF - s I)) = 0;
//       inflection:      DF has real eigenvalues, r (the stored angle) is an
//                        eigenvector with eigenvalue lambda, and
//                        grad(lambda) . r = l . D2F(r, r) / (l . r) = 0 for
//                        the left eigenvector l;
//       pairs (U-, U+) of a line: F(U+) - F(U-) = s (U+ - U-), which for a
//                        quadratic flux is DF(M) J = s J with M the midpoint
//                        and J = U+ - U-; then
//         secondary bifurcation: J along a zero of the cubic form
//                        r x D2F(r, r), r an eigenvector of DF(U-), and s an
//                        eigenvalue of DF(U+);
//         double sonic:  s an eigenvalue of DF(U-) and of DF(U+);
//         transitional:  J along a zero of r x B^-1 D2F(r, r);
//   - every point of an independent fine-grid zero set of the locus'
//     defining function in the locus' box lies near the stored curves;
//   - the unclassified and the classified form of one locus hold the same
//     curves (the classified inflection and double-sonic loci those of the
//     families the host's settings choose: slow; slow at U-, fast at U+).
// The transitional lines are checked for completeness with B = I only.  The first law
// is none of the degenerate ones: the test's own control.
// The defining functions of the zero sets:
//   - Hugoniot: the cross product above, as a function of U;
//   - coincidence: disc DF;
//   - Bogdanov-Takens: the product over the eigenvalues lambda of DF of
//     tr(B^-1 (DF - lambda I)) = t^2 - b t tr DF + b^2 det DF, t = tr(B^-1
//     DF), b = tr B^-1, taken where DF has real eigenvalues;
//   - inflection: the resultant in r of the eigenvector condition
//     r_perp . DF r = 0 and the condition that D2F(r, r) lies along the
//     other eigenvector, taken where the eigenvalues are real and apart;
//   - secondary bifurcation: for each zero r of r x D2F(r, r), the
//     eigen-line r_perp . DF(U) r = 0 of the states U-;
//   - double sonic: for each zero r of det D2F(r, .), the midpoints M with
//     r an eigenvector of DF(M) (r_perp . DF(M) r = 0) and
//     tr(adj(DF(M) - sigma I) D2F(r, .)) = 0, sigma = r . DF(M) r, which is
//     det(DF(M +- xi r / 2) - sigma I) = 0 for every xi; the states are the
//     line through such a midpoint along r.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <iostream>
#include <limits>
#include <memory>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/commands/CommandInterpreter.h"
#include "framework/model/IOControl.h"
#include "framework/model/ModelSetup.h"
#include "framework/model/Nerin.h"
#include "loci/tests/LocusChecks.h"
#include "model/QuadModel.h"
#include "results/JSONTable.h"
#include "tests/LociTestSupport.h"
#include "tests/QuadConsLawTestSupport.h"

namespace {

using quadtest::Params;
using Mat = std::array<double, 4>;  // row-major 2x2
using Vec2 = std::array<double, 2>;

constexpr double pi = std::numbers::pi;
// A stored point is on its equations to this, relative to the scale of
// its terms.
constexpr double onLocus = 1e-8;
// Fine grid of the zero sets: nodes per side.
constexpr int fineNodes = 301;
// Bisection steps that put a zero of the fine grid on its edge to rounding.
constexpr int bisectionSteps = 48;
// Two angles closer than this are one zero of a form on a fine scan.
constexpr int angleScan = 20000;

// --- The law, written out ---------------------------------------------------

Mat jacobian(Params const& p, Vec2 const& u) { return quadtest::jacobian(p, u[0], u[1]); }
Vec2 flux(Params const& p, Vec2 const& u) { return quadtest::flux(p, u[0], u[1]); }

// D2F(r, r) and D2F(r, .).
Vec2 hessianForm(Params const& p, Vec2 const& r) {
  double const c = r[0], s = r[1];
  return {p[0] * c * c + 2 * p[1] * c * s + p[2] * s * s, p[5] * c * c + 2 * p[6] * c * s + p[7] * s * s};
}
Mat hessianAlong(Params const& p, Vec2 const& r) {
  double const c = r[0], s = r[1];
  return {p[0] * c + p[1] * s, p[1] * c + p[2] * s, p[5] * c + p[6] * s, p[6] * c + p[7] * s};
}

Vec2 times(Mat const& m, Vec2 const& x) { return {m[0] * x[0] + m[1] * x[1], m[2] * x[0] + m[3] * x[1]}; }
double dot(Vec2 const& a, Vec2 const& b) { return a[0] * b[0] + a[1] * b[1]; }
double cross(Vec2 const& a, Vec2 const& b) { return a[0] * b[1] - a[1] * b[0]; }
double norm(Vec2 const& a) { return std::hypot(a[0], a[1]); }
Vec2 minus(Vec2 const& a, Vec2 const& b) { return {a[0] - b[0], a[1] - b[1]}; }
double trace(Mat const& m) { return m[0] + m[3]; }
double det(Mat const& m) { return m[0] * m[3] - m[1] * m[2]; }
double matScale(Mat const& m) { return 1 + std::fabs(m[0]) + std::fabs(m[1]) + std::fabs(m[2]) + std::fabs(m[3]); }
double discriminant(Mat const& m) { return (m[0] - m[3]) * (m[0] - m[3]) + 4 * m[1] * m[2]; }
Mat inverseViscosity(Params const& p) {
  double const d = p[10] * p[13] - p[11] * p[12];
  return {p[13] / d, -p[11] / d, -p[12] / d, p[10] / d};
}
double hessianScale(Params const& p) {
  return 1 + std::fabs(p[0]) + std::fabs(p[1]) + std::fabs(p[2]) + std::fabs(p[5]) + std::fabs(p[6]) +
         std::fabs(p[7]);
}

// det(DF - s I) relative to the scale of its terms.
double sonicDefect(Mat const& J, double s) {
  double const sc = matScale(J) + std::fabs(s);
  return std::fabs((J[0] - s) * (J[3] - s) - J[1] * J[2]) / (sc * sc);
}

// The real eigen-pairs (lambda, unit right r, unit left l with l . r > 0)
// of DF, slow first; none where the eigenvalues are complex.
struct EigenPair {
  double lambda;
  Vec2 r, l;
};
std::vector<EigenPair> eigenPairs(Mat const& J) {
  double const d = discriminant(J);
  // Equal eigenvalues, to rounding, count as real.
  if (d < -onLocus * matScale(J) * matScale(J)) return {};
  double const root = std::sqrt(std::max(d, 0.0));
  std::vector<EigenPair> pairs;
  for (double const lambda : {(trace(J) - root) / 2, (trace(J) + root) / 2}) {
    // Right eigenvector: a row of adj(DF - lambda I) (the larger one).
    Vec2 const r1{J[1], lambda - J[0]}, r2{lambda - J[3], J[2]};
    Vec2 r = norm(r1) >= norm(r2) ? r1 : r2;
    Vec2 const l1{J[2], lambda - J[0]}, l2{lambda - J[3], J[1]};
    Vec2 l = norm(l1) >= norm(l2) ? l1 : l2;
    if (norm(r) == 0 || norm(l) == 0) {
      r = {1, 0};  // DF = lambda I: every direction
      l = {1, 0};
    }
    r = {r[0] / norm(r), r[1] / norm(r)};
    l = {l[0] / norm(l), l[1] / norm(l)};
    if (dot(l, r) < 0) l = {-l[0], -l[1]};
    pairs.push_back({lambda, r, l});
  }
  return pairs;
}

// grad(lambda) . r = l . D2F(r, r) / (l . r) for the eigenvector r of
// lambda: its numerator, with unit l and r, relative to the Hessian's
// scale (l . r vanishes where the eigenvalues meet).
double nonlinearityDefect(Params const& p, EigenPair const& e) {
  return std::fabs(dot(e.l, hessianForm(p, e.r))) / hessianScale(p);
}

// The family (0 slow, 1 fast) of the eigenvalue lambda of DF.
std::size_t familyOf(Mat const& J, double lambda) { return lambda < trace(J) / 2 ? 0 : 1; }

// The resultant in r of the eigenvector condition and the inflection
// condition (LocusChecks.h) vanishes on the inflection states of both
// families.
double inflectionResultant(Params const& p, Vec2 const& u) { return locuscheck::inflectionResultant(p, u[0], u[1]); }

// Zeros in [0, pi) of a form in (cos phi, sin phi) of odd or even degree,
// by a fine scan and bisection; a form that is 0 at every scanned angle
// gives none.
std::vector<double> angleZeros(std::function<double(double)> const& f, bool odd) {
  std::vector<double> zeros;
  double previous = f(0);
  bool allZero = previous == 0;
  for (int k = 1; k <= angleScan; ++k) {
    double const b = pi * k / angleScan, a = pi * (k - 1) / angleScan;
    double const value = k == angleScan ? (odd ? -f(0) : f(0)) : f(b);
    allZero = allZero && value == 0;
    if (previous == 0) {
      zeros.push_back(a);
    } else if ((previous < 0) != (value < 0) && value != 0) {
      double lo = a, hi = b, flo = previous;
      for (int i = 0; i < 60; ++i) {
        double const m = 0.5 * (lo + hi), fm = f(m);
        if ((fm < 0) == (flo < 0)) {
          lo = m;
          flo = fm;
        } else {
          hi = m;
        }
      }
      zeros.push_back(0.5 * (lo + hi));
    }
    previous = value;
  }
  if (allZero) return {};
  return zeros;
}
Vec2 direction(double phi) { return {std::cos(phi), std::sin(phi)}; }

// The angles of r x D2F(r, r) = 0 (secondary bifurcation) and of
// det D2F(r, .) = 0 (double sonic).
std::vector<double> secBifAngles(Params const& p) {
  return angleZeros(
      [&](double phi) {
        Vec2 const r = direction(phi);
        return cross(r, hessianForm(p, r));
      },
      true);
}
std::vector<double> doubleSonicAngles(Params const& p) {
  return angleZeros([&](double phi) { return det(hessianAlong(p, direction(phi))); }, false);
}

// --- What the host stored ---------------------------------------------------

struct StoredPoint {
  std::vector<double> x;
  double speed = std::numeric_limits<double>::quiet_NaN();
  bool hasSpeed = false;
};
using Component = std::vector<StoredPoint>;
using Curves = std::vector<Component>;

double number(nlohmann::json const& j) {
  return j.is_null() ? std::numeric_limits<double>::quiet_NaN() : j.get<double>();
}

StoredPoint pointOf(nlohmann::json const& j) {
  StoredPoint p;
  nlohmann::json const& coords = j.contains("coords_") ? j.at("coords_") : j.at("coords");
  for (nlohmann::json const& x : coords.at("data_")) p.x.push_back(number(x));
  if (j.contains("shockSpeed")) {
    p.speed = number(j.at("shockSpeed"));
    p.hasSpeed = true;
  }
  return p;
}

// The curves under the keys "cCurve_" and "plCurve_", at any depth.
void collectCurves(nlohmann::json const& j, Curves& out) {
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      if ((it.key() == "cCurve_" || it.key() == "plCurve_") && it.value().is_array()) {
        for (nlohmann::json const& comp : it.value()) {
          Component c;
          for (nlohmann::json const& point : comp) c.push_back(pointOf(point));
          out.push_back(std::move(c));
        }
      } else {
        collectCurves(it.value(), out);
      }
    }
  } else if (j.is_array()) {
    for (nlohmann::json const& e : j) collectCurves(e, out);
  }
}

// Every number of a JSON value.
bool allFinite(nlohmann::json const& j) {
  if (j.is_number()) return std::isfinite(j.get<double>());
  if (j.is_null()) return false;
  if (j.is_object() || j.is_array())
    return std::all_of(j.begin(), j.end(), [](nlohmann::json const& e) { return allFinite(e); });
  return true;
}

// --- Geometry of the checks -------------------------------------------------

struct Box {
  Vec2 lo, hi;
  double diagonal() const { return std::hypot(hi[0] - lo[0], hi[1] - lo[1]); }
};

using Polyline = std::vector<Vec2>;

// The polylines of coordinates (first, first + 1) of the curves.
std::vector<Polyline> project(Curves const& curves, std::size_t first) {
  std::vector<Polyline> out;
  for (Component const& c : curves) {
    Polyline line;
    for (StoredPoint const& p : c)
      if (p.x.size() >= first + 2) line.push_back({p.x[first], p.x[first + 1]});
    out.push_back(std::move(line));
  }
  return out;
}

double segmentDistance(Vec2 const& a, Vec2 const& b, Vec2 const& q) {
  Vec2 const v = minus(b, a);
  double const h = dot(v, v);
  double const t = h > 0 ? std::clamp(dot(minus(q, a), v) / h, 0.0, 1.0) : 0.0;
  return norm({a[0] + t * v[0] - q[0], a[1] + t * v[1] - q[1]});
}

double distanceTo(std::vector<Polyline> const& curves, Vec2 const& q) {
  double best = std::numeric_limits<double>::infinity();
  for (Polyline const& c : curves) {
    if (c.size() == 1) best = std::min(best, norm(minus(q, c[0])));
    for (std::size_t k = 1; k < c.size(); ++k) best = std::min(best, segmentDistance(c[k - 1], c[k], q));
  }
  return best;
}

bool inBox(Box const& box, Vec2 const& u, double slack) {
  return u[0] >= box.lo[0] - slack && u[0] <= box.hi[0] + slack && u[1] >= box.lo[1] - slack &&
         u[1] <= box.hi[1] + slack;
}

// Which states of the box lie within a distance of the curves: the pieces
// of the curves in the box (grown by the distance) bucketed in cells of
// that size, so that a query reads the segments of nine cells.
class NearCurves {
 public:
  NearCurves(std::vector<Polyline> const& curves, Box const& box, double reach)
      : box_(box), reach_(reach), nx_(cellsAlong(0)), ny_(cellsAlong(1)), cells_(nx_ * ny_) {
    for (Polyline const& c : curves) {
      if (c.size() == 1) add(c[0], c[0]);
      for (std::size_t k = 1; k < c.size(); ++k) add(c[k - 1], c[k]);
    }
  }

  bool near(Vec2 const& q) const {
    if (!inBox(box_, q, reach_)) return false;
    long const i = cell(q, 0), j = cell(q, 1);
    for (long a = std::max(i - 1, 0L); a <= std::min(i + 1, static_cast<long>(nx_) - 1); ++a)
      for (long b = std::max(j - 1, 0L); b <= std::min(j + 1, static_cast<long>(ny_) - 1); ++b)
        for (auto const& seg : cells_[static_cast<std::size_t>(a) * ny_ + static_cast<std::size_t>(b)])
          if (segmentDistance(seg[0], seg[1], q) <= reach_) return true;
    return false;
  }

 private:
  std::size_t cellsAlong(std::size_t axis) const {
    return static_cast<std::size_t>(std::ceil((box_.hi[axis] - box_.lo[axis] + 2 * reach_) / reach_)) + 1;
  }
  long cell(Vec2 const& q, std::size_t axis) const {
    return static_cast<long>(std::floor((q[axis] - box_.lo[axis] + reach_) / reach_));
  }
  // The segment goes into every cell that a point of it within the grown
  // box falls in (points half a cell apart).
  void add(Vec2 const& a, Vec2 const& b) {
    if (!std::isfinite(a[0]) || !std::isfinite(a[1]) || !std::isfinite(b[0]) || !std::isfinite(b[1])) return;
    double const length = norm(minus(b, a));
    double const span = box_.diagonal() + 4 * reach_;
    if (segmentDistance(a, b, {(box_.lo[0] + box_.hi[0]) / 2, (box_.lo[1] + box_.hi[1]) / 2}) > span) return;
    std::size_t const steps = 1 + static_cast<std::size_t>(std::min(length, 4 * span) / (0.5 * reach_));
    // Only the part of a long segment near the box is walked.
    double t0 = 0, t1 = 1;
    if (length > 4 * span) {
      Vec2 const centre{(box_.lo[0] + box_.hi[0]) / 2, (box_.lo[1] + box_.hi[1]) / 2};
      Vec2 const v = minus(b, a);
      double const tc = std::clamp(dot(minus(centre, a), v) / dot(v, v), 0.0, 1.0);
      t0 = std::max(0.0, tc - 2 * span / length);
      t1 = std::min(1.0, tc + 2 * span / length);
    }
    std::size_t last = cells_.size();
    for (std::size_t k = 0; k <= steps; ++k) {
      double const t = t0 + (t1 - t0) * static_cast<double>(k) / static_cast<double>(steps);
      Vec2 const q{a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])};
      if (!inBox(box_, q, reach_)) continue;
      std::size_t const index = static_cast<std::size_t>(cell(q, 0)) * ny_ + static_cast<std::size_t>(cell(q, 1));
      if (index == last || index >= cells_.size()) continue;
      cells_[index].push_back({a, b});
      last = index;
    }
  }

  Box box_;
  double reach_;
  std::size_t nx_, ny_;
  std::vector<std::vector<std::array<Vec2, 2>>> cells_;
};

// The zero of f on the segment p..q, where f(p) = fp and f(q) have other
// signs, by bisection; nothing when f is not finite on the way (the sign
// changes across a set the function leaves out, such as a coincidence line
// where the discriminant is a square and never negative).
std::optional<Vec2> bisectEdge(std::function<double(Vec2 const&)> const& f, Vec2 p, Vec2 q, double fp) {
  for (int step = 0; step < bisectionSteps; ++step) {
    Vec2 const m{(p[0] + q[0]) / 2, (p[1] + q[1]) / 2};
    double const fm = f(m);
    if (!std::isfinite(fm)) return std::nullopt;
    if (fm == 0) return m;
    if ((fm < 0) == (fp < 0)) {
      p = m;
      fp = fm;
    } else {
      q = m;
    }
  }
  return Vec2{(p[0] + q[0]) / 2, (p[1] + q[1]) / 2};
}

// Sign changes of f along the edges of a fine grid over the box, each put
// on its zero by bisection; nodes where f is not finite are left out.
std::vector<Vec2> zeroSet(Box const& box, std::function<double(Vec2 const&)> const& f) {
  auto node = [&](int i, int j) {
    return Vec2{box.lo[0] + (box.hi[0] - box.lo[0]) * i / (fineNodes - 1),
                box.lo[1] + (box.hi[1] - box.lo[1]) * j / (fineNodes - 1)};
  };
  std::vector<double> values(static_cast<std::size_t>(fineNodes * fineNodes));
  for (int i = 0; i < fineNodes; ++i)
    for (int j = 0; j < fineNodes; ++j) values[static_cast<std::size_t>(i * fineNodes + j)] = f(node(i, j));
  std::vector<Vec2> zeros;
  auto edge = [&](int i0, int j0, int i1, int j1) {
    double const a = values[static_cast<std::size_t>(i0 * fineNodes + j0)];
    double const b = values[static_cast<std::size_t>(i1 * fineNodes + j1)];
    if (!std::isfinite(a) || !std::isfinite(b) || !((a < 0 && b > 0) || (a > 0 && b < 0))) return;
    if (std::optional<Vec2> const zero = bisectEdge(f, node(i0, j0), node(i1, j1), a)) zeros.push_back(*zero);
  };
  for (int i = 0; i < fineNodes; ++i)
    for (int j = 0; j < fineNodes; ++j) {
      if (i + 1 < fineNodes) edge(i, j, i + 1, j);
      if (j + 1 < fineNodes) edge(i, j, i, j + 1);
    }
  return zeros;
}

// A zero-set point may lie this far from the stored curves: the fine
// grid's interpolation and the chords' sagitta.
double coverTolerance(Box const& box) { return 3 * box.diagonal() / (fineNodes - 1); }

// The zero-set points farther than the tolerance from the curves: their
// count, and the first one.
void expectCovered(std::vector<Vec2> const& zeros, std::vector<Polyline> const& curves, Box const& box,
                   std::string const& what) {
  NearCurves const near(curves, box, coverTolerance(box));
  std::size_t misses = 0;
  Vec2 first{};
  for (Vec2 const& z : zeros)
    if (!near.near(z)) {
      if (misses == 0) first = z;
      ++misses;
    }
  EXPECT_EQ(misses, 0u) << what << ": " << misses << " of " << zeros.size() << " zero-set points missed, first at ("
                        << first[0] << ", " << first[1] << ")";
}

// Each point in the box of one form near the curves of the other, both
// ways.
void expectSameCurves(std::vector<Polyline> const& a, std::vector<Polyline> const& b, Box const& box,
                      std::string const& what) {
  auto expectNear = [&](std::vector<Polyline> const& from, std::vector<Polyline> const& to, std::string const& how) {
    NearCurves const near(to, box, coverTolerance(box));
    std::size_t n = 0;
    Vec2 first{};
    for (Polyline const& c : from)
      for (Vec2 const& q : c)
        if (inBox(box, q, 0) && !near.near(q)) {
          if (n++ == 0) first = q;
        }
    EXPECT_EQ(n, 0u) << what << ": " << n << " points of the " << how << ", the first (" << first[0] << ", "
                     << first[1] << ")";
  };
  expectNear(a, b, "unclassified form away from the classified one");
  expectNear(b, a, "classified form away from the unclassified one");
}

// --- The laws ---------------------------------------------------------------

struct Law {
  std::string name;
  quadtest::Flux10 flux;
};

std::vector<Law> const fluxes = {
    {"DefaultLaw", quadtest::dukeFlux(-1, 0.001, 0.25)},  // none of the degenerate forms: the test's own control
    {"DukeA0", quadtest::dukeFlux(0, 0.5, 0.1)},
    {"DukeB0", quadtest::dukeFlux(-1, 0, 0.25)},
    {"DukeC0", quadtest::dukeFlux(3, -1, 0)},
    {"DukeA0B0", quadtest::dukeFlux(0, 0, 0.1)},
    {"DukeB0A1", quadtest::dukeFlux(1, 0, 0.001)},
    {"DukeBoundary", quadtest::dukeFlux(3, 2, 0.25)},         // 4a = 3b^2
    {"DukeBoundarySmall", quadtest::dukeFlux(0.75, 1, 0.1)},  // 4a = 3b^2
    {"UnboundedA0", quadtest::unboundedFlux(0, 0.5, 0.1)},
    {"UnboundedB0", quadtest::unboundedFlux(-1, 0, 0.1)},
    {"UnboundedA0B0", quadtest::unboundedFlux(0, 0, 0.1)},
    {"UnboundedC0", quadtest::unboundedFlux(3, -0.5, 0)},
    {"UnboundedBoundary", quadtest::unboundedFlux(3, 2, 0.1)},  // 4a = 3b^2
    {"A1A2Zero", {0, 0.3, 1, 0, 0.2, 0, 1, 0.5, -0.2, 0.1}},
    {"CrossTermsZero", {1, 0, 0, 0, 0.5, 0.3, 0, 0, 0.2, 1}},
    {"CrossTermsZeroRotation", {1, 0, 0, 0, 1, 0, 0, 0, -1, 0}},
    {"DecoupledBurgers", {1, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
    {"Homogeneous", {0.7, -0.4, 0.9, 0, 0, 0.3, 0.8, -0.6, 0, 0}},
};

struct Viscosity {
  std::string name;
  std::array<double, 4> b;
};
std::vector<Viscosity> const viscosities = {{"Identity", {1, 0, 0, 1}}, {"Skew", locitest::skewViscosity}};

enum class Locus { Hugoniot, Coincidence, BogdanovTakens, Inflection, SecBif, DoubleSonic, Transitional };
std::vector<Locus> const loci = {Locus::Hugoniot, Locus::Coincidence, Locus::BogdanovTakens, Locus::Inflection,
                                 Locus::SecBif,   Locus::DoubleSonic, Locus::Transitional};
std::string locusName(Locus l) {
  switch (l) {
    case Locus::Hugoniot: return "Hugoniot";
    case Locus::Coincidence: return "Coincidence";
    case Locus::BogdanovTakens: return "BogdanovTakens";
    case Locus::Inflection: return "Inflection";
    case Locus::SecBif: return "SecBif";
    case Locus::DoubleSonic: return "DoubleSonic";
    case Locus::Transitional: return "Transitional";
  }
  return "";
}

struct Row {
  Law law;
  Viscosity viscosity;
  Locus locus;
  std::string name() const { return law.name + "_" + viscosity.name + "_" + locusName(locus); }
  Params params() const { return locitest::withViscosity(law.flux, viscosity.b); }
};

void PrintTo(Row const& row, std::ostream* os) { *os << row.name(); }

std::vector<Row> rows() {
  std::vector<Row> out;
  for (Law const& law : fluxes)
    for (Viscosity const& b : viscosities)
      for (Locus const l : loci) out.push_back({law, b, l});
  return out;
}

std::string numberText(double x) {
  std::ostringstream s;
  s.precision(17);
  s << x;
  return s.str();
}

// The model inside the host with its result and extra objects, the law set
// through its commands.
class HostRun {
 public:
  explicit HostRun(Params const& p) : out_(std::cout), err_(std::cerr) {
    setupModelObjects(model_, host_, io_);
    interpreter_.emplace(host_);
    JSONTable::table().clear();
    std::string fluxLine = "Flux Params: 10", viscosityLine = "Viscosity Params: 4";
    for (std::size_t k = 0; k < 10; ++k) fluxLine += " " + numberText(p[k]);
    for (std::size_t k = 10; k < 14; ++k) viscosityLine += " " + numberText(p[k]);
    EXPECT_TRUE(run(fluxLine));
    EXPECT_TRUE(run(viscosityLine));
    EXPECT_EQ(locitest::paramsOf(model_.law()), p);
  }

  bool run(std::string const& line) { return interpreter_->runLine(line); }

  // The value stored under the label last, checked finite.
  nlohmann::json stored(std::string const& label) const {
    auto const& table = JSONTable::table();
    for (std::size_t k = table.size(); k-- > 0;)
      if (table[k].label() == label) {
        nlohmann::json const value = table[k].value();
        EXPECT_TRUE(allFinite(value)) << label << ": a stored value is not finite";
        return value;
      }
    ADD_FAILURE() << "no entry " << label;
    return nlohmann::json::object();
  }
  Curves curves(std::string const& label) const {
    Curves c;
    collectCurves(stored(label), c);
    return c;
  }

  Box grid() {
    return {{host_.grid().lower().data_[0], host_.grid().lower().data_[1]},
            {host_.grid().upper().data_[0], host_.grid().upper().data_[1]}};
  }
  Box boundary() {
    return {{host_.boundary().lower().data_[0], host_.boundary().lower().data_[1]},
            {host_.boundary().upper().data_[0], host_.boundary().upper().data_[1]}};
  }

 private:
  quadtest::StreamCapture out_;
  quadtest::StreamCapture err_;
  QuadModel model_;
  IOControl io_;
  Nerin host_{model_, io_};
  std::optional<CommandInterpreter> interpreter_;
};

class DegenerateLawLoci : public ::testing::TestWithParam<Row> {
 protected:
  void SetUp() override { host_.emplace(GetParam().params()); }
  bool run(std::string const& line) { return host_->run(line); }
  Curves curves(std::string const& label) const { return host_->curves(label); }
  Box grid() { return host_->grid(); }
  Box boundary() { return host_->boundary(); }

 private:
  std::optional<HostRun> host_;
};

// --- The checks of each locus -----------------------------------------------

// The points of one check that fail it: their count and the first, told
// once when the check ends.
class Defects {
 public:
  explicit Defects(std::string what) : what_(std::move(what)) {}
  Defects(Defects const&) = delete;
  Defects& operator=(Defects const&) = delete;
  ~Defects() { EXPECT_EQ(count_, 0u) << what_ << ": " << count_ << " points, the first " << first_; }
  void check(bool ok, StoredPoint const& q) {
    if (ok) return;
    if (count_++ > 0) return;
    std::ostringstream text;
    text.precision(17);
    text << "(";
    for (std::size_t k = 0; k < q.x.size(); ++k) text << (k > 0 ? ", " : "") << q.x[k];
    text << ")";
    if (q.hasSpeed) text << " speed " << q.speed;
    first_ = text.str();
  }

 private:
  std::string what_;
  std::size_t count_ = 0;
  std::string first_;
};

void expectDimension(Curves const& curves, std::size_t n, std::string const& what) {
  Defects wrong(what + ": points of another dimension than " + std::to_string(n));
  for (Component const& c : curves)
    for (StoredPoint const& q : c) wrong.check(q.x.size() == n, q);
}

void checkHugoniot(Params const& p, Vec2 const& u0, Curves const& unclassified, Curves const& classified,
                   Box const& box) {
  Vec2 const f0 = flux(p, u0);
  auto rhCross = [&](Vec2 const& u) { return cross(minus(flux(p, u), f0), minus(u, u0)); };
  double const scale = hessianScale(p) + matScale(jacobian(p, u0));
  expectDimension(unclassified, 2, "unclassified");
  expectDimension(classified, 2, "classified");
  {
    Defects offLocus("Hugoniot: (F(U) - F(U0)) x (U - U0) is not 0");
    Defects wrongSpeed("Hugoniot: F(U) - F(U0) is not s (U - U0)");
    for (Curves const* form : {&unclassified, &classified})
      for (Component const& c : *form)
        for (StoredPoint const& q : c) {
          if (q.x.size() != 2) continue;
          Vec2 const u{q.x[0], q.x[1]};
          double const d = norm(minus(u, u0));
          if (d == 0) continue;  // U0 is on its own locus
          offLocus.check(std::fabs(rhCross(u)) / (d * d * scale) <= onLocus, q);
          if (!q.hasSpeed) continue;
          Vec2 const jump = minus(u, u0), df = minus(flux(p, u), f0);
          double const residual = norm({df[0] - q.speed * jump[0], df[1] - q.speed * jump[1]});
          wrongSpeed.check(residual / (d * (scale + std::fabs(q.speed))) <= onLocus, q);
        }
  }
  std::vector<Polyline> const a = project(unclassified, 0), b = project(classified, 0);
  std::vector<Vec2> const zeros = zeroSet(box, rhCross);
  expectCovered(zeros, a, box, "unclassified");
  expectCovered(zeros, b, box, "classified");
  expectSameCurves(a, b, box, "Hugoniot");
}

void checkCoincidence(Params const& p, Curves const& c, Box const& box) {
  expectDimension(c, 2, "coincidence");
  Defects offLocus("coincidence: disc DF is not 0"), wrongSpeed("coincidence: the speed is not tr DF / 2");
  for (Component const& comp : c)
    for (StoredPoint const& q : comp) {
      if (q.x.size() != 2) continue;
      Mat const J = jacobian(p, {q.x[0], q.x[1]});
      offLocus.check(std::fabs(discriminant(J)) / (matScale(J) * matScale(J)) <= onLocus, q);
      if (q.hasSpeed) wrongSpeed.check(std::fabs(q.speed - trace(J) / 2) / matScale(J) <= onLocus, q);
    }
  expectCovered(zeroSet(box, [&](Vec2 const& u) { return discriminant(jacobian(p, u)); }), project(c, 0), box,
                "coincidence");
}

void checkBogdanovTakens(Params const& p, Curves const& c, Box const& box) {
  expectDimension(c, 2, "Bogdanov-Takens");
  Mat const Binv = inverseViscosity(p);
  {
    Defects noSpeed("Bogdanov-Takens: no speed"), notSonic("Bogdanov-Takens: det(DF - s I) is not 0");
    Defects noTrace("Bogdanov-Takens: tr(B^-1 (DF - s I)) is not 0");
    for (Component const& comp : c)
      for (StoredPoint const& q : comp) {
        noSpeed.check(q.hasSpeed, q);
        if (q.x.size() != 2 || !q.hasSpeed) continue;
        double const s = q.speed;
        Mat const J = jacobian(p, {q.x[0], q.x[1]});
        Mat const M{J[0] - s, J[1], J[2], J[3] - s};
        double const tr = Binv[0] * M[0] + Binv[1] * M[2] + Binv[2] * M[1] + Binv[3] * M[3];
        notSonic.check(sonicDefect(J, s) <= onLocus, q);
        noTrace.check(std::fabs(tr) / (matScale(J) * matScale(Binv) + std::fabs(s)) <= onLocus, q);
      }
  }
  double const b = trace(Binv);
  expectCovered(zeroSet(box,
                        [&](Vec2 const& u) {
                          Mat const J = jacobian(p, u);
                          if (discriminant(J) < 0) return std::numeric_limits<double>::quiet_NaN();
                          double const t = Binv[0] * J[0] + Binv[1] * J[2] + Binv[2] * J[1] + Binv[3] * J[3];
                          return t * t - b * t * trace(J) + b * b * det(J);
                        }),
                project(c, 0), box, "Bogdanov-Takens");
}

void checkInflectionPoints(Params const& p, Curves const& curves, std::string const& form) {
  expectDimension(curves, 3, form);
  Defects complex(form + ": complex eigenvalues"), noEigenvector(form + ": r is no eigenvector");
  Defects nonlinear(form + ": grad(lambda) . r is not 0"), wrongSpeed(form + ": the speed is not the eigenvalue");
  for (Component const& comp : curves)
    for (StoredPoint const& q : comp) {
      if (q.x.size() != 3) continue;
      Vec2 const u{q.x[0], q.x[1]}, r = direction(pi * q.x[2]);
      Mat const J = jacobian(p, u);
      std::vector<EigenPair> const pairs = eigenPairs(J);
      complex.check(!pairs.empty(), q);
      if (pairs.empty()) continue;
      // Where DF is a multiple of I to rounding (an umbilic state, as the
      // origin of a homogeneous flux, where an inflection curve may end)
      // every direction is an eigenvector and the eigenvalue is not
      // differentiable.
      if (std::hypot(J[0] - J[3], J[1], J[2]) <= onLocus * matScale(J)) continue;
      noEigenvector.check(std::fabs(cross(r, times(J, r))) / matScale(J) <= onLocus, q);
      double const lambda = dot(r, times(J, r));
      EigenPair const& own =
          std::fabs(pairs[0].lambda - lambda) <= std::fabs(pairs[1].lambda - lambda) ? pairs[0] : pairs[1];
      nonlinear.check(nonlinearityDefect(p, {lambda, r, own.l}) <= onLocus, q);
      if (q.hasSpeed) wrongSpeed.check(std::fabs(q.speed - lambda) / matScale(J) <= onLocus, q);
    }
}

// The unclassified points of one family.
Curves ofFamily(Params const& p, Curves const& curves, std::size_t family) {
  Curves out;
  for (Component const& c : curves) {
    Component kept;
    for (StoredPoint const& q : c) {
      if (q.x.size() != 3) continue;
      Vec2 const r = direction(pi * q.x[2]);
      Mat const J = jacobian(p, {q.x[0], q.x[1]});
      if (familyOf(J, dot(r, times(J, r))) == family) kept.push_back(q);
    }
    out.push_back(std::move(kept));
  }
  return out;
}

void checkInflection(Params const& p, Curves const& unclassified, Curves const& classified, Box const& box) {
  checkInflectionPoints(p, unclassified, "unclassified inflection");
  checkInflectionPoints(p, classified, "inflection");
  // Where the eigenvalues are real and apart (across the coincidence
  // locus the resultant changes sign without an inflection state).
  std::vector<Vec2> const zeros = zeroSet(box, [&](Vec2 const& u) {
    Mat const J = jacobian(p, u);
    if (discriminant(J) <= 1e-6 * matScale(J) * matScale(J)) return std::numeric_limits<double>::quiet_NaN();
    return inflectionResultant(p, u);
  });
  expectCovered(zeros, project(unclassified, 0), box, "unclassified inflection");
  // The classified locus is the unclassified one of the "Inflection
  // Family" setting (Slow).
  Defects fast("inflection: a point of the fast family");
  for (Component const& c : classified)
    for (StoredPoint const& q : c)
      if (q.x.size() == 3) {
        Vec2 const r = direction(pi * q.x[2]);
        Mat const J = jacobian(p, {q.x[0], q.x[1]});
        fast.check(familyOf(J, dot(r, times(J, r))) == 0 || discriminant(J) <= onLocus * matScale(J) * matScale(J),
                   q);
      }
  expectSameCurves(project(ofFamily(p, unclassified, 0), 0), project(classified, 0), box, "slow inflection");
}

// A pair (U-, U+) of a line: the jump, its direction and the speed (the
// stored one, else the eigenvalue of DF(M) along the jump).
struct Pair {
  Vec2 minus, plus, r;
  double length, speed;
  Mat Jminus, Jplus, Jmid;
};
Pair pairOf(Params const& p, StoredPoint const& q) {
  Pair a;
  a.minus = {q.x[0], q.x[1]};
  a.plus = {q.x[2], q.x[3]};
  Vec2 const jump = ::minus(a.plus, a.minus);
  a.length = norm(jump);
  a.r = a.length > 0 ? Vec2{jump[0] / a.length, jump[1] / a.length} : Vec2{1, 0};
  a.Jminus = jacobian(p, a.minus);
  a.Jplus = jacobian(p, a.plus);
  a.Jmid = jacobian(p, {(a.minus[0] + a.plus[0]) / 2, (a.minus[1] + a.plus[1]) / 2});
  a.speed = q.hasSpeed ? q.speed : dot(a.r, times(a.Jmid, a.r));
  return a;
}
// Pairs closer than this have no direction to check.
constexpr double shortJump = 1e-9;

// RH and the locus' own conditions on every pair of the curves.
void checkPairs(Params const& p, Curves const& curves, std::string const& form,
                std::vector<std::pair<std::string, std::function<bool(Pair const&)>>> const& conditions) {
  expectDimension(curves, 4, form);
  Defects noShock(form + ": F(U+) - F(U-) is not s (U+ - U-)");
  std::vector<std::unique_ptr<Defects>> defects;
  for (auto const& c : conditions) defects.push_back(std::make_unique<Defects>(form + ": " + c.first));
  for (Component const& comp : curves)
    for (StoredPoint const& q : comp) {
      if (q.x.size() != 4) continue;
      Pair const a = pairOf(p, q);
      if (a.length <= shortJump) continue;
      noShock.check(std::fabs(cross(a.r, times(a.Jmid, a.r))) / matScale(a.Jmid) <= onLocus &&
                        std::fabs(a.speed - dot(a.r, times(a.Jmid, a.r))) / matScale(a.Jmid) <= onLocus,
                    q);
      for (std::size_t k = 0; k < conditions.size(); ++k) defects[k]->check(conditions[k].second(a), q);
    }
}

void checkSecBif(Params const& p, Curves const& unclassified, Curves const& classified, Box const& box) {
  std::vector<std::pair<std::string, std::function<bool(Pair const&)>>> const conditions = {
      {"the jump is no zero of r x D2F(r, r)",
       [&](Pair const& a) { return std::fabs(cross(a.r, hessianForm(p, a.r))) / hessianScale(p) <= onLocus; }},
      {"r is no eigenvector at U-",
       [&](Pair const& a) { return std::fabs(cross(a.r, times(a.Jminus, a.r))) / matScale(a.Jminus) <= onLocus; }},
      {"s is no eigenvalue at U+", [&](Pair const& a) { return sonicDefect(a.Jplus, a.speed) <= onLocus; }},
  };
  checkPairs(p, unclassified, "unclassified sec. bif.", conditions);
  checkPairs(p, classified, "sec. bif.", conditions);
  // The states U- of each angle: its eigen-line.
  for (double const phi : secBifAngles(p)) {
    Vec2 const r = direction(phi);
    std::vector<Vec2> const zeros = zeroSet(box, [&](Vec2 const& u) { return cross(r, times(jacobian(p, u), r)); });
    expectCovered(zeros, project(unclassified, 0), box, "unclassified sec. bif., angle " + numberText(phi));
  }
  expectSameCurves(project(unclassified, 0), project(classified, 0), box, "sec. bif. U-");
  expectSameCurves(project(unclassified, 2), project(classified, 2), box, "sec. bif. U+");
}

// The states of the double-sonic pairs of the angle phi as the zero set of
// a function, or none where the midpoints fill more than a line along r.
std::optional<std::function<double(Vec2 const&)>> doubleSonicStates(Params const& p, double phi) {
  Vec2 const r = direction(phi);
  Mat const D = hessianAlong(p, r);
  // The two conditions on the midpoint M, both linear in M.
  auto conditions = [&p, r, D](Vec2 const& m) {
    Mat const J = jacobian(p, m);
    double const sigma = dot(r, times(J, r));
    Mat const adj{J[3] - sigma, -J[1], -J[2], J[0] - sigma};
    return Vec2{cross(r, times(J, r)), adj[0] * D[0] + adj[1] * D[2] + adj[2] * D[1] + adj[3] * D[3]};
  };
  Vec2 const g0 = conditions({0, 0}), gu = minus(conditions({1, 0}), g0), gv = minus(conditions({0, 1}), g0);
  double const d = gu[0] * gv[1] - gv[0] * gu[1];
  double const size = norm(gu) + norm(gv);
  if (std::fabs(d) > 1e-12 * size * size) {
    Vec2 const P{(-g0[0] * gv[1] + gv[0] * g0[1]) / d, (-gu[0] * g0[1] + g0[0] * gu[1]) / d};
    return [P, r](Vec2 const& u) { return cross(r, minus(u, P)); };
  }
  // Dependent conditions: the midpoints fill the line r_perp . DF(M) r = 0,
  // whose states are the line itself when it runs along r.
  if (size > 0 && std::fabs(gu[0] * r[0] + gv[0] * r[1]) <= 1e-12 * size)
    return [g0, gu, gv](Vec2 const& u) { return g0[0] + gu[0] * u[0] + gv[0] * u[1]; };
  return std::nullopt;
}

void checkDoubleSonic(Params const& p, Curves const& unclassified, Curves const& classified, Box const& box) {
  std::vector<std::pair<std::string, std::function<bool(Pair const&)>>> const conditions = {
      {"not sonic at U-", [](Pair const& a) { return sonicDefect(a.Jminus, a.speed) <= onLocus; }},
      {"not sonic at U+", [](Pair const& a) { return sonicDefect(a.Jplus, a.speed) <= onLocus; }},
  };
  checkPairs(p, unclassified, "unclassified double sonic", conditions);
  checkPairs(p, classified, "double sonic", conditions);
  for (double const phi : doubleSonicAngles(p)) {
    auto const states = doubleSonicStates(p, phi);
    if (!states) continue;
    expectCovered(zeroSet(box, *states), project(unclassified, 0), box,
                  "unclassified double sonic, angle " + numberText(phi));
  }
  // The classified lines are the pairs of the "Double Sonic Left Family"
  // (Slow) at U- and the "Double Sonic Right Family" (Fast) at U+.
  Curves slowFast;
  for (Component const& c : unclassified) {
    Component kept;
    for (StoredPoint const& q : c) {
      if (q.x.size() != 4) continue;
      Pair const a = pairOf(p, q);
      if (familyOf(a.Jminus, a.speed) == 0 && familyOf(a.Jplus, a.speed) == 1) kept.push_back(q);
    }
    slowFast.push_back(std::move(kept));
  }
  expectSameCurves(project(slowFast, 0), project(classified, 0), box, "double sonic U-");
  expectSameCurves(project(slowFast, 2), project(classified, 2), box, "double sonic U+");
}

void checkTransitional(Params const& p, Curves const& c, Box const& box) {
  Mat const Binv = inverseViscosity(p);
  double const slack = 1e-9 * box.diagonal();
  std::vector<std::pair<std::string, std::function<bool(Pair const&)>>> const conditions = {
      {"the jump is no zero of r x B^-1 D2F(r, r)",
       [&](Pair const& a) {
         return std::fabs(cross(a.r, times(Binv, hessianForm(p, a.r)))) / (hessianScale(p) * matScale(Binv)) <=
                onLocus;
       }},
      {"neither state in the box",
       [&](Pair const& a) { return inBox(box, a.minus, slack) || inBox(box, a.plus, slack); }},
  };
  checkPairs(p, c, "transitional", conditions);
  // With B = I the viscous angles are those of r x D2F(r, r) = 0, and a
  // shock along one of them has r an eigenvector of DF(U-): the states U-
  // of its line fill the eigen-line r_perp . DF(U) r = 0 in the box.
  bool const identity = p[10] == 1 && p[11] == 0 && p[12] == 0 && p[13] == 1;
  if (!identity) return;
  for (double const phi : secBifAngles(p)) {
    Vec2 const r = direction(phi);
    std::vector<Vec2> const zeros = zeroSet(box, [&](Vec2 const& u) { return cross(r, times(jacobian(p, u), r)); });
    expectCovered(zeros, project(c, 0), box, "transitional, angle " + numberText(phi));
  }
}

TEST_P(DegenerateLawLoci, EveryLocusIsOnItsEquationsCompleteAndAgreesInBothForms) {
  Row const& row = GetParam();
  Params const p = row.params();
  switch (row.locus) {
    case Locus::Hugoniot:
      for (Vec2 const u0 : {Vec2{0.4, 0.6}, Vec2{-1.2, 2.1}, Vec2{2.3, 0.9}}) {
        std::ostringstream text;
        text << u0[0] << " " << u0[1];
        std::string const at = text.str();
        SCOPED_TRACE("U0 = " + at);
        ASSERT_TRUE(run("Current Point: " + at));
        ASSERT_TRUE(run("Unclassified Hugoniot"));
        ASSERT_TRUE(run("Hugoniot"));
        checkHugoniot(p, u0, curves("Unclassified Hugoniot at point: " + at), curves("Hugoniot at point: " + at),
                      grid());
      }
      break;
    case Locus::Coincidence:
      ASSERT_TRUE(run("Coincidence"));
      checkCoincidence(p, curves("Coincidence"), grid());
      break;
    case Locus::BogdanovTakens:
      ASSERT_TRUE(run("Bogdanov-Takens"));
      checkBogdanovTakens(p, curves("BogdanovTakens"), grid());
      break;
    case Locus::Inflection:
      ASSERT_TRUE(run("Unclassified Inflection"));
      ASSERT_TRUE(run("Inflection"));
      checkInflection(p, curves("Unclassified Inflection"), curves("Inflection"), grid());
      break;
    case Locus::SecBif:
      ASSERT_TRUE(run("Unclassified Sec. Bif."));
      ASSERT_TRUE(run("Sec. Bif."));
      checkSecBif(p, curves("Unclassified Secondary Bifurcation"), curves("Secondary Bifurcation"), boundary());
      break;
    case Locus::DoubleSonic:
      ASSERT_TRUE(run("Unclassified Double Sonic"));
      ASSERT_TRUE(run("Double Sonic"));
      checkDoubleSonic(p, curves("Unclassified Double Sonic"), curves("Double Sonic"), boundary());
      break;
    case Locus::Transitional:
      ASSERT_TRUE(run("Transitional Boundary Lines"));
      checkTransitional(p, curves("Transitional Boundary Lines"), boundary());
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Laws, DegenerateLawLoci, ::testing::ValuesIn(rows()),
                         [](::testing::TestParamInfo<Row> const& info) { return info.param.name(); });

}  // namespace

namespace {

// A law whose eigenvectors at U0 = (0.2, 1.2) are 0.003 rad apart with C
// nearly 0 along them: a closed loop through U0 narrower than the tracer's
// base angle step, reaching (0.32, 1.63).  Both forms of the locus hold it
// whole: every point of the fine-grid zero set around it is near each.
TEST(NarrowHugoniotLoop, BothFormsHoldTheWholeLoop) {
  Params const& p = locitest::narrowHugoniotLoopLaw;
  HostRun host(p);
  ASSERT_TRUE(host.run("Current Point: 0.2 1.2"));
  ASSERT_TRUE(host.run("Unclassified Hugoniot"));
  ASSERT_TRUE(host.run("Hugoniot"));
  Curves const unclassified = host.curves("Unclassified Hugoniot at point: 0.2 1.2");
  Curves const classified = host.curves("Hugoniot at point: 0.2 1.2");
  checkHugoniot(p, {0.2, 1.2}, unclassified, classified, host.grid());
  // Around the loop, on a grid fine enough to see it.
  Box const around{{0.25, 1.3}, {0.34, 1.66}};
  Vec2 const u0{0.2, 1.2};
  std::vector<Vec2> const zeros =
      zeroSet(around, [&](Vec2 const& u) { return cross(minus(flux(p, u), flux(p, u0)), minus(u, u0)); });
  ASSERT_GT(zeros.size(), 50u);
  auto farthest = [](std::vector<Vec2> const& points) {
    double best = 0;
    for (Vec2 const& q : points) best = std::max(best, std::hypot(q[0] - 0.2, q[1] - 1.2));
    return best;
  };
  EXPECT_GT(farthest(zeros), 0.44);
  for (Curves const* form : {&unclassified, &classified}) {
    std::vector<Polyline> const lines = project(*form, 0);
    double worst = 0;
    for (Vec2 const& z : zeros) worst = std::max(worst, distanceTo(lines, z));
    EXPECT_LT(worst, 2e-3);
  }
}

}  // namespace
