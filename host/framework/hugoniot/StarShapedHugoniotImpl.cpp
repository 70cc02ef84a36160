#include "framework/hugoniot/StarShapedHugoniotImpl.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <iostream>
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
  double c(double t) const {
    double const cs = std::cos(t), sn = std::sin(t);
    return h_[3] * sn * sn * sn + h_[4] * cs * sn * sn + h_[5] * cs * cs * sn + h_[6] * cs * cs * cs;
  }
  double q(double t) const {
    double const cs = std::cos(t), sn = std::sin(t);
    return h_[0] * sn * sn + h_[1] * cs * sn + h_[2] * cs * cs;
  }

  bool inBox(Vec const& u) const {
    return u[0] >= lo_[0] && u[0] <= hi_[0] && u[1] >= lo_[1] && u[1] <= hi_[1];
  }

  Sample evaluate(double t) const {
    double const r = q(t) / c(t);
    Sample s{t, Vec(u0_[0] + r * std::cos(t), u0_[1] + r * std::sin(t)), false, false};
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
    std::vector<Sample> coarse;
    coarse.reserve(n + 1);
    for (std::size_t k = 0; k <= n; ++k) {
      double const t = a + (b - a) * static_cast<double>(k) / static_cast<double>(n);
      if (atInfinity && (k == 0 || k == n)) {
        coarse.push_back(Sample{t, Vec(), false, false});
        continue;
      }
      Sample s;
      if (sample(t, s)) coarse.push_back(s);
    }
    std::vector<Sample> fine;
    for (std::size_t k = 0; k < coarse.size(); ++k) {
      if (k > 0) refine(coarse[k - 1], coarse[k], 0, fine);
      fine.push_back(coarse[k]);
    }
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

  // The line U0 + t e(theta) clipped to the box, one component sampled at
  // spacing at most hmax / 2, t = 0 left out.
  void addLine(double theta) {
    double const e[2] = {std::cos(theta), std::sin(theta)};
    double t0 = -std::numeric_limits<double>::infinity();
    double t1 = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < 2; ++i) {
      if (std::abs(e[i]) < 1e-300) {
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
  std::vector<double> asymptotes() const {
    std::array<double, 3> roots{};
    std::vector<double> angles;
    // Scaled to a largest coefficient of 1: the roots are the same, and the
    // solver's tolerance for tiny coefficients never applies.
    double const s = std::max({std::abs(h_[3]), std::abs(h_[4]), std::abs(h_[5]), std::abs(h_[6])});
    double const c1 = h_[3] / s, c2 = h_[4] / s, c3 = h_[5] / s, c4 = h_[6] / s;
    if (std::abs(c1) >= std::abs(c4)) {
      int const count = cubicEquationSolver(roots, c1, c2, c3, c4);
      for (int i = 0; i < count; ++i) angles.push_back(std::atan(roots[static_cast<std::size_t>(i)]));
    } else {
      int const count = cubicEquationSolver(roots, c4, c3, c2, c1);
      for (int i = 0; i < count; ++i) angles.push_back(std::atan2(1.0, roots[static_cast<std::size_t>(i)]));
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
