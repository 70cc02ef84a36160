#include "framework/loci/ExtensionMap.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <span>

#include <tessik/Check.h>

#include "numerics/solvers/SignChangeRoots.h"

namespace {

using Vec = ExtensionMap::Vec;
using Mat = ConsLaw<2>::Mat;
using Hessians = ConsLaw<2>::Hessians;

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// A root is kept where |g| <= rootGapTolerance (1 + |s|): not a pole of r
// nor a spurious root brought in by clearing the denominator.
constexpr double rootGapTolerance = 1e-10;
// A root nearer to U than sourceDistanceTolerance times the box's diagonal is
// U itself.
constexpr double sourceDistanceTolerance = 1e-9;
// A root of C is a direction of a whole line where
// |Q| <= degenerateQuadraticTolerance (|h1| + |h2| + |h3|).
constexpr double degenerateQuadraticTolerance = 1e-9;

// A homogeneous form of degree N in e = (c, s): k[j] is the coefficient of
// c^(N - j) s^j.
template <std::size_t N>
struct Form {
  std::array<double, N + 1> k{};
};

template <std::size_t N>
Form<N> operator+(Form<N> x, Form<N> const& y) {
  for (std::size_t j = 0; j <= N; ++j) x.k[j] += y.k[j];
  return x;
}
template <std::size_t N>
Form<N> operator-(Form<N> x, Form<N> const& y) {
  for (std::size_t j = 0; j <= N; ++j) x.k[j] -= y.k[j];
  return x;
}
template <std::size_t N>
Form<N> operator*(double a, Form<N> x) {
  for (double& v : x.k) v *= a;
  return x;
}
template <std::size_t N, std::size_t M>
Form<N + M> operator*(Form<N> const& x, Form<M> const& y) {
  Form<N + M> z;
  for (std::size_t i = 0; i <= N; ++i)
    for (std::size_t j = 0; j <= M; ++j) z.k[i + j] += x.k[i] * y.k[j];
  return z;
}

// A vector of forms and the products that the locus needs.
template <std::size_t N>
using FormVec = std::array<Form<N>, 2>;

template <std::size_t N, std::size_t M>
Form<N + M> dot(FormVec<N> const& x, FormVec<M> const& y) {
  return x[0] * y[0] + x[1] * y[1];
}
// A x for a constant matrix A.
template <std::size_t N>
FormVec<N> times(Mat const& A, FormVec<N> const& x) {
  return {A(0, 0) * x[0] + A(0, 1) * x[1], A(1, 0) * x[0] + A(1, 1) * x[1]};
}
// B(e) x with B(e)_ij = sum_l D2F_i(j, l) e_l.
template <std::size_t N>
FormVec<N + 1> times(Hessians const& D2F, FormVec<1> const& e, FormVec<N> const& x) {
  FormVec<N + 1> y;
  for (std::size_t i = 0; i < 2; ++i) {
    Mat const& H = D2F[i];
    Form<1> const row0 = H(0, 0) * e[0] + H(0, 1) * e[1];
    Form<1> const row1 = H(1, 0) * e[0] + H(1, 1) * e[1];
    y[i] = row0 * x[0] + row1 * x[1];
  }
  return y;
}

// A unit direction e = (c, s).
struct Direction {
  double c, s;
};

// The directions e(t), t in [-pi/4, 3pi/4], where the form P changes sign,
// by its roots in tan t on [-1, 1] and in cot t on [-1, 1].  A root at
// t = +-pi/4 may come from both charts.  Returns the count.
template <std::size_t N>
std::size_t signChangeDirections(Form<N> const& P, std::span<Direction> out) {
  TESSIK_CHECK(out.size() >= 2 * N, "room for the roots of both charts");
  std::array<double, N + 1> cot{};
  for (std::size_t j = 0; j <= N; ++j) cot[j] = P.k[N - j];
  std::array<double, N> roots{};
  std::size_t n = 0;
  std::size_t const tanCount = signChangeRoots(P.k, -1.0, 1.0, roots);
  for (std::size_t i = 0; i < tanCount; ++i) {
    double const c = 1 / std::sqrt(1 + roots[i] * roots[i]);
    out[n++] = {c, roots[i] * c};
  }
  std::size_t const cotCount = signChangeRoots(cot, -1.0, 1.0, roots);
  for (std::size_t i = 0; i < cotCount; ++i) {
    double const s = 1 / std::sqrt(1 + roots[i] * roots[i]);
    out[n++] = {roots[i] * s, s};
  }
  return n;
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
  // B(e) = D2F e, the change of DF along e.
  Mat along(double c, double s) const {
    Mat B;
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j) B(i, j) = D2F[i](j, 0) * c + D2F[i](j, 1) * s;
    return B;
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
  Form<3> cubicForm() const { return {{h7, h6, h5, h4}}; }
  Form<2> quadraticForm() const { return {{h3, h2, h1}}; }
  bool finite() const {
    for (double x : {h1, h2, h3, h4, h5, h6, h7})
      if (!std::isfinite(x)) return false;
    return true;
  }
};

// The forms of the locus at U in the direction e, from DF(U) = A and D2F:
// with e_perp = (-s, c) and B(e) = D2F e,
//   a = e^T A e, b = e_perp^T A e, p = e^T A e_perp, q = e_perp^T A e_perp,
//   D = e^T B(e) e, K = e_perp^T B(e) e,
//   beta1 = e^T B(e) e_perp, beta2 = e_perp^T B(e) e_perp.
// On the locus r = -2 b / K and s = a + r D / 2 (e a unit vector).
struct LocusForms {
  Form<2> a, b, p, q;
  Form<3> D, K, beta1, beta2;

  explicit LocusForms(AffineJacobian const& J) {
    Form<1> const c{{1, 0}}, s{{0, 1}};
    FormVec<1> const e{c, s}, perp{-1.0 * s, c};
    FormVec<1> const Ae = times(J.DF, e), Aperp = times(J.DF, perp);
    FormVec<2> const Be = times(J.D2F, e, e), Bperp = times(J.D2F, e, perp);
    a = dot(e, Ae);
    b = dot(perp, Ae);
    p = dot(e, Aperp);
    q = dot(perp, Aperp);
    D = dot(e, Be);
    K = dot(perp, Be);
    beta1 = dot(e, Bperp);
    beta2 = dot(perp, Bperp);
  }

  // s - lambda cleared of its denominator K: K (a - lambda |e|^2) - b D.
  Form<5> leftGap(double lambda) const {
    Form<2> const norm{{1, 0, 1}};
    return K * (a - lambda * norm) - b * D;
  }
  // det(DF(U + r e) - s I) cleared of its denominator and of its factor r:
  // D (K (q - a) + b D - 2 b beta2) - K (K p - 2 b beta1).
  Form<8> rightGap() const { return D * (K * (q - a) + b * D - 2.0 * b * beta2) - K * (K * p - 2.0 * b * beta1); }
};

// The point of the locus and the candidates' choice: the kept roots and,
// among those the sign choice admits, the nearest to U.
class Search {
 public:
  Search(AffineJacobian const& jacobian, Coefficients const& h, Grid<2> const& box, Family family,
         CharacteristicSide side, Vec const& tangent, SignsChoice signs)
      : J_(jacobian),
        h_(h),
        U_(jacobian.origin),
        family_(family),
        side_(side),
        lo_(box.lower()),
        hi_(box.upper()),
        diagonal_(std::hypot(hi_[0] - lo_[0], hi_[1] - lo_[1])),
        leftSpeed_(side == CharacteristicSide::Left ? familySpeed(J_.DF, family) : 0.0),
        T_(tangent),
        select_(signs != SignsChoice::Any && (tangent[0] != 0 || tangent[1] != 0)),
        signs_(signs) {}

  bool valid() const { return std::isfinite(leftSpeed_); }

  // The nearest chosen root on the curve and on the lines of its degenerate
  // directions.
  std::optional<Vec> nearest() {
    LocusForms const forms(J_);
    std::array<Direction, 16> directions{};
    std::size_t const n = side_ == CharacteristicSide::Left
                              ? signChangeDirections(forms.leftGap(leftSpeed_), directions)
                              : signChangeDirections(forms.rightGap(), directions);
    for (std::size_t i = 0; i < n; ++i) keepCurvePoint(directions[i]);
    std::size_t const m = degenerateDirections(directions);
    for (std::size_t i = 0; i < m; ++i) keepLineRoots(directions[i]);
    return best_;
  }

 private:
  // The speed s of a state X minus the characteristic speed of the side.
  double gap(Vec const& X, double s) const {
    if (!std::isfinite(X[0]) || !std::isfinite(s)) return notANumber;
    return s - (side_ == CharacteristicSide::Left ? leftSpeed_ : familySpeed(J_.at(X), family_));
  }

  // The state U + r e of the curve, r = Q / C, at its speed.
  void keepCurvePoint(Direction const& e) {
    double const r = h_.quadratic(e.c, e.s) / h_.cubic(e.c, e.s);
    if (!std::isfinite(r)) return;
    Vec const X{U_[0] + r * e.c, U_[1] + r * e.s};
    double const s = J_.speedAlong(Vec{U_[0] + r * e.c / 2, U_[1] + r * e.s / 2}, e.c, e.s);
    keep(X, gap(X, s), s);
  }

  // The roots of C where Q vanishes too (every root of Q when C vanishes
  // identically).
  std::size_t degenerateDirections(std::span<Direction> out) const {
    Form<3> const C = h_.cubicForm();
    bool const noCubic = C.k[0] == 0 && C.k[1] == 0 && C.k[2] == 0 && C.k[3] == 0;
    std::array<Direction, 16> roots{};
    std::size_t const n = noCubic ? signChangeDirections(h_.quadraticForm(), roots) : signChangeDirections(C, roots);
    double const qScale = std::fabs(h_.h1) + std::fabs(h_.h2) + std::fabs(h_.h3);
    std::size_t m = 0;
    for (std::size_t i = 0; i < n; ++i)
      if (std::fabs(h_.quadratic(roots[i].c, roots[i].s)) <= degenerateQuadraticTolerance * qScale)
        out[m++] = roots[i];
    return m;
  }

  // A direction where C and Q vanish together: the whole line U + rho e lies
  // in the locus at the speed s(rho) = a + rho D / 2.  Its roots in rho over
  // [-d, d], d the box's diagonal, are those of s - lambda (Left, linear) or
  // of det(DF(U + rho e) - s I) (Right, quadratic).
  void keepLineRoots(Direction const& e) {
    double const c = e.c, s = e.s;
    double const a = J_.speedAlong(U_, c, s);
    Mat const B = J_.along(c, s);
    double const D = c * (B(0, 0) * c + B(0, 1) * s) + s * (B(1, 0) * c + B(1, 1) * s);
    std::array<double, 3> polynomial{};
    if (side_ == CharacteristicSide::Left) {
      polynomial = {a - leftSpeed_, D / 2, 0.0};
    } else {
      Mat const K(J_.DF(0, 0) - a, J_.DF(0, 1), J_.DF(1, 0), J_.DF(1, 1) - a);
      Mat const L(B(0, 0) - D / 2, B(0, 1), B(1, 0), B(1, 1) - D / 2);
      polynomial = {K(0, 0) * K(1, 1) - K(0, 1) * K(1, 0),
                    K(0, 0) * L(1, 1) + K(1, 1) * L(0, 0) - K(0, 1) * L(1, 0) - K(1, 0) * L(0, 1),
                    L(0, 0) * L(1, 1) - L(0, 1) * L(1, 0)};
    }
    std::array<double, 2> roots{};
    std::size_t const n = signChangeRoots(polynomial, -diagonal_, diagonal_, roots);
    for (std::size_t i = 0; i < n; ++i) {
      double const rho = roots[i];
      Vec const X{U_[0] + rho * c, U_[1] + rho * s};
      double const speed = J_.speedAlong(Vec{U_[0] + rho * c / 2, U_[1] + rho * s / 2}, c, s);
      keep(X, gap(X, speed), speed);
    }
  }

  void keep(Vec const& X, double g, double speed) {
    double const du = X[0] - U_[0], dv = X[1] - U_[1];
    double const r = std::hypot(du, dv);
    bool const onLocus = std::isfinite(g) && std::fabs(g) <= rootGapTolerance * (1 + std::fabs(speed));
    if (!onLocus || !(r > sourceDistanceTolerance * diagonal_) || !inBox(X)) return;
    double const along = du * T_[0] + dv * T_[1];
    if (select_ && signs_ == SignsChoice::Same && !(along > 0)) return;
    if (select_ && signs_ == SignsChoice::Opposite && !(along < 0)) return;
    if (r < bestDistance_) {
      bestDistance_ = r;
      best_ = X;
    }
  }
  bool inBox(Vec const& X) const { return X[0] >= lo_[0] && X[0] <= hi_[0] && X[1] >= lo_[1] && X[1] <= hi_[1]; }

  AffineJacobian const& J_;
  Coefficients const& h_;
  Vec const U_;
  Family const family_;
  CharacteristicSide const side_;
  Vec const& lo_;
  Vec const& hi_;
  double const diagonal_;
  double const leftSpeed_;
  Vec const T_;
  bool const select_;
  SignsChoice const signs_;
  std::optional<Vec> best_;
  double bestDistance_ = std::numeric_limits<double>::infinity();
};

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
  Search search(J, h, *box_, family_, side_, tangent, signs_);
  if (!search.valid()) return std::nullopt;
  return search.nearest();
}
