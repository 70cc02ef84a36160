#include "loci/AngleSampling.h"

#include <limits>

namespace anglesampling {

namespace {

// Evaluations one gap may add by refinement, at most, so that any input ends.
constexpr std::size_t refineBudget = 200000;

double dist(AngleSample const& a, AngleSample const& b) { return std::hypot(b.u - a.u, b.v - a.v); }

}  // namespace

Box::Box(VecMat::DVec<2> const& lo, VecMat::DVec<2> const& hi, unsigned long n) : lower(lo), upper(hi) {
  double const diagonal = std::hypot(hi[0] - lo[0], hi[1] - lo[1]);
  hmax = diagonal / static_cast<double>(std::max(n, 1ul));
}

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
  if (!changes || !(a.inside && b.inside && dist(a, b) <= box_.hmax)) return changes;
  // Neighbours in the box within a step: removable when the point stays in
  // the box within a step of them on both sides of the sign change.
  AngleSample lo = a, hi = b;
  while (std::fabs(hi.phi - lo.phi) > minBoxPoleWidth) {
    AngleSample const m = sample(0.5 * (lo.phi + hi.phi));
    if (!m.inside || dist(m, a) > box_.hmax || dist(m, b) > box_.hmax) return true;
    bool const withLo =
        std::signbit(m.den[0]) == std::signbit(lo.den[0]) && std::signbit(m.den[1]) == std::signbit(lo.den[1]);
    (withLo ? lo : hi) = m;
  }
  return false;
}

bool Sampler::needsRefinement(AngleSample const& a, AngleSample const& b) const {
  if (!a.finite && !b.finite) return false;
  if (!a.finite || !b.finite || crossesPole(a, b))
    return std::fabs(b.phi - a.phi) > ((a.inside || b.inside) ? minBoxPoleWidth : minPoleWidth);
  double const d = dist(a, b);
  if (a.inside || b.inside) return d > box_.hmax;
  return d > box_.hmax && box_.distanceToChord(a.u, a.v, b.u, b.v) < 0.5 * d;
}

void Sampler::refine(AngleSample const& a, AngleSample const& b, int depth, std::vector<AngleSample>& out) const {
  if (depth >= refineDepth || budget_ >= refineBudget || !needsRefinement(a, b)) return;
  ++budget_;
  AngleSample const m = sample(0.5 * (a.phi + b.phi));
  refine(a, m, depth + 1, out);
  out.push_back(m);
  refine(m, b, depth + 1, out);
}

void Sampler::sampleGap(double a, double b, double h, bool keepA, bool keepB, std::list<Curve>& curves) const {
  budget_ = 0;
  double const n = std::floor((b - a) / h);
  std::vector<AngleSample> coarse;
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
  std::size_t const last = coarse.size() - 1;
  for (std::size_t k = 0; k <= last; ++k) {
    if (k > 0) {
      std::size_t const from = fine.size();
      refine(coarse[k - 1], coarse[k], 0, fine);
      for (std::size_t j = from; j < fine.size(); ++j) fine[j].keep = false;
    }
    fine.push_back(coarse[k]);
  }
  // Refined samples are kept in the box and next to it; the ends when asked.
  for (std::size_t k = 1; k + 1 < fine.size(); ++k)
    if (!fine[k].keep) fine[k].keep = fine[k - 1].inside || fine[k].inside || fine[k + 1].inside;
  fine.front().keep = keepA;
  fine.back().keep = keepB;

  std::size_t const before = curves.size();
  Curve curve;
  curve.reserve(fine.size());
  auto close = [&] {
    if (!curve.empty()) curves.push_back(std::move(curve));
    curve.clear();
  };
  for (std::size_t k = 0; k < fine.size(); ++k) {
    AngleSample const& s = fine[k];
    if (!s.finite) {
      close();
      continue;
    }
    if (k > 0 && fine[k - 1].finite && crossesPole(fine[k - 1], s)) close();
    if (s.keep) curve.push_back(s);
  }
  close();
  if (curves.size() == before) curves.emplace_back();
}

}  // namespace anglesampling
