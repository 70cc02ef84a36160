/*
 * Traces a locus given in closed form by its direction angle over one gap of angles and turns the
 * evaluations into curves of points in a box. sampleGap takes base samples at step h. refine then
 * recursively bisects each neighbouring pair that needsRefinement judges too far apart or split by
 * a pole. addBoundaryCrossing inserts the bisected sample nearest to where the locus leaves the
 * box, and the kept samples are cut into curves at unkept samples and at poles. The mutable
 * budget_ is reset at the start of each gap and caps the evaluations of its whole refine
 * recursion.
 */
#include "loci/AngleSampling.h"

#include <limits>

namespace anglesampling {

namespace {

// Evaluations one gap may add by refinement, at most, so that any input ends.
constexpr std::size_t refineBudget = 200000;

// Euclidean distance in the (u, v) plane; hypot avoids overflow when squaring large coordinates.
double dist(AngleSample const& a, AngleSample const& b) { return std::hypot(b.u - a.u, b.v - a.v); }

}  // namespace

// The step is the diagonal over n, with n = 0 treated as 1: the box [0,3]x[0,4] with n = 10 has
// diagonal 5 and hmax 0.5.
Box::Box(VecMat::DVec<2> const& lo, VecMat::DVec<2> const& hi, unsigned long n) : lower(lo), upper(hi) {
  double const diagonal = std::hypot(hi[0] - lo[0], hi[1] - lo[1]);
  hmax = diagonal / static_cast<double>(std::max(n, 1ul));
}

// Checks 17 evenly spaced points of the segment (w = 0, 1/16, ..., 1) by their per-axis overshoot
// beyond the box, so the result can exceed the exact distance when the nearest point falls between
// them; (5, 2) against [0,3]x[0,4] gives du = 2, dv = 0, distance 2.
double Box::distanceToChord(double u0, double v0, double u1, double v1) const {
  constexpr int steps = 16;
  double best = std::numeric_limits<double>::infinity();
  for (int k = 0; k <= steps; ++k) {
    double const w = static_cast<double>(k) / steps;
    double const u = u0 + w * (u1 - u0), v = v0 + w * (v1 - v0);
    double const du = std::max({lower[0] - u, 0.0, u - upper[0]});
    double const dv = std::max({lower[1] - v, 0.0, v - upper[1]});
    best = std::min(best, std::hypot(du, dv));
  }
  return best;
}

bool Box::clipLine(std::array<double, 3> const& f, std::array<double, 2>& from, std::array<double, 2>& to) const {
  double const n2 = f[0] * f[0] + f[1] * f[1];
  // The negated comparison also rejects a NaN norm, so no division below sees zero or NaN.
  if (!(n2 > 0.0) || !std::isfinite(n2) || !std::isfinite(f[2])) return false;
  // Projects the box centre onto the line to get a point on it, then clips along the unit
  // direction e, normal to (f[0], f[1]); for u = 1, f = (1, 0, -1), in [0,3]x[0,4]: through (1,
  // 2), e = (0, 1), t in [-2, 2], so from (1, 0) to (1, 4).
  double const mid[2] = {0.5 * (lower[0] + upper[0]), 0.5 * (lower[1] + upper[1])};
  double const offset = (f[0] * mid[0] + f[1] * mid[1] + f[2]) / n2;
  double const through[2] = {mid[0] - offset * f[0], mid[1] - offset * f[1]};
  double const length = std::sqrt(n2);
  double const e[2] = {-f[1] / length, f[0] / length};
  double t0 = -std::numeric_limits<double>::infinity(), t1 = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < 2; ++i) {
    // A line parallel to this axis meets the box only if its fixed coordinate lies in the box's
    // range; dividing by e[i] = 0 is avoided.
    if (e[i] == 0.0) {
      if (!(through[i] >= lower[i] && through[i] <= upper[i])) return false;
      continue;
    }
    double const ta = (lower[i] - through[i]) / e[i], tb = (upper[i] - through[i]) / e[i];
    t0 = std::max(t0, std::min(ta, tb));
    t1 = std::min(t1, std::max(ta, tb));
  }
  // Requiring t1 > t0 rejects a line that only touches the box at a single point.
  if (!(std::isfinite(t0) && std::isfinite(t1) && t1 > t0)) return false;
  from = {through[0] + t0 * e[0], through[1] + t0 * e[1]};
  to = {through[0] + t1 * e[0], through[1] + t1 * e[1]};
  return true;
}

std::vector<double> Box::halfSteps(double length) const {
  // Rounding up keeps pieces at most hmax / 2 long: length 1.2 with hmax 0.5 gives ceil(4.8) = 5
  // steps, t = 0, 0.2, ..., 1, each piece 0.24 long; a zero, negative, NaN or excessive count
  // yields no parameters.
  double const steps = std::ceil(2.0 * length / hmax);
  std::vector<double> t;
  if (!(steps >= 1.0 && steps <= maxLineSteps)) return t;
  for (double k = 0; k <= steps; ++k) t.push_back(k / steps);
  return t;
}

// The evaluation's phi is overwritten; the negated comparison makes a NaN denominator count as
// singular, and a sample is inside only when finite.
AngleSample Sampler::sample(double phi) const {
  AngleSample s = evaluate_(phi);
  s.phi = phi;
  s.finite = std::isfinite(s.u) && std::isfinite(s.v) && std::isfinite(s.speed);
  for (std::size_t i = 0; i < 2; ++i)
    if (!(std::fabs(s.den[i]) > singularRatio * denScale_[i])) s.finite = false;
  s.inside = s.finite && box_.contains(s.u, s.v);
  return s;
}

bool Sampler::crossesPole(AngleSample const& a, AngleSample const& b) const {
  bool changes = false;
  for (std::size_t i = 0; i < 2; ++i)
    if (std::signbit(a.den[i]) != std::signbit(b.den[i])) changes = true;
  // Returns false when no sign bit changes, and true for a change unless both samples are in the
  // box within one step of each other.
  if (!changes || !(a.inside && b.inside && dist(a, b) <= box_.hmax)) return changes;
  // Neighbours in the box within a step: removable when the point stays in
  // the box within a step of them on both sides of the sign change.
  AngleSample lo = a, hi = b;
  while (std::fabs(hi.phi - lo.phi) > minBoxPoleWidth) {
    AngleSample const m = sample(0.5 * (lo.phi + hi.phi));
    if (!m.inside || dist(m, a) > box_.hmax || dist(m, b) > box_.hmax) return true;
    // The midpoint replaces the end whose signs it shares in both denominators, so the sign change
    // always stays between lo and hi.
    bool const withLo =
        std::signbit(m.den[0]) == std::signbit(lo.den[0]) && std::signbit(m.den[1]) == std::signbit(lo.den[1]);
    (withLo ? lo : hi) = m;
  }
  return false;
}

bool Sampler::needsRefinement(AngleSample const& a, AngleSample const& b) const {
  // Two non-finite samples are not bisected, so a stretch at infinity is not chased down to the
  // depth limit.
  if (!a.finite && !b.finite) return false;
  if (!a.finite || !b.finite || crossesPole(a, b))
    return std::fabs(b.phi - a.phi) > ((a.inside || b.inside) ? minBoxPoleWidth : minPoleWidth);
  // Far-apart samples outside the box are bisected only when their chord nears the box: with hmax
  // 0.5, a gap of 0.6 needs a chord within 0.3 of the box.
  double const d = dist(a, b);
  if (a.inside || b.inside) return d > box_.hmax;
  return d > box_.hmax && box_.distanceToChord(a.u, a.v, b.u, b.v) < 0.5 * d;
}

void Sampler::refine(AngleSample const& a, AngleSample const& b, int depth, std::vector<AngleSample>& out) const {
  // The depth limit and the per-gap budget bound the recursion; output is in order (left half,
  // midpoint, right half), so out stays sorted by angle.
  if (depth >= refineDepth || budget_ >= refineBudget || !needsRefinement(a, b)) return;
  ++budget_;
  AngleSample const m = sample(0.5 * (a.phi + b.phi));
  refine(a, m, depth + 1, out);
  out.push_back(m);
  refine(m, b, depth + 1, out);
}

void Sampler::addBoundaryCrossing(AngleSample const& a, AngleSample const& b, std::vector<AngleSample>& out) const {
  // Only a finite pair on opposite sides of the boundary with no pole between them is bisected.
  if (!a.finite || !b.finite || a.inside == b.inside || crossesPole(a, b)) return;
  AngleSample in = a.inside ? a : b, out_ = a.inside ? b : a;
  for (int k = 0; k < boundaryBisections && in.phi != out_.phi; ++k) {
    AngleSample const m = sample(0.5 * (in.phi + out_.phi));
    if (!m.finite) return;
    (m.inside ? in : out_) = m;
  }
  // An inner sample that never moved is one of the two neighbours, which are already output, so
  // nothing is added.
  if (in.phi == a.phi || in.phi == b.phi) return;
  in.keep = true;
  out.push_back(in);
}

void Sampler::sampleGap(double a, double b, double h, bool keepA, bool keepB, std::list<Curve>& curves) const {
  budget_ = 0;
  // For a = 0, b = 1, h = 0.3: n = 3, base samples at 0.3 and 0.6 plus both ends; with n <= 1 only
  // the ends are sampled.
  double const n = std::floor((b - a) / h);
  std::vector<AngleSample> coarse;
  // Reserving only in a bounded range avoids a huge allocation for a tiny h.
  if (n >= 1 && n <= static_cast<double>(refineBudget)) coarse.reserve(static_cast<std::size_t>(n) + 1);
  coarse.push_back(sample(a));
  for (double i = 1; i < n; ++i) {
    coarse.push_back(sample(a + i * h));
    coarse.back().keep = true;
  }
  coarse.push_back(sample(b));
  coarse.front().keep = coarse.back().keep = false;

  std::vector<AngleSample> fine;
  fine.reserve(coarse.size());
  // coarse always holds at least the two ends, so last is at least 1.
  std::size_t const last = coarse.size() - 1;
  for (std::size_t k = 0; k <= last; ++k) {
    if (k > 0) {
      std::size_t const from = fine.size();
      refine(coarse[k - 1], coarse[k], 0, fine);
      for (std::size_t j = from; j < fine.size(); ++j) fine[j].keep = false;
    }
    fine.push_back(coarse[k]);
  }
  // The samples in the box are kept, with the points where the locus
  // crosses the box's boundary; the ends only when asked.
  std::vector<AngleSample> kept;
  kept.reserve(fine.size());
  for (std::size_t k = 0; k < fine.size(); ++k) {
    AngleSample s = fine[k];
    // fine starts with sample(a) and ends with sample(b), so keepA and keepB decide only the gap
    // ends.
    s.keep = s.inside && (k == 0 ? keepA : k + 1 == fine.size() ? keepB : true);
    // The crossing is pushed before s, so it lands between its neighbours in angle order.
    if (k > 0) addBoundaryCrossing(fine[k - 1], fine[k], kept);
    kept.push_back(s);
  }

  std::size_t const before = curves.size();
  Curve curve;
  curve.reserve(kept.size());
  // After the move, clear puts curve back into a known empty state for the next piece.
  auto close = [&] {
    if (!curve.empty()) curves.push_back(std::move(curve));
    curve.clear();
  };
  for (std::size_t k = 0; k < kept.size(); ++k) {
    AngleSample const& s = kept[k];
    if (!s.keep) {
      close();
      continue;
    }
    // Consecutive kept samples split by a pole start a new curve.
    if (!curve.empty() && crossesPole(curve.back(), s)) close();
    curve.push_back(s);
  }
  close();
  // Adds an empty curve when the gap produced none, so each gap adds at least one entry.
  if (curves.size() == before) curves.emplace_back();
}

}  // namespace anglesampling
