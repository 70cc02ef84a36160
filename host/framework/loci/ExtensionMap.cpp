#include "framework/loci/ExtensionMap.h"

#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace {

constexpr int samples = 720;
constexpr int bisections = 200;

struct Coefficients {
  double h1, h2, h3, h4, h5, h6, h7;
};

// The state U + r e(t) of the locus at angle t, with its speed s(t) and the
// cubic C(t), the denominator of r.
struct LocusPoint {
  double r;
  ExtensionMap::Vec U;
  double s;
  double C;
};

// A root of f in [a, b], where f changes sign (fa = f(a)), to the resolution
// of double; it stops early where f is not finite.
template <class F>
double bisect(F const& f, double a, double b, double fa) {
  if (fa == 0) return a;
  for (int k = 0; k < bisections; ++k) {
    double const m = a + (b - a) / 2;
    if (m <= a || m >= b) break;
    double const fm = f(m);
    if (!std::isfinite(fm)) break;
    if (fm == 0) return m;
    if ((fm < 0) == (fa < 0)) {
      a = m;
      fa = fm;
    } else {
      b = m;
    }
  }
  return a;
}

}  // namespace

ExtensionMap::ExtensionMap(ConsLaw<2> const& law, Grid<2> const& box, Family family, CharacteristicSide side,
                           SignsChoice signs)
    : law_(&law), box_(&box), family_(family), side_(side), signs_(signs) {}

double ExtensionMap::speedAlong(Vec const& M, double c, double s) const {
  ConsLaw<2>::Vec G, F;
  ConsLaw<2>::Mat DG, DF;
  ConsLaw<2>::Hessians D2G, D2F;
  law_->evaluate(G, DG, D2G, F, DF, D2F, M, 1);
  return c * (DF(0, 0) * c + DF(0, 1) * s) + s * (DF(1, 0) * c + DF(1, 1) * s);
}

double ExtensionMap::lambda(Vec const& U) const {
  ConsLaw<2>::Vec G, F;
  ConsLaw<2>::Mat DG, DF;
  ConsLaw<2>::Hessians D2G, D2F;
  law_->evaluate(G, DG, D2G, F, DF, D2F, U, 1);
  double const half = (DF(0, 0) + DF(1, 1)) / 2;
  double const diff = (DF(0, 0) - DF(1, 1)) / 2;
  double const disc = diff * diff + DF(0, 1) * DF(1, 0);
  if (!(disc >= 0)) return std::numeric_limits<double>::quiet_NaN();
  double const root = std::sqrt(disc);
  return family_ == Family::Slow ? half - root : half + root;
}

std::optional<ExtensionMap::Vec> ExtensionMap::operator()(Vec const& U, Vec const& tangent) const {
  if (!std::isfinite(U[0]) || !std::isfinite(U[1]) || !law_->isAccumulationTrivial()) return std::nullopt;
  double const nan = std::numeric_limits<double>::quiet_NaN();
  Coefficients h{nan, nan, nan, nan, nan, nan, nan};
  law_->hugoniotCoefficients(U, h.h1, h.h2, h.h3, h.h4, h.h5, h.h6, h.h7);
  for (double x : {h.h1, h.h2, h.h3, h.h4, h.h5, h.h6, h.h7})
    if (!std::isfinite(x)) return std::nullopt;
  double const leftSpeed = side_ == CharacteristicSide::Left ? lambda(U) : 0.0;
  if (!std::isfinite(leftSpeed)) return std::nullopt;

  auto cubic = [&](double t) {
    double const c = std::cos(t), s = std::sin(t);
    return h.h4 * s * s * s + h.h5 * c * s * s + h.h6 * c * c * s + h.h7 * c * c * c;
  };
  auto quadratic = [&](double t) {
    double const c = std::cos(t), s = std::sin(t);
    return h.h1 * s * s + h.h2 * c * s + h.h3 * c * c;
  };
  auto point = [&](double t) {
    double const c = std::cos(t), s = std::sin(t);
    double const C = cubic(t);
    double const r = quadratic(t) / C;
    return LocusPoint{r, Vec{U[0] + r * c, U[1] + r * s}, speedAlong(Vec{U[0] + r * c / 2, U[1] + r * s / 2}, c, s),
                      C};
  };
  auto g = [&](LocusPoint const& p) {
    if (!std::isfinite(p.r) || !std::isfinite(p.s)) return nan;
    return p.s - (side_ == CharacteristicSide::Left ? leftSpeed : lambda(p.U));
  };

  Vec const& lo = box_->lower();
  Vec const& hi = box_->upper();
  double const diagonal = std::hypot(hi[0] - lo[0], hi[1] - lo[1]);
  auto inBox = [&](Vec const& X) {
    return X[0] >= lo[0] && X[0] <= hi[0] && X[1] >= lo[1] && X[1] <= hi[1];
  };

  std::vector<Vec> roots;
  auto keep = [&](Vec const& X, double gap, double speed) {
    double const r = std::hypot(X[0] - U[0], X[1] - U[1]);
    if (std::isfinite(gap) && std::fabs(gap) <= 1e-10 * (1 + std::fabs(speed)) && r > 1e-9 * diagonal && inBox(X))
      roots.push_back(X);
  };

  // The angles: roots of g on the curve r = Q / C.
  double const step = std::numbers::pi / samples;
  std::vector<double> degenerate;
  double ta = 0;
  double ga = g(point(ta));
  double Ca = cubic(ta);
  for (int i = 1; i <= samples; ++i) {
    double const tb = i * step;
    // g and C have period pi up to sign: the last bracket closes on 0.
    LocusPoint const pb = point(i == samples ? 0.0 : tb);
    double const gb = g(pb);
    double const Cb = i == samples ? -pb.C : pb.C;
    if (std::isfinite(ga) && std::isfinite(gb) && (ga == 0 || (ga < 0) != (gb < 0))) {
      double const t = bisect([&](double x) { return g(point(x)); }, ta, tb, ga);
      LocusPoint const p = point(t);
      keep(p.U, g(p), p.s);
    }
    if (Ca == 0 || (Ca < 0) != (Cb < 0)) {
      double const t = bisect(cubic, ta, tb, Ca);
      if (std::fabs(quadratic(t)) <= 1e-9 * (std::fabs(h.h1) + std::fabs(h.h2) + std::fabs(h.h3)))
        degenerate.push_back(t);
    }
    ta = tb;
    ga = gb;
    Ca = Cb;
  }

  // A direction where C and Q vanish together: the whole line U + rho e lies
  // in the locus, its speed s(rho) = e^T DF(U + rho e / 2) e.
  for (double t : degenerate) {
    double const c = std::cos(t), s = std::sin(t);
    auto linePoint = [&](double rho) { return Vec{U[0] + rho * c, U[1] + rho * s}; };
    auto lineSpeed = [&](double rho) { return speedAlong(Vec{U[0] + rho * c / 2, U[1] + rho * s / 2}, c, s); };
    auto lineGap = [&](double rho) {
      double const speed = lineSpeed(rho);
      return speed - (side_ == CharacteristicSide::Left ? leftSpeed : lambda(linePoint(rho)));
    };
    double ra = -diagonal;
    double fa = lineGap(ra);
    for (int i = 1; i <= samples; ++i) {
      double const rb = -diagonal + 2 * diagonal * i / samples;
      double const fb = lineGap(rb);
      if (std::isfinite(fa) && std::isfinite(fb) && (fa == 0 || (fa < 0) != (fb < 0))) {
        double const rho = bisect(lineGap, ra, rb, fa);
        keep(linePoint(rho), lineGap(rho), lineSpeed(rho));
      }
      ra = rb;
      fa = fb;
    }
  }

  bool const select = signs_ != SignsChoice::Any && (tangent[0] != 0 || tangent[1] != 0);
  std::optional<Vec> best;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (Vec const& X : roots) {
    double const du = X[0] - U[0], dv = X[1] - U[1];
    double const along = du * tangent[0] + dv * tangent[1];
    if (select && signs_ == SignsChoice::Same && !(along > 0)) continue;
    if (select && signs_ == SignsChoice::Opposite && !(along < 0)) continue;
    double const distance = std::hypot(du, dv);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = X;
    }
  }
  return best;
}
