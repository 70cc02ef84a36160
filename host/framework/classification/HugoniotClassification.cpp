#include "framework/classification/HugoniotClassification.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <limits>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

#include <tessik/Check.h>
#include <tessik/label.h>

#include "framework/classification/ClassifiedCurve.h"
#include "framework/classification/ViscSigns.h"
#include "numerics/solvers/PolynomialSolvers.h"

namespace {

using Vec = VecMat::DVec<2>;

constexpr double pi = std::numbers::pi;
// A point lies on the ray form when the ray's r matches its distance to
// this relative tolerance.
constexpr double rayMatch = 1e-6;
// The distance from U0 of the state on a branch whose type is the branch's
// type at U0: this fraction of the neighbouring sample's distance, but at
// least nearScale of the plot scale (closer, the shock speed's rounding,
// eps |F| / distance, would outweigh its change along the branch) and at
// most half the neighbour's distance.
constexpr double nearFraction = 1e-4;
constexpr double nearScale = 1e-5;
// Neighbours on opposite sides of U0 pass it when their chord comes this
// close to it, relative to the chord's length.
constexpr double passFraction = 0.25;
// Along a line inside the locus both forms vanish to rounding: relative to
// the sums of their coefficients' magnitudes, at most this.
constexpr double lineZero = 1e-9;
constexpr int angleBisections = 60;
// Bisections of a chord stop once they are this small on the plot scale.
constexpr double chordResolution = 1e-12;
// Steps of the shock speed between samples at most this, relative to the
// speeds, are rounding: a speed constant along a branch (a straight line of
// a linear flux) has no extremum.
constexpr double speedRounding = 1e-10;
constexpr int chordBisections = 64;

// The Hugoniot locus of U0 along the rays from it: with U - U0 = r e(t),
// e(t) = (cos t, sin t), it is r = Q(t) / C(t), the cubic and quadratic
// forms of the law's Hugoniot coefficients.  The branches through U0 leave
// it along the roots of Q (the eigenvectors of DF(U0)).
class RayForm {
 public:
  RayForm(ConsLaw<2> const& law, Vec const& U0) : U0_(U0) {
    law.hugoniotCoefficients(U0, h_[0], h_[1], h_[2], h_[3], h_[4], h_[5], h_[6]);
  }

  double r(double t) const {
    double const c = std::cos(t), s = std::sin(t);
    double const C = h_[3] * s * s * s + h_[4] * c * s * s + h_[5] * c * c * s + h_[6] * c * c * c;
    double const Q = h_[0] * s * s + h_[1] * c * s + h_[2] * c * c;
    return Q / C;
  }

  Vec at(double t) const {
    double const radius = r(t);
    return Vec{U0_[0] + radius * std::cos(t), U0_[1] + radius * std::sin(t)};
  }

  // A point of a chord between neighbouring states of a branch put back on
  // the locus along its ray.  The rays of the chord's points sweep the
  // angles between its ends, so they meet the branch between them in
  // order.  The point stays where r is not finite or not positive (the
  // ray leaves U0 away from the chord's side), and on a line inside the
  // locus (Q and C both vanish along it), where it lies already.
  Vec project(Vec const& U) const {
    if (U[0] == U0_[0] && U[1] == U0_[1]) return U;
    double const t = std::atan2(U[1] - U0_[1], U[0] - U0_[0]);
    double const c = std::cos(t), s = std::sin(t);
    double const C = h_[3] * s * s * s + h_[4] * c * s * s + h_[5] * c * c * s + h_[6] * c * c * c;
    double const Q = h_[0] * s * s + h_[1] * c * s + h_[2] * c * c;
    double const cScale = std::abs(h_[3]) + std::abs(h_[4]) + std::abs(h_[5]) + std::abs(h_[6]);
    double const qScale = std::abs(h_[0]) + std::abs(h_[1]) + std::abs(h_[2]);
    if (std::abs(C) <= lineZero * cScale && std::abs(Q) <= lineZero * qScale) return U;
    double const radius = Q / C;
    if (!std::isfinite(radius) || !(radius > 0.0)) return U;
    return at(t);
  }

  // The point at distance delta from U0 on the branch between U0 and the
  // sample a: the angle t between the tangent at U0 and a's angle with
  // r(t) = delta.  Nothing when a is not on the ray form (a line inside the
  // locus, or a curve of some other making).
  std::optional<Vec> towards(Vec const& a, double delta) const {
    double const length = std::hypot(a[0] - U0_[0], a[1] - U0_[1]);
    double const ta = std::atan2(a[1] - U0_[1], a[0] - U0_[0]);
    if (!(std::abs(r(ta) - length) <= rayMatch * length) || !(delta < length)) return std::nullopt;
    std::optional<double> const tangent = tangentNear(ta);
    if (!tangent) return std::nullopt;
    double lo = *tangent, hi = ta;
    if (!(r(lo) < delta)) return std::nullopt;
    for (int k = 0; k < angleBisections; ++k) {
      double const mid = 0.5 * (lo + hi);
      (r(mid) < delta ? lo : hi) = mid;
    }
    double const t = 0.5 * (lo + hi);
    if (!(std::abs(r(t) - delta) <= rayMatch * length)) return std::nullopt;  // a pole between
    return at(t);
  }

 private:
  // The root of Q nearest to the angle t, as the angle within pi / 2 of t.
  std::optional<double> tangentNear(double t) const {
    std::array<double, 2> roots{};
    std::vector<double> angles;
    if (std::abs(h_[0]) >= std::abs(h_[2])) {
      if (h_[0] == 0.0) {
        if (h_[1] == 0.0) return std::nullopt;
        angles = {0.0, pi / 2};
      } else {
        int const count = quadraticEquationSolver(h_[0], h_[1], h_[2], roots);
        for (int i = 0; i < count; ++i) angles.push_back(std::atan(roots[static_cast<std::size_t>(i)]));
      }
    } else {
      int const count = quadraticEquationSolver(h_[2], h_[1], h_[0], roots);
      for (int i = 0; i < count; ++i) angles.push_back(std::atan2(1.0, roots[static_cast<std::size_t>(i)]));
    }
    std::optional<double> best;
    for (double const a : angles) {
      double const nearT = t + std::remainder(a - t, pi);
      if (!best || std::abs(nearT - t) < std::abs(*best - t)) best = nearT;
    }
    return best;
  }

  Vec U0_;
  std::array<double, 7> h_{};
};

// Whether the middle of three consecutive shock speeds is a strict local
// extremum, each step beyond rounding.
bool isSpeedExtremum(double before, double at, double after) {
  double const rounding = speedRounding * std::max({1.0, std::abs(before), std::abs(at), std::abs(after)});
  double const rise = at - before, fall = after - at;
  return (rise > rounding && fall < -rounding) || (rise < -rounding && fall > rounding);
}

// Bisection of the chord from x to y, each midpoint put back on the locus,
// keeping the end where below(m) holds at lo and the other at hi; it ends
// where the bracket is below the chord resolution on the plot scale.
template <class OnLocus, class Below>
std::array<Vec, 2> bisectChord(Vec const& x, Vec const& y, Scales<2> const& scales, OnLocus const& onLocus,
                               Below const& below) {
  double lo = 0.0, hi = 1.0;
  std::array<Vec, 2> ends{x, y};
  for (int k = 0; k < chordBisections; ++k) {
    double width = 0.0;
    for (std::size_t i = 0; i < 2; ++i)
      width = std::max(width, (hi - lo) * std::abs(y[i] - x[i]) / classifiedcurve::scaleOf(scales, i));
    if (!(width >= chordResolution)) break;
    double const mid = 0.5 * (lo + hi);
    Vec const m = onLocus(Vec{(1.0 - mid) * x + mid * y});
    if (below(m)) {
      lo = mid;
      ends[0] = m;
    } else {
      hi = mid;
      ends[1] = m;
    }
  }
  return ends;
}

// The sonic state on the chord from x to y: where the shock speed from U0
// equals the characteristic speed of the given family, g(U) = s(U0, U) -
// lambda_k(U) = 0, when g changes sign from x to y.  An end whose speeds are
// complex (the chord leaves the region of real speeds, as next to the
// coincidence locus) is first moved along the chord to the last state with
// real speeds.
template <class OnLocus>
std::optional<Vec> sonicOnChord(Vec x, Vec y, std::size_t family, ViscSigns::At const& atU0, ViscSigns const& signs,
                                Scales<2> const& scales, OnLocus const& onLocus) {
  auto const g = [&](Vec const& U) {
    ViscSigns::At const atU = signs.at(U, false);
    Spectrum<2> const lambda = ViscSigns::characteristicSpeeds(atU);
    if (lambda[family].im != 0.0) return std::numeric_limits<double>::quiet_NaN();
    return ViscSigns::shockSpeed(atU0, atU) - lambda[family].re;
  };
  auto const complex = [&](Vec const& U) { return std::isnan(g(U)); };
  if (complex(x) && !complex(y)) x = bisectChord(x, y, scales, onLocus, complex)[1];
  if (complex(y) && !complex(x)) y = bisectChord(y, x, scales, onLocus, complex)[1];
  double const gx = g(x), gy = g(y);
  if (!(gx * gy <= 0.0)) return std::nullopt;
  bool nonReal = false;
  auto const sameSideAsX = [&](Vec const& m) {
    double const gm = g(m);
    nonReal = nonReal || std::isnan(gm);
    return (gm <= 0.0) == (gx <= 0.0);
  };
  std::array<Vec, 2> const ends = bisectChord(x, y, scales, onLocus, sameSideAsX);
  if (nonReal) return std::nullopt;
  return std::abs(g(ends[0])) <= std::abs(g(ends[1])) ? ends[0] : ends[1];
}

// A run of a curve between its passages through U0; fromU0 (toU0) when the
// curve comes from (goes on to) U0 before its first (after its last) point.
struct Run {
  std::list<ConsPoint<2>> points;
  bool fromU0 = false;
  bool toU0 = false;
};

// Whether the branch passes through U0 between neighbours a and b (the
// tracer never emits U0): they lie on opposite sides of it and their
// chord passes close to it.
bool passesThrough(Vec const& U0, Vec const& a, Vec const& b) {
  Vec const da{a[0] - U0[0], a[1] - U0[1]}, db{b[0] - U0[0], b[1] - U0[1]};
  if (!(da[0] * db[0] + da[1] * db[1] < 0.0)) return false;
  double const chord = std::hypot(b[0] - a[0], b[1] - a[1]);
  double const offset = std::abs(da[0] * db[1] - da[1] * db[0]) / chord;
  return offset <= passFraction * chord;
}

// The runs of a curve cut at U0: at points equal to it and between
// neighbours that pass through it.
std::vector<Run> cutAtReference(std::list<ConsPoint<2>> const& curve, Vec const& U0) {
  std::vector<Run> runs(1);
  auto const cut = [&runs] {
    runs.back().toU0 = true;
    runs.emplace_back();
    runs.back().fromU0 = true;
  };
  for (ConsPoint<2> const& p : curve) {
    Vec const& U = p.coords_;
    if (U[0] == U0[0] && U[1] == U0[1]) {
      cut();
      continue;
    }
    if (!runs.back().points.empty() && passesThrough(U0, runs.back().points.back().coords_, U)) cut();
    runs.back().points.push_back(p);
  }
  std::erase_if(runs, [](Run const& run) { return run.points.empty(); });
  return runs;
}

// The states beside U0 (those of `beside` that are set) stand for U0: each
// point at one of them, in the components and the change points, becomes
// atU0 of itself.
template <class AtU0>
void standForU0(std::array<std::optional<Vec>, 2> const& beside, AtU0 const& atU0,
                std::list<std::list<ClassPoint<2>>>& comps, std::list<ClassPoint<2>>& changes) {
  auto const replace = [&](ClassPoint<2>& p) {
    for (std::optional<Vec> const& b : beside)
      if (b && p.coords == *b) p = atU0(p);
  };
  for (auto& comp : comps) std::for_each(comp.begin(), comp.end(), replace);
  std::for_each(changes.begin(), changes.end(), replace);
}

// The components of the run after a passage through U0 meet those before
// it at U0: one component where the type stays, else a change point at U0
// with the type after it (ending the one component and starting the next).
void joinThroughU0(std::list<std::list<ClassPoint<2>>>& before, std::list<ClassPoint<2>>& changes,
                   std::list<std::list<ClassPoint<2>>>& after) {
  TESSIK_CHECK(!before.empty() && !before.back().empty() && !after.empty() && !after.front().empty(),
               "HugoniotClassification<2>: both sides of a passage through U0 have components");
  ClassPoint<2>& end = before.back().back();
  ClassPoint<2> const& start = after.front().front();
  if (end.viscSignsType == start.viscSignsType) {
    after.front().pop_front();
    before.back().splice(before.back().end(), after.front());
    after.pop_front();
  } else {
    end = start;
    changes.push_back(start);
  }
}

}  // namespace

HugoniotClassification<2>::HugoniotClassification(ConsLaw<2> const& law, Scales<2> const& scales, Grid<2> const& grid,
                                                  VecMat::DVec<2> const& refState, Sense const& sense,
                                                  Projection const& projection)
    : law_(law),
      scales_(scales),
      grid_(grid),
      refState_(refState),
      sense_(sense),
      projection_(projection),
      eigenvalues_(law) {}

HugoniotClassification<2>::~HugoniotClassification() = default;

std::string const& HugoniotClassification<2>::search_string() const {
  static std::string const text = "Hugoniot Classification";
  return text;
}

void HugoniotClassification<2>::insert(std::ostream& os) const {
  os << search_string() << "\n";
  Classification::insert(os);
}

void HugoniotClassification<2>::extract(std::istream& is) {
  componentblock::expectAhead(is, search_string() + "\n");
  Classification::extract(is);
}

void HugoniotClassification<2>::makeClassification(std::list<std::list<ConsPoint<2>>> const& unclassified) {
  actual_refState_ = refState_;
  actual_sense_ = sense_;
  SpareNodes<ClassPoint<2>> spare(plCurve_);
  spare.take(changePointList_);

  ViscSigns const signs(law_);
  Vec const U0 = actual_refState_;
  Spectrum<2> lambda0{};
  eigenvalues_.get_eigenvalues(U0, lambda0);
  for (std::size_t k = 0; k < 2; ++k) {
    labelPoints_[k] = ClassPoint<2>{};
    labelPoints_[k].coords = U0;
    labelPoints_[k].shockSpeed = lambda0[k].re;
  }
  bool const backward = actual_sense_ == Sense::Backward;
  RayForm const ray(law_, U0);

  // The law's values at U0 once, at each classified state once.
  ViscSigns::At const valuesAtU0 = signs.at(U0);
  auto classify = [&](Vec const& U) {
    ViscSigns::At const valuesAtU = signs.at(U);
    ClassPoint<2> p;
    p.coords = U;
    p.shockSpeed = ViscSigns::shockSpeed(valuesAtU0, valuesAtU);
    Spectrum<2> const lambda = ViscSigns::characteristicSpeeds(valuesAtU);
    p.speeds = {lambda0[0], lambda0[1], lambda[0], lambda[1]};
    std::string const atU0 = ViscSigns::pairSigns(ViscSigns::viscousEigenvalues(valuesAtU0, p.shockSpeed));
    std::string const atU = ViscSigns::pairSigns(ViscSigns::viscousEigenvalues(valuesAtU, p.shockSpeed));
    p.viscSigns = atU0 + atU;
    p.viscSignsType = ViscSigns::typeOfSigns(backward ? atU + atU0 : atU0 + atU);
    return p;
  };
  auto onLocus = [&ray](Vec const& U) { return ray.project(U); };

  // The state beside U0 on the branch towards a, whose type the branch has
  // at U0: on the ray form where a lies on it, else along the chord.
  double const plotScale = std::min(classifiedcurve::scaleOf(scales_, 0), classifiedcurve::scaleOf(scales_, 1));
  auto besideU0 = [&](Vec const& a) {
    double const length = std::hypot(a[0] - U0[0], a[1] - U0[1]);
    double const delta = std::min(std::max(nearFraction * length, nearScale * plotScale), 0.5 * length);
    std::optional<Vec> const onBranch = ray.towards(a, delta);
    return onBranch ? *onBranch : Vec{U0 + (delta / length) * (a - U0)};
  };

  // The point at U0 for the branch towards `beside`: U0 with the
  // characteristic speed the shock speed tends to (the eigenvalue of U0
  // nearest the speed beside it), the type and signs of the branch there.
  auto atU0 = [&](ClassPoint<2> p) {
    std::size_t const k = std::abs(p.shockSpeed - lambda0[0].re) <= std::abs(p.shockSpeed - lambda0[1].re) ? 0 : 1;
    p.coords = U0;
    p.shockSpeed = lambda0[k].re;
    p.speeds = {lambda0[0], lambda0[1], lambda0[0], lambda0[1]};
    return p;
  };

  // Sonic points: a local extremum of the shock speed at a sample (the
  // states beside U0 left out) is refined to the state on the locus beside
  // it where s equals a characteristic speed; the sample itself where the
  // speeds bracket none.
  auto addSonicPoints = [&](std::vector<ClassPoint<2>> const& points, bool fromU0, bool toU0) {
    std::size_t const first = fromU0 ? 1 : 0;
    std::size_t const last = points.size() - (toU0 ? 1 : 0);  // one past
    for (std::size_t i = first + 1; i + 1 < last; ++i) {
      ClassPoint<2> const& before = points[i - 1];
      ClassPoint<2> const& at = points[i];
      ClassPoint<2> const& after = points[i + 1];
      if (!isSpeedExtremum(before.shockSpeed, at.shockSpeed, after.shockSpeed)) continue;
      // The family nearest s first; the other where that brackets nothing
      // (the sample's speeds are complex, or beside a coincidence).
      std::size_t const nearest =
          std::abs(at.shockSpeed - at.speeds[2].re) <= std::abs(at.shockSpeed - at.speeds[3].re) ? 0 : 1;
      std::optional<Vec> sonic;
      for (std::size_t const family : {nearest, 1 - nearest}) {
        if (!sonic) sonic = sonicOnChord(before.coords, at.coords, family, valuesAtU0, signs, scales_, onLocus);
        if (!sonic) sonic = sonicOnChord(at.coords, after.coords, family, valuesAtU0, signs, scales_, onLocus);
      }
      ClassPoint<2> special = sonic ? classify(*sonic) : at;
      special.viscSignsType = backward ? ViscSignsType::LeftSonic : ViscSignsType::RightSonic;
      changePointList_.push_back(special);
    }
  };

  std::vector<ClassPoint<2>> sampled;
  for (std::list<ConsPoint<2>> const& curve : unclassified) {
    bool joinsPrevious = false;
    for (Run& run : cutAtReference(curve, U0)) {
      std::array<std::optional<Vec>, 2> beside;
      if (run.fromU0) {
        beside[0] = besideU0(run.points.front().coords_);
        run.points.emplace_front(*beside[0], 0, 0, VecMat::UVec<2>());
      }
      if (run.toU0) {
        beside[1] = besideU0(run.points.back().coords_);
        run.points.emplace_back(*beside[1], 0, 0, VecMat::UVec<2>());
      }
      std::list<std::list<ClassPoint<2>>> comps;
      std::list<ClassPoint<2>> changes;
      classifyCurve(run.points, classify, scales_, comps, changes, spare, onLocus, &sampled);
      standForU0(beside, atU0, comps, changes);
      if (joinsPrevious && run.fromU0) joinThroughU0(plCurve_, changePointList_, comps);
      plCurve_.splice(plCurve_.end(), comps);
      changePointList_.splice(changePointList_.end(), changes);
      addSonicPoints(sampled, run.fromU0, run.toU0);
      joinsPrevious = run.toU0;
    }
  }
}
