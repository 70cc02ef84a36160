#include "framework/hugoniot/StarShapedHugoniotImpl.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <iostream>
#include <iterator>
#include <limits>
#include <numbers>
#include <vector>

#include "numerics/solvers/PolynomialSolvers.h"

namespace {

using Vec = VecMat::DVec<2>;

constexpr double pi = std::numbers::pi;
constexpr int refineDepth = 40;
constexpr int edgeBisections = 60;
constexpr std::size_t sampleBudget = 1000000;
// The cubic solver's own zero for a leading coefficient of a cubic scaled to
// a largest coefficient of 1: at or below it the root at infinity is lost.
constexpr double solverZero = 1e-30;
// Edge points this close (relative to the box diagonal) beyond an edge's
// ends still count: a corner belongs to both of its edges.
constexpr double edgeSlack = 1e-12;
// cos(pi / 2) in doubles is 6.1e-17.
constexpr double axisRounding = 1e-15;
// Two roots of Q closer than this many base steps bound a loop that the
// base samples may step over; it gets this many samples of its own.
constexpr double loopSpan = 4.0;
constexpr int loopSamples = 16;
// A local extremum of C below this fraction of |h4| + |h5| + |h6| + |h7|
// is a narrow peak of r = Q / C.
constexpr double smallC = 1e-2;

struct Sample {
  double theta;
  Vec u;
  bool finite;  // r(theta) finite (false at an asymptote)
  bool inside;  // finite and in the box
};

class Tracer {
 public:
  Tracer(std::array<double, 7> const& h, Vec const& u0, Vec const& lo, Vec const& hi, unsigned long n,
         StarShapedHugoniotImpl::Curves& out)
      : h_(h), u0_(u0), lo_(lo), hi_(hi), out_(out) {
    double const dx = hi[0] - lo[0];
    double const dy = hi[1] - lo[1];
    diag_ = std::sqrt(dx * dx + dy * dy);
    double const count = static_cast<double>(std::max(n, 1ul));
    hmax_ = diag_ / count;
    dtheta_ = 0.1 * pi / count;
    tiny_ = 1e-12 * diag_;
  }

  void run() {
    bool const cubicZero = h_[3] == 0.0 && h_[4] == 0.0 && h_[5] == 0.0 && h_[6] == 0.0;
    bool const quadZero = h_[0] == 0.0 && h_[1] == 0.0 && h_[2] == 0.0;
    if (cubicZero) {
      if (quadZero) {
        std::cerr << "WARNING: StarShapedHugoniotImpl::make(): "
                  << "every state satisfies the Rankine-Hugoniot condition\n";
        return;
      }
      for (double const t : quadraticDirections()) addLine(t);
      return;
    }
    std::vector<double> const alphas = asymptotes();
    double const qScale = std::abs(h_[0]) + std::abs(h_[1]) + std::abs(h_[2]);
    std::vector<double> poles;
    for (double const a : alphas) {
      if (std::abs(q(a)) <= 1e-12 * qScale)
        removable_.push_back(a);
      else
        poles.push_back(a);
    }
    crossings_ = edgeCrossings();
    if (!quadZero) {
      if (poles.empty()) {
        double const a = alphas.empty() ? 0.0 : alphas.front();
        traceInterval(a, a + pi, false);
      } else {
        for (std::size_t i = 0; i < poles.size(); ++i)
          traceInterval(poles[i], i + 1 < poles.size() ? poles[i + 1] : poles.front() + pi, true);
      }
    }
    for (double const a : removable_) addLine(a);
  }

 private:
  // C and Q at e = (cs, sn).
  double c(double cs, double sn) const {
    return h_[3] * sn * sn * sn + h_[4] * cs * sn * sn + h_[5] * cs * cs * sn + h_[6] * cs * cs * cs;
  }
  double q(double cs, double sn) const { return h_[0] * sn * sn + h_[1] * cs * sn + h_[2] * cs * cs; }
  double q(double t) const { return q(std::cos(t), std::sin(t)); }

  bool inBox(Vec const& u) const { return u[0] >= lo_[0] && u[0] <= hi_[0] && u[1] >= lo_[1] && u[1] <= hi_[1]; }

  Sample evaluate(double t) const {
    double const cs = std::cos(t), sn = std::sin(t);
    double const r = q(cs, sn) / c(cs, sn);
    Sample s{t, Vec(u0_[0] + r * cs, u0_[1] + r * sn), false, false};
    s.finite = std::isfinite(s.u[0]) && std::isfinite(s.u[1]);
    s.inside = s.finite && inBox(s.u);
    return s;
  }

  bool nearRemovable(double t) const {
    for (double const a : removable_) {
      double const d = std::remainder(t - a, pi);
      if (std::abs(d) < 1e-9) return true;
    }
    return false;
  }

  bool isReference(Vec const& u) const { return std::hypot(u[0] - u0_[0], u[1] - u0_[1]) < tiny_; }

  // A sample at angle t, moved off U0 by a small turn; false where the angle
  // is one to skip.
  bool sample(double t, Sample& s) {
    if (nearRemovable(t) || samples_ >= sampleBudget) return false;
    ++samples_;
    s = evaluate(t);
    if (s.finite && isReference(s.u)) {
      s = evaluate(t + 1e-6 * dtheta_);
      if (s.finite && isReference(s.u)) return false;
    }
    return true;
  }

  static double dist(Sample const& a, Sample const& b) { return std::hypot(b.u[0] - a.u[0], b.u[1] - a.u[1]); }

  // Distance from the box to the segment [a, b] (0 when they meet).
  double chordToBox(Vec const& a, Vec const& b) const {
    double best = std::numeric_limits<double>::infinity();
    constexpr int steps = 16;
    for (int k = 0; k <= steps; ++k) {
      double const w = static_cast<double>(k) / steps;
      Vec const p(a[0] + w * (b[0] - a[0]), a[1] + w * (b[1] - a[1]));
      double const dx = std::max({lo_[0] - p[0], 0.0, p[0] - hi_[0]});
      double const dy = std::max({lo_[1] - p[1], 0.0, p[1] - hi_[1]});
      best = std::min(best, std::hypot(dx, dy));
    }
    return best;
  }

  bool needsRefinement(Sample const& a, Sample const& b) const {
    if (a.inside || b.inside) return !(a.finite && b.finite) || dist(a, b) > hmax_;
    if (!a.finite || !b.finite) return false;
    double const d = dist(a, b);
    return d > hmax_ && chordToBox(a.u, b.u) < 0.5 * d;
  }

  void refine(Sample const& a, Sample const& b, int depth, std::vector<Sample>& list) {
    if (depth >= refineDepth || !needsRefinement(a, b)) return;
    Sample m;
    if (!sample(0.5 * (a.theta + b.theta), m)) return;
    refine(a, m, depth + 1, list);
    list.push_back(m);
    refine(m, b, depth + 1, list);
  }

  // The point where the branch between an inside and an outside sample
  // crosses the box edge, exactly on the edge.
  Vec edgePoint(Sample in, Sample out) const {
    for (int k = 0; k < edgeBisections; ++k) {
      Sample const m = evaluate(0.5 * (in.theta + out.theta));
      (m.inside ? in : out) = m;
    }
    return clipToEdge(in.u, out);
  }

  Vec clipToEdge(Vec const& in, Sample const& out) const {
    Vec p = in;
    if (out.finite) {
      double t = 1.0;
      int axis = -1;
      double bound = 0.0;
      for (int i = 0; i < 2; ++i) {
        double const du = out.u[i] - in[i];
        double limit = 0.0;
        if (out.u[i] > hi_[i])
          limit = hi_[i];
        else if (out.u[i] < lo_[i])
          limit = lo_[i];
        else
          continue;
        double const ti = du != 0.0 ? (limit - in[i]) / du : 0.0;
        if (ti < t) {
          t = ti;
          axis = i;
          bound = limit;
        }
      }
      t = std::clamp(t, 0.0, 1.0);
      p = Vec(in[0] + t * (out.u[0] - in[0]), in[1] + t * (out.u[1] - in[1]));
      if (axis >= 0) p[static_cast<std::size_t>(axis)] = bound;
    } else {
      // Snap to the nearest edge.
      std::array<double, 4> const gaps{in[0] - lo_[0], hi_[0] - in[0], in[1] - lo_[1], hi_[1] - in[1]};
      std::size_t const k = static_cast<std::size_t>(std::min_element(gaps.begin(), gaps.end()) - gaps.begin());
      p[k / 2] = (k % 2 == 0) ? (k < 2 ? lo_[0] : lo_[1]) : (k < 2 ? hi_[0] : hi_[1]);
    }
    for (std::size_t i = 0; i < 2; ++i) p[i] = std::clamp(p[i], lo_[i], hi_[i]);
    return p;
  }

  void push(std::list<ConsPoint<2>>& comp, Vec const& u) const {
    if (!isReference(u)) comp.emplace_back(u, 0, 0, VecMat::UVec<2>());
  }

  void close(std::list<ConsPoint<2>>& comp) {
    if (comp.size() >= 2) out_.push_back(std::move(comp));
    comp.clear();
  }

  // The branch r = Q / C for angles in [a, b]; the ends are at infinity when
  // atInfinity holds.
  void traceInterval(double a, double b, bool atInfinity) {
    std::size_t const n = std::max<std::size_t>(8, static_cast<std::size_t>(std::ceil((b - a) / dtheta_)));
    std::vector<double> angles;
    angles.reserve(n + 1);
    for (std::size_t k = 0; k <= n; ++k)
      angles.push_back(a + (b - a) * static_cast<double>(k) / static_cast<double>(n));
    std::vector<double> const features = featureAngles(a, b);
    std::vector<double> merged;
    merged.reserve(angles.size() + features.size());
    std::merge(angles.begin(), angles.end(), features.begin(), features.end(), std::back_inserter(merged));
    std::vector<Sample> coarse;
    coarse.reserve(merged.size());
    for (std::size_t k = 0; k < merged.size(); ++k) {
      double const t = merged[k];
      if (atInfinity && (k == 0 || k + 1 == merged.size())) {
        coarse.push_back(Sample{t, Vec(), false, false});
        continue;
      }
      Sample s;
      if (sample(t, s)) coarse.push_back(s);
    }
    std::vector<Sample> refined;
    for (std::size_t k = 0; k < coarse.size(); ++k) {
      if (k > 0) refine(coarse[k - 1], coarse[k], 0, refined);
      refined.push_back(coarse[k]);
    }
    std::vector<Sample> const fine = resolveCrossings(refined, a, b);
    std::list<ConsPoint<2>> comp;
    for (std::size_t k = 0; k < fine.size(); ++k) {
      Sample const& s = fine[k];
      if (!s.inside) continue;
      if (comp.empty() && k > 0 && !fine[k - 1].inside) push(comp, edgePoint(s, fine[k - 1]));
      push(comp, s.u);
      if (k + 1 < fine.size() && !fine[k + 1].inside) {
        push(comp, edgePoint(s, fine[k + 1]));
        close(comp);
      }
    }
    close(comp);
  }

  // The angles of a list in [0, pi), moved by multiples of pi into the
  // interval (a, b) of traceInterval, those that fall in it in ascending
  // order.
  static std::vector<double> anglesIn(std::vector<double> const& angles, double a, double b) {
    std::vector<double> inside;
    for (double const t : angles) {
      double shifted = a + std::fmod(t - a, pi);
      if (shifted < a) shifted += pi;
      if (shifted > a && shifted < b) inside.push_back(shifted);
    }
    std::sort(inside.begin(), inside.end());
    return inside;
  }

  // Angles of (a, b) where the base step can step over a piece of the
  // branch: between two roots of Q closer than loopSpan base steps the locus
  // is a loop through U0 (no root of C lies between them in one interval),
  // which gets loopSamples evenly spaced angles; where C has a local
  // extremum small against its scale, r = Q / C has a narrow peak, which
  // gets its angle.
  std::vector<double> featureAngles(double a, double b) const {
    std::vector<double> features;
    std::vector<double> const zeros = anglesIn(quadraticDirections(), a, b);
    for (std::size_t i = 0; i + 1 < zeros.size(); ++i) {
      double const w = zeros[i + 1] - zeros[i];
      if (w >= loopSpan * dtheta_) continue;
      for (int k = 1; k <= loopSamples; ++k) features.push_back(zeros[i] + w * k / (loopSamples + 1));
    }
    double const cScale = std::abs(h_[3]) + std::abs(h_[4]) + std::abs(h_[5]) + std::abs(h_[6]);
    // dC/dt as a cubic form in (c, s).
    std::array<double, 4> const slope{-h_[4], 3 * h_[3] - 2 * h_[5], 2 * h_[4] - 3 * h_[6], h_[5]};
    for (double const t : anglesIn(formRoots(slope), a, b))
      if (std::abs(c(std::cos(t), std::sin(t))) <= smallC * cScale) features.push_back(t);
    std::sort(features.begin(), features.end());
    return features;
  }

  // Between two neighbouring samples the branch crosses the box edge once
  // for each edge crossing at an angle between them.  Where those crossings
  // are not told by the samples' inside flags (two or more, or one where
  // both flags agree), a branch enters and leaves the box between them:
  // beside an asymptote, across a corner, or through a short arc.  Such a
  // gap gets a sample between each two of its crossings (every piece of
  // the branch between two crossings lies wholly in or out of the box),
  // refined like the others.
  std::vector<Sample> resolveCrossings(std::vector<Sample> const& samples, double a, double b) {
    std::vector<double> const keys = anglesIn(crossings_, a, b);
    if (keys.empty()) return samples;
    std::vector<Sample> out;
    out.reserve(samples.size());
    std::size_t next = 0;
    for (std::size_t k = 0; k < samples.size(); ++k) {
      if (k > 0) {
        Sample const& left = samples[k - 1];
        Sample const& right = samples[k];
        std::vector<double> cuts{left.theta};
        while (next < keys.size() && keys[next] <= left.theta) ++next;
        for (; next < keys.size() && keys[next] < right.theta; ++next) cuts.push_back(keys[next]);
        cuts.push_back(right.theta);
        std::size_t const inGap = cuts.size() - 2;
        bool const told = inGap == 0 || (inGap == 1 && left.inside != right.inside);
        if (!told) {
          Sample previous = left;
          for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
            Sample m;
            if (!sample(0.5 * (cuts[i] + cuts[i + 1]), m)) continue;
            refine(previous, m, 0, out);
            out.push_back(m);
            previous = m;
          }
          refine(previous, right, 0, out);
        }
      }
      out.push_back(samples[k]);
    }
    return out;
  }

  // The angles in [0, pi) of the points where the locus meets the box
  // edges, corners included.  With d = U - U0 the locus is
  // f(d) = C(d) - Q(d) = 0 (C, Q the cubic and quadratic forms); on the
  // edge line u = X (du = p fixed) f is the cubic in dv
  //     h4 dv^3 + (h5 p - h1) dv^2 + (h6 p^2 - h2 p) dv + h7 p^3 - h3 p^2,
  // on v = Y (dv = q fixed) the cubic in du
  //     h7 du^3 + (h6 q - h3) du^2 + (h5 q^2 - h2 q) du + h4 q^3 - h1 q^2.
  // U0 itself and the lines inside the locus are left out.
  std::vector<double> edgeCrossings() const {
    std::vector<double> angles;
    double const slack = edgeSlack * diag_;
    for (std::size_t axis = 0; axis < 2; ++axis) {
      std::size_t const other = 1 - axis;
      for (double const edge : {lo_[axis], hi_[axis]}) {
        double const p = edge - u0_[axis];
        // h indices of the coefficients along the edge: for axis 0 (du = p)
        // the variable is dv, for axis 1 (dv = p) it is du.
        std::array<double, 4> const cubic =
            axis == 0 ? std::array<double, 4>{h_[3], h_[4] * p - h_[0], h_[5] * p * p - h_[1] * p,
                                              h_[6] * p * p * p - h_[2] * p * p}
                      : std::array<double, 4>{h_[6], h_[5] * p - h_[2], h_[4] * p * p - h_[1] * p,
                                              h_[3] * p * p * p - h_[0] * p * p};
        for (double const x : realRoots(cubic)) {
          double const at = u0_[other] + x;
          if (at < lo_[other] - slack || at > hi_[other] + slack) continue;
          double const d[2] = {axis == 0 ? p : x, axis == 0 ? x : p};
          if (std::hypot(d[0], d[1]) < tiny_) continue;
          double const t = std::atan2(d[1], d[0]);
          if (!nearRemovable(t)) angles.push_back(t);
        }
      }
    }
    return normalised(angles);
  }

  // The real roots of c0 x^3 + c1 x^2 + c2 x + c3, scaled first to a
  // largest coefficient of 1; none when every coefficient is 0 (the edge
  // line lies in the locus) or one is not finite.
  static std::vector<double> realRoots(std::array<double, 4> c) {
    double const s = std::max({std::abs(c[0]), std::abs(c[1]), std::abs(c[2]), std::abs(c[3])});
    if (!(s > 0.0) || !std::isfinite(s)) return {};
    for (double& x : c) x /= s;
    std::array<double, 3> roots{};
    int const count = cubicEquationSolver(roots, c[0], c[1], c[2], c[3]);
    return std::vector<double>(roots.begin(), roots.begin() + count);
  }

  // The line U0 + t e(theta) clipped to the box, one component sampled at
  // spacing at most hmax / 2, t = 0 left out.  A component of e(theta) at
  // the rounding of cos(pi / 2) is 0: the lines u = u0 and v = v0 are exact.
  void addLine(double theta) {
    double e[2] = {std::cos(theta), std::sin(theta)};
    for (double& x : e)
      if (std::abs(x) <= axisRounding) x = 0.0;
    double t0 = -std::numeric_limits<double>::infinity();
    double t1 = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < 2; ++i) {
      if (e[i] == 0.0) {
        if (u0_[i] < lo_[i] || u0_[i] > hi_[i]) return;
        continue;
      }
      double const ta = (lo_[i] - u0_[i]) / e[i], tb = (hi_[i] - u0_[i]) / e[i];
      t0 = std::max(t0, std::min(ta, tb));
      t1 = std::min(t1, std::max(ta, tb));
    }
    if (!(t1 > t0)) return;
    std::size_t const n = std::max<std::size_t>(2, static_cast<std::size_t>(std::ceil(2.0 * (t1 - t0) / hmax_)));
    std::list<ConsPoint<2>> comp;
    for (std::size_t k = 0; k <= n; ++k) {
      double const t = t0 + (t1 - t0) * static_cast<double>(k) / static_cast<double>(n);
      Vec p(u0_[0] + t * e[0], u0_[1] + t * e[1]);
      for (std::size_t i = 0; i < 2; ++i) p[i] = std::clamp(p[i], lo_[i], hi_[i]);
      push(comp, p);
    }
    close(comp);
  }

  // Roots of C in [0, pi), ascending, those closer than 1e-12 merged.
  std::vector<double> asymptotes() const { return formRoots({h_[3], h_[4], h_[5], h_[6]}); }

  // Roots in [0, pi), ascending, those closer than 1e-12 merged, of the
  // cubic form k0 s^3 + k1 c s^2 + k2 c^2 s + k3 c^3 (not identically 0).
  static std::vector<double> formRoots(std::array<double, 4> const& k) {
    std::array<double, 3> roots{};
    std::vector<double> angles;
    // Scaled to a largest coefficient of 1: the roots are the same, and the
    // solver's tolerance for tiny coefficients never applies.
    double const s = std::max({std::abs(k[0]), std::abs(k[1]), std::abs(k[2]), std::abs(k[3])});
    if (!(s > 0.0)) return angles;
    double const c1 = k[0] / s, c2 = k[1] / s, c3 = k[2] / s, c4 = k[3] / s;
    // A vanishing leading coefficient is a root at infinity of the cubic in
    // tan t (t = pi / 2), or in cot t (t = 0), which the solver drops.
    if (std::abs(c1) >= std::abs(c4)) {
      int const count = cubicEquationSolver(roots, c1, c2, c3, c4);
      for (int i = 0; i < count; ++i) angles.push_back(std::atan(roots[static_cast<std::size_t>(i)]));
      if (std::abs(c1) <= solverZero) angles.push_back(pi / 2);
    } else {
      int const count = cubicEquationSolver(roots, c4, c3, c2, c1);
      for (int i = 0; i < count; ++i) angles.push_back(std::atan2(1.0, roots[static_cast<std::size_t>(i)]));
      if (std::abs(c4) <= solverZero) angles.push_back(0.0);
    }
    return normalised(angles);
  }

  // Directions where Q vanishes (C identically 0).
  std::vector<double> quadraticDirections() const {
    std::array<double, 2> roots{};
    std::vector<double> angles;
    if (h_[0] == 0.0 && h_[2] == 0.0) return {0.0, pi / 2};
    if (std::abs(h_[0]) >= std::abs(h_[2])) {
      int const count = quadraticEquationSolver(h_[0], h_[1], h_[2], roots);
      for (int i = 0; i < count; ++i) angles.push_back(std::atan(roots[static_cast<std::size_t>(i)]));
    } else {
      int const count = quadraticEquationSolver(h_[2], h_[1], h_[0], roots);
      for (int i = 0; i < count; ++i) angles.push_back(std::atan2(1.0, roots[static_cast<std::size_t>(i)]));
    }
    return normalised(angles);
  }

  static std::vector<double> normalised(std::vector<double> angles) {
    for (double& a : angles) {
      a = std::fmod(a, pi);
      if (a < 0) a += pi;
      if (a >= pi) a -= pi;
    }
    std::sort(angles.begin(), angles.end());
    std::vector<double> kept;
    for (double const a : angles)
      if (kept.empty() || a - kept.back() >= 1e-12) kept.push_back(a);
    if (kept.size() > 1 && kept.front() + pi - kept.back() < 1e-12) kept.pop_back();
    return kept;
  }

  std::array<double, 7> const h_;
  Vec const u0_, lo_, hi_;
  StarShapedHugoniotImpl::Curves& out_;
  double diag_ = 0, hmax_ = 0, dtheta_ = 0, tiny_ = 0;
  std::vector<double> removable_;
  std::vector<double> crossings_;
  std::size_t samples_ = 0;
};

}  // namespace

void StarShapedHugoniotImpl::make() {
  out_.clear();
  Vec const u0 = refState_;
  double const nan = std::numeric_limits<double>::quiet_NaN();
  std::array<double, 7> h{nan, nan, nan, nan, nan, nan, nan};
  law_.hugoniotCoefficients(u0, h[0], h[1], h[2], h[3], h[4], h[5], h[6]);
  for (double const x : h)
    if (!std::isfinite(x)) return;
  if (!std::isfinite(u0[0]) || !std::isfinite(u0[1])) return;
  Vec const lo = grid_.lower(), hi = grid_.upper();
  if (!(hi[0] > lo[0]) || !(hi[1] > lo[1]) || !std::isfinite(hi[0] - lo[0]) || !std::isfinite(hi[1] - lo[1])) return;
  Tracer(h, u0, lo, hi, scales_.n(), out_).run();
}
