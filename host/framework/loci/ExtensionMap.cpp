#include "framework/loci/ExtensionMap.h"

#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace {

using Vec = ExtensionMap::Vec;
using Mat = ConsLaw<2>::Mat;
using Hessians = ConsLaw<2>::Hessians;

constexpr int samples = 720;
constexpr int bisections = 200;
constexpr double step = std::numbers::pi / samples;
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// A root is kept where |g| <= rootGapTolerance (1 + |s|): not a pole of r nor
// a jump of g across a near-degenerate direction.
constexpr double rootGapTolerance = 1e-10;
// A root nearer to U than sourceDistanceTolerance times the box's diagonal is
// U itself.
constexpr double sourceDistanceTolerance = 1e-9;
// A root of C is a direction of a whole line where
// |Q| <= degenerateQuadraticTolerance (|h1| + |h2| + |h3|).
constexpr double degenerateQuadraticTolerance = 1e-9;

// cos and sin of the sample angles i pi / samples, i = 0 .. samples - 1, the
// same for every source point.
struct SampleAngles {
  std::array<double, samples> c, s;
};

SampleAngles const& sampleAngles() {
  static SampleAngles const table = [] {
    SampleAngles t{};
    for (int i = 0; i < samples; ++i) {
      double const angle = i * step;
      t.c[i] = std::cos(angle);
      t.s[i] = std::sin(angle);
    }
    return t;
  }();
  return table;
}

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

// Whether f changes sign from fa to fb (or vanishes at a), both finite.
bool bracketsRoot(double fa, double fb) {
  return std::isfinite(fa) && std::isfinite(fb) && (fa == 0 || (fa < 0) != (fb < 0));
}

// The Jacobian of a quadratic flux, affine in the state:
// DF(U + d) = DF(U) + D2F d.
struct AffineJacobian {
  Vec origin;
  Mat DF;
  Hessians D2F;

  Mat at(Vec const& X) const {
    double const d0 = X[0] - origin[0], d1 = X[1] - origin[1];
    Mat J;
    for (int i = 0; i < 2; ++i) {
      double const* const H = D2F.data_[i].data_;
      for (int j = 0; j < 2; ++j) J.data_[2 * i + j] = DF.data_[2 * i + j] + H[2 * j] * d0 + H[2 * j + 1] * d1;
    }
    return J;
  }
  // e^T DF(X) e with e = (c, s).
  double speedAlong(Vec const& X, double c, double s) const {
    Mat const M = at(X);
    double const* const J = M.data_;
    return c * (J[0] * c + J[1] * s) + s * (J[2] * c + J[3] * s);
  }
  // Every state is a shock of every other: DF is one multiple of the
  // identity everywhere.
  bool isScalar() const {
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j)
        for (int l = 0; l < 2; ++l)
          if (D2F[i](j, l) != 0) return false;
    return DF(0, 1) == 0 && DF(1, 0) == 0 && DF(0, 0) == DF(1, 1);
  }
};

AffineJacobian jacobianAt(ConsLaw<2> const& law, Vec const& U) {
  ConsLaw<2>::Vec G, F;
  Mat DG;
  Hessians D2G;
  AffineJacobian J{U, Mat(), Hessians()};
  law.evaluate(G, DG, D2G, F, J.DF, J.D2F, U, 2);
  return J;
}

// The characteristic speed of the family of the Jacobian J; NaN where it is
// complex.
double familySpeed(Mat const& J, Family family) {
  double const half = (J(0, 0) + J(1, 1)) / 2;
  double const diff = (J(0, 0) - J(1, 1)) / 2;
  double const disc = diff * diff + J(0, 1) * J(1, 0);
  if (!(disc >= 0)) return notANumber;
  double const root = std::sqrt(disc);
  return family == Family::Slow ? half - root : half + root;
}

struct Coefficients {
  double h1, h2, h3, h4, h5, h6, h7;

  double cubic(double c, double s) const { return h4 * s * s * s + h5 * c * s * s + h6 * c * c * s + h7 * c * c * c; }
  double quadratic(double c, double s) const { return h1 * s * s + h2 * c * s + h3 * c * c; }
  bool finite() const {
    for (double x : {h1, h2, h3, h4, h5, h6, h7})
      if (!std::isfinite(x)) return false;
    return true;
  }
};

// The state U + r e(t) of the locus at angle t, with its speed s(t) and the
// cubic C(t), the denominator of r.
struct LocusPoint {
  Vec X;
  double s;
  double C;
};

// The extension of one source state U: the roots of g on the curve r = Q / C
// and on the lines of its degenerate directions, and the choice among them.
class Search {
 public:
  Search(AffineJacobian const& jacobian, Coefficients const& h, Grid<2> const& box, Family family,
         CharacteristicSide side)
      : J_(jacobian),
        h_(h),
        U_(jacobian.origin),
        family_(family),
        side_(side),
        lo_(box.lower()),
        hi_(box.upper()),
        diagonal_(std::hypot(hi_[0] - lo_[0], hi_[1] - lo_[1])),
        leftSpeed_(side == CharacteristicSide::Left ? familySpeed(J_.DF, family) : 0.0) {}

  bool valid() const { return std::isfinite(leftSpeed_); }

  // The kept roots on the curve and on the lines of its degenerate directions.
  std::vector<Vec> roots() {
    for (double t : scanAngles()) scanLine(t);
    return roots_;
  }

 private:
  LocusPoint point(double c, double s) const {
    double const C = h_.cubic(c, s);
    double const r = h_.quadratic(c, s) / C;
    if (!std::isfinite(r)) return LocusPoint{Vec{notANumber, notANumber}, notANumber, C};
    return LocusPoint{Vec{U_[0] + r * c, U_[1] + r * s},
                      J_.speedAlong(Vec{U_[0] + r * c / 2, U_[1] + r * s / 2}, c, s), C};
  }
  LocusPoint point(double t) const { return point(std::cos(t), std::sin(t)); }

  // The speed s of a state X minus the characteristic speed of the side.
  double gap(Vec const& X, double s) const {
    if (!std::isfinite(X[0]) || !std::isfinite(s)) return notANumber;
    return s - (side_ == CharacteristicSide::Left ? leftSpeed_ : familySpeed(J_.at(X), family_));
  }
  double gap(LocusPoint const& p) const { return gap(p.X, p.s); }

  void keep(Vec const& X, double g, double speed) {
    double const r = std::hypot(X[0] - U_[0], X[1] - U_[1]);
    bool const onLocus = std::isfinite(g) && std::fabs(g) <= rootGapTolerance * (1 + std::fabs(speed));
    if (onLocus && r > sourceDistanceTolerance * diagonal_ && inBox(X)) roots_.push_back(X);
  }
  bool inBox(Vec const& X) const { return X[0] >= lo_[0] && X[0] <= hi_[0] && X[1] >= lo_[1] && X[1] <= hi_[1]; }

  // Samples g over [0, pi) (g and C have period pi up to sign: the last
  // bracket closes on 0), keeps the bisected roots of g and returns the
  // degenerate directions: the roots of C where Q vanishes too.
  std::vector<double> scanAngles() {
    SampleAngles const& angles = sampleAngles();
    double const qScale = std::fabs(h_.h1) + std::fabs(h_.h2) + std::fabs(h_.h3);
    std::vector<double> degenerate;
    LocusPoint const first = point(angles.c[0], angles.s[0]);
    double ta = 0;
    double ga = gap(first);
    double Ca = first.C;
    for (int i = 1; i <= samples; ++i) {
      double const tb = i * step;
      int const k = i == samples ? 0 : i;
      LocusPoint const pb = point(angles.c[k], angles.s[k]);
      double const gb = gap(pb);
      double const Cb = i == samples ? -pb.C : pb.C;
      if (bracketsRoot(ga, gb)) {
        LocusPoint const p = point(bisect([&](double x) { return gap(point(x)); }, ta, tb, ga));
        keep(p.X, gap(p), p.s);
      }
      if (Ca == 0 || (Ca < 0) != (Cb < 0)) {
        double const t = bisect([&](double x) { return h_.cubic(std::cos(x), std::sin(x)); }, ta, tb, Ca);
        if (std::fabs(h_.quadratic(std::cos(t), std::sin(t))) <= degenerateQuadraticTolerance * qScale)
          degenerate.push_back(t);
      }
      ta = tb;
      ga = gb;
      Ca = Cb;
    }
    return degenerate;
  }

  // A direction where C and Q vanish together: the whole line U + rho e lies
  // in the locus, its speed s(rho) = e^T DF(U + rho e / 2) e.  The roots in
  // rho are sampled over [-d, d], d the box's diagonal.
  void scanLine(double t) {
    double const c = std::cos(t), s = std::sin(t);
    auto linePoint = [&](double rho) { return Vec{U_[0] + rho * c, U_[1] + rho * s}; };
    auto lineSpeed = [&](double rho) { return J_.speedAlong(Vec{U_[0] + rho * c / 2, U_[1] + rho * s / 2}, c, s); };
    auto lineGap = [&](double rho) { return gap(linePoint(rho), lineSpeed(rho)); };
    double ra = -diagonal_;
    double fa = lineGap(ra);
    for (int i = 1; i <= samples; ++i) {
      double const rb = -diagonal_ + 2 * diagonal_ * i / samples;
      double const fb = lineGap(rb);
      if (bracketsRoot(fa, fb)) {
        double const rho = bisect(lineGap, ra, rb, fa);
        keep(linePoint(rho), lineGap(rho), lineSpeed(rho));
      }
      ra = rb;
      fa = fb;
    }
  }

  AffineJacobian const& J_;
  Coefficients const& h_;
  Vec const U_;
  Family const family_;
  CharacteristicSide const side_;
  Vec const& lo_;
  Vec const& hi_;
  double const diagonal_;
  double const leftSpeed_;
  std::vector<Vec> roots_;
};

// Of the roots X those the sign choice keeps with the direction T of the
// source at U (all when T is zero), the nearest to U.
std::optional<Vec> nearestChosen(std::vector<Vec> const& roots, Vec const& U, Vec const& T, SignsChoice signs) {
  bool const select = signs != SignsChoice::Any && (T[0] != 0 || T[1] != 0);
  std::optional<Vec> best;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (Vec const& X : roots) {
    double const du = X[0] - U[0], dv = X[1] - U[1];
    double const along = du * T[0] + dv * T[1];
    if (select && signs == SignsChoice::Same && !(along > 0)) continue;
    if (select && signs == SignsChoice::Opposite && !(along < 0)) continue;
    double const distance = std::hypot(du, dv);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = X;
    }
  }
  return best;
}

}  // namespace

ExtensionMap::ExtensionMap(ConsLaw<2> const& law, Grid<2> const& box, Family family, CharacteristicSide side,
                           SignsChoice signs)
    : law_(&law), box_(&box), family_(family), side_(side), signs_(signs) {}

double ExtensionMap::lambda(Vec const& U) const { return familySpeed(jacobianAt(*law_, U).DF, family_); }

bool ExtensionMap::everyStateIsAShock() const {
  Vec const& lo = box_->lower();
  Vec const& hi = box_->upper();
  return law_->isAccumulationTrivial() &&
         jacobianAt(*law_, Vec{lo[0] + (hi[0] - lo[0]) / 2, lo[1] + (hi[1] - lo[1]) / 2}).isScalar();
}

std::optional<ExtensionMap::Vec> ExtensionMap::operator()(Vec const& U, Vec const& tangent) const {
  if (!std::isfinite(U[0]) || !std::isfinite(U[1]) || !law_->isAccumulationTrivial()) return std::nullopt;
  Coefficients h{notANumber, notANumber, notANumber, notANumber, notANumber, notANumber, notANumber};
  law_->hugoniotCoefficients(U, h.h1, h.h2, h.h3, h.h4, h.h5, h.h6, h.h7);
  if (!h.finite()) return std::nullopt;
  AffineJacobian const J = jacobianAt(*law_, U);
  if (J.isScalar()) return std::nullopt;
  Search search(J, h, *box_, family_, side_);
  if (!search.valid()) return std::nullopt;
  return nearestChosen(search.roots(), U, tangent, signs_);
}
