// HoopyDoopy: the closed-form coefficients checked against the geometry of
// the quadratic flux they describe (eigen-lines, coincidence, inflection,
// Bogdanov-Takens, transitional and double-sonic points), the angle
// collectors against an independent zero search, every special path of the
// angle rules, and the angle normalisation.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <list>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <tessik/Debug.h>
#include "law/QuadConsLaw.h"
#include "loci/HoopyDoopy.h"
#include "numerics/solvers/PolynomialSolvers.h"
#include "tests/QuadConsLawTestSupport.h"

namespace {

using quadtest::Params;
using Angles = std::list<HoopyDoopy::Angle>;

constexpr double pi = std::numbers::pi;
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Copies a full parameter set into the law and then calls update(); every test here changes
// parameters and calls update() before it reads hoopyDoopy().
void setParams(QuadConsLaw& law, Params const& p) {
  std::copy(p.begin(), p.end(), law.params().begin());
  law.update();
}

// Keeps only phi from each angle, in list order, so collectors and sortAngles can be compared as
// plain vectors.
std::vector<double> phis(Angles const& angles) {
  std::vector<double> v;
  for (auto const& a : angles) v.push_back(a.phi());
  return v;
}

// Evaluates k0 c^3 + k1 c^2 s + k2 c s^2 + k3 s^3. For example, k = {0, 1, 2, 0} at c = 0, s = 1
// gives 0, so phi = pi/2 is a zero.
double cubicForm(std::array<double, 4> const& k, double c, double s) {
  return k[0] * c * c * c + k[1] * c * c * s + k[2] * c * s * s + k[3] * s * s * s;
}

// Evaluates q0 c^2 + q1 c s + q2 s^2, the quadratic counterpart of cubicForm.
double quadraticForm(std::array<double, 3> const& q, double c, double s) {
  return q[0] * c * c + q[1] * c * s + q[2] * s * s;
}

// Zeros of f on [0, pi) by dense sampling and bisection of the sign
// changes (simple zeros only); an exact zero at a sample counts too.
template <class F>
std::vector<double> sampledZeros(F const& f) {
  // The step is pi/20000, about 1.6e-4, so two simple zeros closer than that would be seen as
  // none.
  constexpr int n = 20000;
  std::vector<double> zeros;
  double x0 = 0.0, f0 = f(0.0);
  // A zero found exactly at phi = 0 is kept here, because the loop below starts at the first step.
  if (f0 == 0.0) zeros.push_back(0.0);
  for (int i = 1; i <= n; ++i) {
    double const x1 = pi * i / n;
    double const f1 = f(x1);
    // An exact zero at x1 = pi is skipped because pi is the same direction as 0. An exact zero
    // sets f0 to 0 for the next step, so the same zero is not found a second time as a sign
    // change.
    if (f1 == 0.0 && i < n) {
      zeros.push_back(x1);
    } else if (f0 != 0.0 && f1 != 0.0 && (f0 < 0.0) != (f1 < 0.0)) {
      // Bisection tracks the sign at lo only; hi keeps the other sign, so the bracket stays around
      // a single sign change.
      double lo = x0, hi = x1, flo = f0;
      // One hundred halvings shrink the 1.6e-4 bracket below double resolution, so the midpoint is
      // as accurate as f allows.
      for (int it = 0; it < 100; ++it) {
        double const mid = 0.5 * (lo + hi);
        double const fm = f(mid);
        if ((fm < 0.0) == (flo < 0.0)) {
          lo = mid;
          flo = fm;
        } else {
          hi = mid;
        }
      }
      zeros.push_back(0.5 * (lo + hi));
    }
    x0 = x1;
    f0 = f1;
  }
  return zeros;
}

// Distance of two directions (angles modulo pi).
double directionDistance(double a, double b) {
  // Folds the difference into [0, pi) and then takes the shorter way round. For example, a = 0.01
  // and b = 3.13 give d = 3.12 and a distance of pi - 3.12, about 0.0216.
  double d = std::fmod(std::fabs(a - b), pi);
  return std::min(d, pi - d);
}

// Every angle matches one sampled zero and vice versa.
void expectSameZeros(std::vector<double> got, std::vector<double> expected, double tol, std::string const& what) {
  // expected is taken by value so that matched entries can be erased without touching the caller's
  // vector.
  ASSERT_EQ(got.size(), expected.size()) << what;
  for (double g : got) {
    // Matching is greedy: each angle takes the nearest expected zero still unused.
    auto const nearest = std::min_element(expected.begin(), expected.end(), [g](double a, double b) {
      return directionDistance(a, g) < directionDistance(b, g);
    });
    ASSERT_NE(nearest, expected.end());
    EXPECT_LT(directionDistance(*nearest, g), tol) << what << ": angle " << g;
    // Erasing the match means a duplicated angle can't match the same zero twice.
    expected.erase(nearest);
  }
}

// Checks the half-open range [0, pi) for phi. It also requires c and s to equal cos(phi) and
// sin(phi) bit for bit, not just closely.
void expectInHalfTurn(Angles const& angles) {
  for (auto const& a : angles) {
    EXPECT_GE(a.phi(), 0.0);
    EXPECT_LT(a.phi(), pi);
    EXPECT_EQ(a.c(), std::cos(a.phi()));
    EXPECT_EQ(a.s(), std::sin(a.phi()));
  }
}

// ---------------------------------------------------------------------------
// The default law.

TEST(HoopyDoopyDefaultLaw, Coefficients) {
  // A default-constructed law has fixed parameters, so the expected coefficients below are exact
  // constants.
  QuadConsLaw law;
  auto const& k = law.hoopyDoopy().coefficients();
  EXPECT_DOUBLE_EQ(k.alpha_u, 0.0);
  EXPECT_DOUBLE_EQ(k.beta_u, 0.001);
  EXPECT_DOUBLE_EQ(k.gamma_u, 1.0);
  EXPECT_DOUBLE_EQ(k.alpha_v, 0.0);
  EXPECT_DOUBLE_EQ(k.beta_v, 1.0);
  EXPECT_DOUBLE_EQ(k.gamma_v, -0.0005);
  EXPECT_DOUBLE_EQ(k.alpha_0, -0.25);
  EXPECT_DOUBLE_EQ(k.beta_0, 0.0);
  EXPECT_DOUBLE_EQ(k.gamma_0, 0.0);
  EXPECT_EQ(k.secBif, (std::array<double, 4>{0.001, 3, -0.002, -1}));
  EXPECT_EQ(k.nu, k.secBif);  // det B = 1, B = I
  EXPECT_DOUBLE_EQ(k.Delta, 2.000001);
  EXPECT_DOUBLE_EQ(k.coincidence[0], -2.000001);
  EXPECT_DOUBLE_EQ(k.coincidence[1], 0.0);
  EXPECT_DOUBLE_EQ(k.coincidence[2], 0.0);
  EXPECT_EQ(k.eB, (std::array<double, 3>{0, 0, 0}));
  EXPECT_EQ(k.m, (std::array<double, 3>{1, 0, 0}));
  auto const expectNear3 = [](std::array<double, 3> const& got, std::array<double, 3> const& expected) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], expected[i], 1e-15) << i;
  };
  expectNear3(k.doubleSonic, {1.0000005, 5e-7, 0.0005});
  expectNear3(k.omega, {0, 2.000001, -0.002000001});
  expectNear3(k.theta, {-0.0010000005, -0.0010000005, -2.000001});
  std::array<double, 4> const sonic = {2.000001, -0.006000003, -6.000003, 0};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(k.sonic[i], sonic[i], 1e-15) << i;
  // nu stays finite because the default viscosity matrix is nonsingular.
  for (double x : k.nu) EXPECT_TRUE(std::isfinite(x));
}

TEST(HoopyDoopyDefaultLaw, Angles) {
  QuadConsLaw law;
  HoopyDoopy const& hd = law.hoopyDoopy();
  Angles secBif, visc, sonic, doubleSonic, coincidence;
  // Each collector appends to its own list, so the lists can be checked one by one.
  hd.addSecBifAngles(secBif);
  hd.addViscAngles(visc);
  hd.addSonicAngles(sonic);
  hd.addDoubleSonicAngles(doubleSonic);
  hd.addCoincidenceAngles(coincidence);
  // Reference angles for the default law, compared as directions modulo pi with the 1e-12
  // tolerance.
  expectSameZeros(phis(secBif), {1.0469892329316966, 2.0941867540579808, 3.141259320330534}, 1e-12, "sec. bif.");
  EXPECT_EQ(phis(visc), phis(secBif));
  expectSameZeros(phis(sonic), {0.5232238568584549, pi / 2, 2.6176187968719633}, 1e-12, "sonic");
  // doubleSonic = {1.0000005, 5e-7, 0.0005}. Its constant term is larger than sqrt(5e-7^2 +
  // 0.0005^2), so 1.0000005 + 5e-7 cos 2phi + 0.0005 sin 2phi never vanishes.
  EXPECT_TRUE(doubleSonic.empty());
  // The coincidence form is the nonzero constant -2.000001 with no chi or psi part, so it has no
  // zeros.
  EXPECT_TRUE(coincidence.empty());

  HoopyDoopy::sortAngles(secBif);
  std::vector<double> const sorted = phis(secBif);
  ASSERT_EQ(sorted.size(), 4u);  // pi is near 3.14126 and goes
  // sortAngles puts direction 0 first; none of the three zeros is within the near distance of 0.
  EXPECT_EQ(sorted[0], 0.0);
  EXPECT_NEAR(sorted[1], 1.0469892329316966, 1e-12);
  EXPECT_NEAR(sorted[2], 2.0941867540579808, 1e-12);
  EXPECT_NEAR(sorted[3], 3.141259320330534, 1e-12);
}

// ---------------------------------------------------------------------------
// Identities on random laws.

class HoopyDoopyIdentities : public ::testing::Test {
 protected:
  // phi is a direction in [0, pi). chi = cos 2phi and psi = sin 2phi are the double-angle
  // variables that the linear forms take.
  struct Direction {
    double phi, c, s, chi, psi;
  };

  Direction direction() {
    double const phi = angle_(rng_);
    double const c = std::cos(phi), s = std::sin(phi);
    // Double-angle formulas: c^2 - s^2 = cos 2phi and 2 c s = sin 2phi, so no second trig call is
    // needed.
    return {phi, c, s, c * c - s * s, 2 * c * s};
  }
  double state() { return state_(rng_); }

  // A fixed seed makes every random law and direction the same on each run, so a failure can be
  // reproduced.
  std::mt19937_64 rng_{987654321};
  std::uniform_real_distribution<double> angle_{0.0, pi};
  std::uniform_real_distribution<double> state_{-2.0, 2.0};
  static constexpr int trials = 300;
};

// r_perp^T DF(U) r = A u + B v + D and r^T DF(U) r = speed.
TEST_F(HoopyDoopyIdentities, EigenLineAndSpeed) {
  QuadConsLaw law;
  for (int t = 0; t < trials; ++t) {
    Params const p = quadtest::randomParams(rng_);
    setParams(law, p);
    HoopyDoopy const& hd = law.hoopyDoopy();
    Direction const d = direction();
    double const u = state(), v = state();
    // J is stored row-major as {J00, J01, J10, J11}, so Jr0 and Jr1 below are the two rows applied
    // to r = (c, s).
    auto const J = quadtest::jacobian(p, u, v);
    double const Jr0 = J[0] * d.c + J[1] * d.s, Jr1 = J[2] * d.c + J[3] * d.s;
    auto const [A, B, D] = hd.lineCoefficients(d.chi, d.psi);
    // r_perp = (-s, c). Where A u + B v + D = 0, DF r has no part across r, so r is an eigenvector
    // there.
    EXPECT_NEAR(-d.s * Jr0 + d.c * Jr1, A * u + B * v + D, 1e-13);
    EXPECT_NEAR(d.c * Jr0 + d.s * Jr1, hd.speed(d.chi, d.psi, u, v), 1e-13);
    auto const [su, sv, s0] = hd.speedCoefficients(d.chi, d.psi);
    EXPECT_NEAR(hd.speed(d.chi, d.psi, u, v), u * su + v * sv + s0, 1e-14);
  }
}

// The rational point lies on the eigen-line and DF has a double eigenvalue
// there, equal to the speed.
TEST_F(HoopyDoopyIdentities, RationalPointIsOnTheCoincidenceLocus) {
  QuadConsLaw law;
  for (int t = 0; t < trials; ++t) {
    Params const p = quadtest::randomParams(rng_);
    setParams(law, p);
    HoopyDoopy const& hd = law.hoopyDoopy();
    Direction const d = direction();
    auto const den = hd.coefficients().coincidence;
    // Directions where the denominator is small are skipped. Near its zeros the rational point
    // grows without bound, and fixed tolerances would not fit.
    if (std::fabs(den[0] + den[1] * d.chi + den[2] * d.psi) < 0.05) continue;
    auto const [x, y] = hd.rationalPoint(d.chi, d.psi);
    // Tolerances grow with the size of the point because the flux is quadratic in it.
    double const scale = 1.0 + std::fabs(x) + std::fabs(y);
    auto const [A, B, D] = hd.lineCoefficients(d.chi, d.psi);
    EXPECT_NEAR(A * x + B * y + D, 0.0, 1e-12 * scale);
    auto const J = quadtest::jacobian(p, x, y);
    // (J00 - J11)^2 + 4 J01 J10 is the discriminant of the characteristic polynomial of J; it is
    // zero exactly when the two eigenvalues coincide.
    double const disc = (J[0] - J[3]) * (J[0] - J[3]) + 4 * J[1] * J[2];
    EXPECT_NEAR(disc, 0.0, 1e-11 * scale * scale);
    // A double eigenvalue equals half the trace, so the speed there must be (J00 + J11)/2.
    EXPECT_NEAR(hd.speed(d.chi, d.psi, x, y), (J[0] + J[3]) / 2, 1e-12 * scale);
  }
}

// (eps, eta, delta) = (A, B, D) x (sigma_u, sigma_v, sigma_0).
TEST_F(HoopyDoopyIdentities, CrossProductForms) {
  QuadConsLaw law;
  auto const linear = [](std::array<double, 3> const& f, double chi, double psi) {
    return f[0] + f[1] * chi + f[2] * psi;
  };
  for (int t = 0; t < trials; ++t) {
    setParams(law, quadtest::randomParams(rng_));
    HoopyDoopy const& hd = law.hoopyDoopy();
    auto const& k = hd.coefficients();
    Direction const d = direction();
    auto const [A, B, D] = hd.lineCoefficients(d.chi, d.psi);
    auto const [su, sv, s0] = hd.speedCoefficients(d.chi, d.psi);
    // The three forms are the components of the cross product, in order, written as linear forms
    // in (1, chi, psi).
    EXPECT_NEAR(linear(k.epsilon, d.chi, d.psi), B * s0 - D * sv, 1e-14);
    EXPECT_NEAR(linear(k.eta, d.chi, d.psi), D * su - A * s0, 1e-14);
    EXPECT_NEAR(linear(k.doubleSonic, d.chi, d.psi), A * sv - B * su, 1e-14);
  }
}

// At the inflection point r is an eigenvector whose eigenvalue does not
// change along r: with w = (DF - lambda) r_perp, w_perp . q(r) = 0.
TEST_F(HoopyDoopyIdentities, SonicKappaGivesTheInflectionPoint) {
  QuadConsLaw law;
  int checked = 0;
  for (int t = 0; t < trials; ++t) {
    Params const p = quadtest::randomParams(rng_);
    setParams(law, p);
    HoopyDoopy const& hd = law.hoopyDoopy();
    Direction const d = direction();
    auto const [x0, y0] = hd.rationalPoint(d.chi, d.psi);
    // The inflection point is reached from the rational point by moving kappa along the
    // eigen-line, with kappa taken from sonicKappa for this direction.
    double const kappa = hd.sonicKappa(d.c, d.s);
    auto const [u, v] = hd.shiftedPoint(d.chi, d.psi, x0, y0, kappa);
    double const scale = 1.0 + std::fabs(u) + std::fabs(v);
    // Writing !(scale < 50) also rejects NaN, which appears when kappa or the rational point is
    // not finite.
    if (!(scale < 50.0)) continue;
    ++checked;
    double const lambda = hd.speed(d.chi, d.psi, u, v);
    auto J = quadtest::jacobian(p, u, v);
    J[0] -= lambda;
    J[3] -= lambda;
    // Both rows of (DF - lambda) r must vanish, so r is an eigenvector with eigenvalue lambda at
    // this point.
    EXPECT_NEAR(J[0] * d.c + J[1] * d.s, 0.0, 1e-11 * scale);
    EXPECT_NEAR(J[2] * d.c + J[3] * d.s, 0.0, 1e-11 * scale);
    double const w0 = -J[0] * d.s + J[1] * d.c, w1 = -J[2] * d.s + J[3] * d.c;
    // q0 and q1 are the two flux components' quadratic parts evaluated at r; the factor 2 comes
    // from the symmetric cross term.
    double const q0 = p[0] * d.c * d.c + 2 * p[1] * d.c * d.s + p[2] * d.s * d.s;
    double const q1 = p[5] * d.c * d.c + 2 * p[6] * d.c * d.s + p[7] * d.s * d.s;
    EXPECT_NEAR(-w1 * q0 + w0 * q1, 0.0, 1e-11 * scale);
  }
  // Requiring more than half the trials to be checked stops the skip above from hollowing out the
  // test.
  EXPECT_GT(checked, trials / 2);
}

// At the Bogdanov-Takens point tr(B^-1 (DF - lambda)) = 0, and
// lambda = speed(rational point) + kappa delta.
TEST_F(HoopyDoopyIdentities, BtKappaGivesTheBogdanovTakensPoint) {
  QuadConsLaw law;
  auto const linear = [](std::array<double, 3> const& f, double chi, double psi) {
    return f[0] + f[1] * chi + f[2] * psi;
  };
  int checked = 0;
  for (int t = 0; t < trials; ++t) {
    Params const p = quadtest::randomParams(rng_);
    setParams(law, p);
    HoopyDoopy const& hd = law.hoopyDoopy();
    Direction const d = direction();
    auto const [x0, y0] = hd.rationalPoint(d.chi, d.psi);
    double const kappa = hd.btKappa(d.chi, d.psi);
    auto const [u, v] = hd.shiftedPoint(d.chi, d.psi, x0, y0, kappa);
    double const scale = 1.0 + std::fabs(u) + std::fabs(v);
    if (!(scale < 50.0)) continue;
    ++checked;
    double const lambda = hd.speed(d.chi, d.psi, u, v);
    // The speed is linear along the eigen-line, and its rate per unit kappa is the double-sonic
    // form at (chi, psi).
    EXPECT_NEAR(lambda, hd.speed(d.chi, d.psi, x0, y0) + kappa * linear(hd.coefficients().doubleSonic, d.chi, d.psi),
                1e-11 * scale);
    auto J = quadtest::jacobian(p, u, v);
    J[0] -= lambda;
    J[3] -= lambda;
    // B is stored row-major in p[10..13] as {b00, b01, b10, b11}.
    double const detB = p[10] * p[13] - p[11] * p[12];
    // B^-1 = [[b11, -b01], [-b10, b00]] / det B.
    double const trace = (p[13] * J[0] - p[11] * J[2] - p[12] * J[1] + p[10] * J[3]) / detB;
    // The tolerance is scaled by 1/|det B| because the trace is divided by det B, which can be
    // small for random B.
    EXPECT_NEAR(trace, 0.0, 1e-10 * scale * (1 + 1 / std::fabs(detB)));
  }
  EXPECT_GT(checked, trials / 2);

  // With B = I the point is the rational point itself.
  Params p = quadtest::randomParams(rng_);
  // Sets B to the identity while keeping the random flux.
  p[10] = 1, p[11] = 0, p[12] = 0, p[13] = 1;
  setParams(law, p);
  Direction const d = direction();
  // Checked for exact equality, not nearness: with B = I, btKappa must return exactly 0.
  EXPECT_EQ(law.hoopyDoopy().btKappa(d.chi, d.psi), 0.0);
}

// Every pair with t1 w + t2 t + t3 = 0 is a shock whose right state is
// sonic.
TEST_F(HoopyDoopyIdentities, TransitionalPairsAreSonicShocks) {
  QuadConsLaw law;
  int checked = 0;
  for (int trial = 0; trial < trials; ++trial) {
    Params const p = quadtest::randomParams(rng_);
    setParams(law, p);
    HoopyDoopy const& hd = law.hoopyDoopy();
    Direction const d = direction();
    // t1 w + t2 t + t3 = 0 is solved for t given a shock width w; directions with |t2| <= 1e-3 are
    // skipped so the division stays well conditioned.
    auto const [t1, t2, t3] = hd.transBdryCoefficients(d.c, d.s);
    if (!(std::fabs(t2) > 1e-3)) continue;
    double const w = state();
    double const t = -(t1 * w + t3) / t2;
    auto const [x0, y0] = hd.rationalPoint(d.chi, d.psi);
    auto const [A, B, D] = hd.lineCoefficients(d.chi, d.psi);
    (void)D;
    // (-B, A) is perpendicular to (A, B), so moving from the rational point by t along it keeps
    // the base point on the eigen-line A u + B v + D = 0.
    double const ub = x0 - t * B, vb = y0 + t * A;
    double const scale = 1.0 + std::fabs(ub) + std::fabs(vb);
    if (!(scale < 50.0)) continue;
    ++checked;
    // The left and right states sit symmetrically about the base point, a distance w/2 along r on
    // each side.
    double const um = ub - w / 2 * d.c, vm = vb - w / 2 * d.s;
    double const up = ub + w / 2 * d.c, vp = vb + w / 2 * d.s;
    double const sigma = hd.speed(d.chi, d.psi, ub, vb);
    auto const Fm = quadtest::flux(p, um, vm), Fp = quadtest::flux(p, up, vp);
    // Rankine-Hugoniot condition: the flux jump must equal sigma times the state jump, where sigma
    // is the speed at the base point.
    EXPECT_NEAR(Fp[0] - Fm[0], sigma * (up - um), 1e-11 * scale * scale);
    EXPECT_NEAR(Fp[1] - Fm[1], sigma * (vp - vm), 1e-11 * scale * scale);
    auto J = quadtest::jacobian(p, up, vp);
    // det(DF(U+) - sigma) = 0 means sigma is an eigenvalue at the right state, which is what makes
    // that state sonic.
    double const det = (J[0] - sigma) * (J[3] - sigma) - J[1] * J[2];
    EXPECT_NEAR(det, 0.0, 1e-10 * scale * scale);
  }
  // The bar is lower here than in the other tests because two skips apply, the t2 threshold and
  // the size bound.
  EXPECT_GT(checked, trials / 3);
}

// At a double-sonic angle the pair P -+ (w/2) r about the inflection point
// is sonic at both ends, for every w.
TEST_F(HoopyDoopyIdentities, DoubleSonicPairsAreSonicAtBothEnds) {
  QuadConsLaw law;
  int angles = 0;
  for (int trial = 0; trial < trials; ++trial) {
    Params const p = quadtest::randomParams(rng_);
    setParams(law, p);
    HoopyDoopy const& hd = law.hoopyDoopy();
    Angles list;
    hd.addDoubleSonicAngles(list);
    expectInHalfTurn(list);
    for (auto const& a : list) {
      // Rebuilds chi and psi from the stored cos and sin, as Direction does.
      double const chi = a.c() * a.c() - a.s() * a.s(), psi = 2 * a.c() * a.s();
      auto const& k = hd.coefficients();
      // Each returned angle must be a root of the double-sonic linear form.
      EXPECT_NEAR(k.doubleSonic[0] + k.doubleSonic[1] * chi + k.doubleSonic[2] * psi, 0.0, 1e-13);
      auto const [x0, y0] = hd.rationalPoint(chi, psi);
      // The inflection point P is used as the midpoint of every pair.
      auto const [pu, pv] = hd.shiftedPoint(chi, psi, x0, y0, hd.sonicKappa(a.c(), a.s()));
      double const scale = 1.0 + std::fabs(pu) + std::fabs(pv);
      if (!(scale < 50.0)) continue;
      ++angles;
      double const sigma = hd.speed(chi, psi, pu, pv);
      // Two widths of opposite sign, together with both sides, check the claim for pairs of
      // different length and orientation.
      for (double w : {0.3, -1.7}) {
        for (double side : {-1.0, 1.0}) {
          auto const J = quadtest::jacobian(p, pu + side * w / 2 * a.c(), pv + side * w / 2 * a.s());
          double const det = (J[0] - sigma) * (J[3] - sigma) - J[1] * J[2];
          EXPECT_NEAR(det, 0.0, 1e-9 * scale * scale) << "trial " << trial;
        }
      }
    }
  }
  // Double-sonic angles need the linear form to have zeros, so many random laws give none; the
  // total over all trials must still be more than 20.
  EXPECT_GT(angles, 20);
}

// The secondary-bifurcation form is r x q(r), the viscous one r x B^-1 q(r),
// and the sonic cubic is the sonic coefficient of sonicKappa.
TEST_F(HoopyDoopyIdentities, CubicForms) {
  QuadConsLaw law;
  for (int t = 0; t < trials; ++t) {
    Params const p = quadtest::randomParams(rng_);
    setParams(law, p);
    HoopyDoopy const& hd = law.hoopyDoopy();
    auto const& k = hd.coefficients();
    Direction const d = direction();
    // q(r), the quadratic flux parts at r, is formed the same way as in the inflection test.
    double const q0 = p[0] * d.c * d.c + 2 * p[1] * d.c * d.s + p[2] * d.s * d.s;
    double const q1 = p[5] * d.c * d.c + 2 * p[6] * d.c * d.s + p[7] * d.s * d.s;
    EXPECT_NEAR(cubicForm(k.secBif, d.c, d.s), d.c * q1 - d.s * q0, 1e-14);
    double const detB = p[10] * p[13] - p[11] * p[12];
    // B^-1 q is computed with the adjugate: B^-1 = [[b11, -b01], [-b10, b00]] / det B.
    double const bq0 = (p[13] * q0 - p[11] * q1) / detB, bq1 = (-p[12] * q0 + p[10] * q1) / detB;
    EXPECT_NEAR(cubicForm(k.nu, d.c, d.s), d.c * bq1 - d.s * bq0, 1e-12 * (1 + 1 / std::fabs(detB)));
    // The sonic cubic must match t2 from transBdryCoefficients, the coefficient that sonicKappa
    // divides by (see DebugTraces).
    EXPECT_NEAR(cubicForm(k.sonic, d.c, d.s), hd.transBdryCoefficients(d.c, d.s)[1], 1e-14);
  }
}

// e_B = -(r_perp^T B r), m = r^T B r, and the six parts put B together again.
TEST_F(HoopyDoopyIdentities, ViscosityForms) {
  QuadConsLaw law;
  for (int t = 0; t < 50; ++t) {
    Params const p = quadtest::randomParams(rng_);
    setParams(law, p);
    auto const& k = law.hoopyDoopy().coefficients();
    Direction const d = direction();
    // Br0 and Br1 are B applied to r = (c, s), with B in p[10..13].
    double const Br0 = p[10] * d.c + p[11] * d.s, Br1 = p[12] * d.c + p[13] * d.s;
    EXPECT_NEAR(k.eB[0] + k.eB[1] * d.chi + k.eB[2] * d.psi, -(-d.s * Br0 + d.c * Br1), 1e-14);
    EXPECT_NEAR(k.m[0] + k.m[1] * d.chi + k.m[2] * d.psi, d.c * Br0 + d.s * Br1, 1e-14);
    // B = v0 I + v1 diag(-1, 1) + v2 [[0, -1], [-1, 0]] + v3 [[0, -1], [1, 0]], v4 = v2, v5 = -v1.
    auto const& v = k.viscParts;
    EXPECT_NEAR(v[0] - v[1], p[10], 1e-15);
    EXPECT_NEAR(v[0] + v[1], p[13], 1e-15);
    EXPECT_NEAR(-v[2] - v[3], p[11], 1e-15);
    EXPECT_NEAR(-v[2] + v[3], p[12], 1e-15);
    EXPECT_EQ(v[4], v[2]);
    EXPECT_EQ(v[5], -v[1]);
  }
}

// Every collector gives exactly the zeros of its form, in [0, pi); the
// coincidence angles are where the rational point's denominator vanishes.
TEST_F(HoopyDoopyIdentities, CollectorsFindEveryZeroOfTheirForm) {
  QuadConsLaw law;
  for (int t = 0; t < 100; ++t) {
    setParams(law, quadtest::randomParams(rng_));
    HoopyDoopy const& hd = law.hoopyDoopy();
    auto const& k = hd.coefficients();
    struct Cubic {
      char const* name;
      // A pointer to a const member function lets one loop drive all three cubic collectors
      // against their own forms.
      void (HoopyDoopy::*collect)(Angles&) const;
      std::array<double, 4> form;
    };
    for (Cubic const& c : {Cubic{"sonic", &HoopyDoopy::addSonicAngles, k.sonic},
                           Cubic{"sec. bif.", &HoopyDoopy::addSecBifAngles, k.secBif},
                           Cubic{"viscous", &HoopyDoopy::addViscAngles, k.nu}}) {
      Angles list;
      (hd.*c.collect)(list);
      expectInHalfTurn(list);
      // The reference zeros come from direct sampling of the coefficient form, independent of how
      // the collector solves it.
      auto const f = [&](double phi) { return cubicForm(c.form, std::cos(phi), std::sin(phi)); };
      // A tolerance of 1e-7 leaves room for sampled zeros found by bisection near very flat
      // crossings.
      expectSameZeros(phis(list), sampledZeros(f), 1e-7, c.name);
    }
    auto const lin = [](std::array<double, 3> const& f) {
      // The linear forms f0 + f1 chi + f2 psi are evaluated as functions of phi for sampling.
      return [f](double phi) { return f[0] + f[1] * std::cos(2 * phi) + f[2] * std::sin(2 * phi); };
    };
    Angles ds, co;
    hd.addDoubleSonicAngles(ds);
    hd.addCoincidenceAngles(co);
    expectInHalfTurn(ds);
    expectInHalfTurn(co);
    expectSameZeros(phis(ds), sampledZeros(lin(k.doubleSonic)), 1e-7, "double sonic");
    expectSameZeros(phis(co), sampledZeros(lin(k.coincidence)), 1e-7, "coincidence");
  }
}

TEST(HoopyDoopyViscosity, SingularViscosityGivesNoViscousAngles) {
  QuadConsLaw law;
  for (std::array<double, 4> const B :
       {std::array<double, 4>{0, 0, 0, 0}, std::array<double, 4>{1, 1, 1, 1}, std::array<double, 4>{1, 2, 0, 0}}) {
    // B takes the four parameters starting at index 10, as in the other tests.
    std::copy(B.begin(), B.end(), law.params().begin() + 10);
    law.update();
    // With a singular B, every coefficient of nu must be non-finite.
    for (double x : law.hoopyDoopy().coefficients().nu) EXPECT_FALSE(std::isfinite(x));
    Angles list;
    law.hoopyDoopy().addViscAngles(list);
    EXPECT_TRUE(list.empty());
  }
}

// ---------------------------------------------------------------------------
// Special paths of the angle rules.

struct CubicCase {
  char const* what;
  std::array<double, 4> k;
  std::vector<double> zeros;
};

TEST(HoopyDoopyAngleRules, CubicForms) {
  // c + 2 s = 0 means tan phi = -1/2, which lies in [0, pi) at pi - atan(0.5).
  double const lost = pi - std::atan(0.5);  // c + 2 s = 0
  std::vector<CubicCase> const cases = {
      {"k0 = k3 = 0: s c (c + 2 s)", {0, 1, 2, 0}, {0, pi / 2, lost}},
      {"k0 = k3 = 0, lowered to linear: c^2 s", {0, 1, 0, 0}, {0, pi / 2}},
      {"k0 = k3 = k1 = 0: c s^2", {0, 0, 1, 0}, {0, pi / 2}},
      {"tan root 0: s (c^2 + s^2)", {0, 1, 0, 1}, {0}},
      {"cot branch: c^3", {1, 0, 0, 0}, {pi / 2}},
      {"cot branch with three zeros: cot = 1, -2, 3", {6, -5, -2, 1}, {}},
      {"|k3| = |k0|: c^3 + s^3", {1, 0, 0, 1}, {3 * pi / 4}},
      {"|k3| = |k0|: c^3 - s^3", {-1, 0, 0, 1}, {pi / 4}},
      {"tan branch with three zeros: tan = 0.5, -0.25, 2", {0.25, 0.375, -2.25, 1}, {}},
  };
  for (CubicCase const& c : cases) {
    Angles list;
    HoopyDoopy::addCubicFormAngles(c.k, list);
    expectInHalfTurn(list);
    std::vector<double> expected = c.zeros;
    // Cases with an empty zero list get their reference from sampling, and these must have three
    // simple zeros.
    if (expected.empty()) {
      expected = sampledZeros([&](double phi) { return cubicForm(c.k, std::cos(phi), std::sin(phi)); });
      EXPECT_EQ(expected.size(), 3u) << c.what;
    }
    expectSameZeros(phis(list), expected, 1e-9, c.what);
    // Besides matching the reference angles, each returned (c, s) must make the form vanish to
    // 1e-12.
    for (auto const& a : list) EXPECT_NEAR(cubicForm(c.k, a.c(), a.s()), 0.0, 1e-12) << c.what;
  }
}

// |k3| = |k0| is solved in tan phi: the angles come in the order of the
// roots of k3 t^3 + k2 t^2 + k1 t + k0.
TEST(HoopyDoopyAngleRules, EqualEndCoefficientsAreSolvedInTan) {
  for (std::array<double, 4> const k :
       {std::array<double, 4>{1, 0.5, -2.5, 1}, std::array<double, 4>{1, -0.25, -4, 1},
        std::array<double, 4>{-1, -3.5, -3.5, -1}}) {
    double roots[3];
    // The solver takes coefficients from highest to lowest degree, so k3 t^3 + k2 t^2 + k1 t + k0
    // is solved with t = tan phi.
    int const n = cubicEquationSolver(roots, k[3], k[2], k[1], k[0]);
    ASSERT_EQ(n, 3);
    std::vector<double> expected;
    // atan gives (-pi/2, pi/2); adding pi to negative roots moves them into [0, pi).
    for (int i = 0; i < n; ++i) expected.push_back(roots[i] < 0 ? std::atan(roots[i]) + pi : std::atan(roots[i]));
    Angles list;
    HoopyDoopy::addCubicFormAngles(k, list);
    std::vector<double> const got = phis(list);
    ASSERT_EQ(got.size(), 3u);
    // Compared index by index, so the collector must keep the solver's root order, not just the
    // same set.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], expected[i], 1e-14) << i;
  }
}

TEST(HoopyDoopyAngleRules, DegenerateCubicFormsGiveNoAngles) {
  // Captures stderr so that the solver's warning can be checked and does not clutter the test
  // output.
  quadtest::StreamCapture err(std::cerr);
  for (std::array<double, 4> const k : {std::array<double, 4>{0, 0, 0, 0}, std::array<double, 4>{0, 1, nan, 0},
                                        std::array<double, 4>{0, inf, 1, 0}, std::array<double, 4>{nan, 1, 2, 3}}) {
    Angles list;
    HoopyDoopy::addCubicFormAngles(k, list);
    // NaN and infinite coefficients must give an empty list, just as the all-zero form does.
    EXPECT_TRUE(list.empty()) << k[0] << " " << k[1] << " " << k[2] << " " << k[3];
  }
  // The all-zero polynomial is reported by the solver.
  EXPECT_EQ(err.text().rfind("WARNING: cubicEquationSolver(): ", 0), 0u);
}

// A zero just below pi is the direction 0.
TEST(HoopyDoopyAngleRules, AnglesStayBelowPi) {
  // (t + 1e-17)(t^2 + 1) in tan, and its mirror (t - 1e17 ...) in cot.
  for (std::array<double, 4> const k :
       {std::array<double, 4>{1e-17, 1, 1e-17, 1}, std::array<double, 4>{1, 1e-17, 1, 1e-17}}) {
    Angles list;
    HoopyDoopy::addCubicFormAngles(k, list);
    // The other two factors have no real root, so only the tiny root is left. atan(-1e-17) + pi
    // rounds to pi in double arithmetic, and it must come out below pi.
    ASSERT_EQ(list.size(), 1u);
    expectInHalfTurn(list);
    EXPECT_NEAR(cubicForm(k, list.front().c(), list.front().s()), 0.0, 1e-15);
  }
}

struct QuadraticCase {
  char const* what;
  std::array<double, 3> q;
  std::vector<double> zeros;
};

TEST(HoopyDoopyAngleRules, QuadraticForms) {
  // For the cot case, dividing by s^2 gives 2 x^2 + x - 1 with x = cot phi. Its roots x = 0.5 and
  // x = -1 give atan2(1, 0.5) and 3 pi/4.
  std::vector<QuadraticCase> const cases = {
      {"q0 = q2 = 0, q1 > 0", {0, 1, 0}, {0, pi / 2}},
      {"q0 = q2 = 0, q1 < 0", {0, -3, 0}, {0, pi / 2}},
      {"tan: c^2 - s^2", {1, 0, -1}, {pi / 4, 3 * pi / 4}},
      {"tan root 0: s (c + s)", {0, 1, 1}, {0, 3 * pi / 4}},
      {"double zero: (c - s)^2", {1, -2, 1}, {pi / 4}},
      {"no zero", {1, 0, 1}, {}},
      {"cot: 2 c^2 + c s - s^2", {2, 1, -1}, {std::atan2(1.0, 0.5), 3 * pi / 4}},
      {"cot, no zero", {2, 0, 1}, {}},
      {"cot root 0: c (c + s)", {1, 1, 0}, {pi / 2, 3 * pi / 4}},
      {"vanishes identically", {0, 0, 0}, {}},
      {"NaN", {nan, 1, 0}, {}},
      {"infinite", {1, inf, -1}, {}},
  };
  for (QuadraticCase const& c : cases) {
    Angles list;
    // The expected lists are given explicitly because sampledZeros would miss the double zero of
    // (c - s)^2, which touches zero without a sign change.
    HoopyDoopy::addQuadraticFormAngles(c.q, list);
    expectInHalfTurn(list);
    expectSameZeros(phis(list), c.zeros, 1e-9, c.what);
    for (auto const& a : list) EXPECT_NEAR(quadraticForm(c.q, a.c(), a.s()), 0.0, 1e-12) << c.what;
  }
}

// Laws whose forms vanish identically: the zero flux, and the linear flux
// F = 2 U whose Jacobian is a multiple of the identity everywhere.
TEST(HoopyDoopyAngleRules, LawsWithVanishingForms) {
  QuadConsLaw law;
  // Forms that vanish identically may hit the solver's all-zero warning; capturing keeps it out of
  // the output.
  quadtest::StreamCapture err(std::cerr);
  for (double d : {0.0, 2.0}) {
    // All parameters start at zero; only d1, e2 and the diagonal of B are set.
    Params p{};
    p[3] = d;   // d1
    p[9] = d;   // e2
    p[10] = 1;  // B = I
    p[13] = 1;
    setParams(law, p);
    Angles list;
    HoopyDoopy const& hd = law.hoopyDoopy();
    hd.addSonicAngles(list);
    hd.addSecBifAngles(list);
    hd.addViscAngles(list);
    hd.addDoubleSonicAngles(list);
    hd.addCoincidenceAngles(list);
    EXPECT_TRUE(list.empty()) << d;
    HoopyDoopy::sortAngles(list);
    // Even with no angles at all, sortAngles yields the bracket {0, pi}.
    EXPECT_EQ(phis(list), (std::vector<double>{0.0, pi})) << d;
  }
}

// ---------------------------------------------------------------------------
// sortAngles.

Angles anglesOf(std::vector<double> const& v) {
  Angles list;
  // Angles are built from phi alone; expectInHalfTurn relies on c and s then being exactly
  // cos(phi) and sin(phi).
  for (double phi : v) list.emplace_back(phi);
  return list;
}

TEST(HoopyDoopySortAngles, Table) {
  // The near distance is 2 pi / 99, about 0.0635. In the case below, 1.05 is within it of 1.0 and
  // is dropped.
  double const gap = 2 * pi / 99;
  struct Case {
    char const* what;
    std::vector<double> in, out;
  };
  // In "nearness to the last kept angle", 0.55 is dropped as near 0.5. Then 0.6 is kept because it
  // is compared with 0.5, 0.1 away, not with the dropped 0.55.
  std::vector<Case> const cases = {
      {"empty", {}, {0, pi}},
      {"near neighbours", {0.03, 1.0, 1.05, 3.12}, {0, 1.0, 3.12}},
      {"unsorted with duplicates", {2.0, 1.0, 2.0, 0.5}, {0, 0.5, 1.0, 2.0, pi}},
      {"zeros", {0.0, 0.0, -0.0}, {0, pi}},
      {"nearness to the last kept angle", {0.55, 0.5, 0.6}, {0, 0.5, 0.6, pi}},
      {"just over the gap", {1.0, 1.0 + gap + 1e-12}, {0, 1.0, 1.0 + gap + 1e-12, pi}},
      {"just under the gap", {1.0 + gap - 1e-12, 1.0}, {0, 1.0, pi}},
      {"NaN dropped", {nan, 1.0}, {0, 1.0, pi}},
  };
  for (Case const& c : cases) {
    Angles list = anglesOf(c.in);
    HoopyDoopy::sortAngles(list);
    EXPECT_EQ(phis(list), c.out) << c.what;
  }
  EXPECT_DOUBLE_EQ(HoopyDoopy::Angle::nearDistance, gap);
  // 0.06 is below 0.0635 and 0.07 is above, so these bracket the threshold.
  EXPECT_TRUE(HoopyDoopy::Angle(1.0).isNear(HoopyDoopy::Angle(1.06)));
  EXPECT_FALSE(HoopyDoopy::Angle(1.0).isNear(HoopyDoopy::Angle(1.07)));
}

TEST(HoopyDoopySortAngles, RandomListsAreBracketedAndSpaced) {
  std::mt19937_64 rng(4242);
  std::uniform_real_distribution<double> angle(0.0, pi);
  for (int t = 0; t < 200; ++t) {
    // List lengths run from 0 to 39, so the empty list is covered too.
    std::vector<double> in(static_cast<std::size_t>(t % 40));
    for (double& x : in) x = angle(rng);
    Angles list = anglesOf(in);
    HoopyDoopy::sortAngles(list);
    std::vector<double> const out = phis(list);
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(out.front(), 0.0);
    // The last angle is pi, or a kept angle close enough to pi that pi itself was dropped.
    EXPECT_GT(out.back(), pi - 2 * pi / 99);
    for (std::size_t i = 1; i < out.size(); ++i) EXPECT_GE(out[i] - out[i - 1], 2 * pi / 99);
    // Every input angle is near a kept one.
    for (double x : in)
      EXPECT_TRUE(std::any_of(out.begin(), out.end(), [x](double y) { return std::fabs(x - y) < 2 * pi / 99; }));
  }
}

// ---------------------------------------------------------------------------
// Evaluations and traces.

TEST(HoopyDoopyEvaluations, ShiftedPointMovesAlongTheEigenLine) {
  QuadConsLaw law;
  HoopyDoopy const& hd = law.hoopyDoopy();
  for (double phi : {0.1, 1.2, 2.9}) {
    double const chi = std::cos(2 * phi), psi = std::sin(2 * phi);
    // A zero shift must return the point unchanged, compared exactly.
    EXPECT_EQ(hd.shiftedPoint(chi, psi, 0.25, -0.75, 0.0), (std::array<double, 2>{0.25, -0.75}));
    auto const [A, B, D] = hd.lineCoefficients(chi, psi);
    auto const [x, y] = hd.shiftedPoint(chi, psi, 0.25, -0.75, 2.0);
    // The displacement is perpendicular to (A, B), so it runs along the direction (-B, A).
    EXPECT_NEAR(A * (x - 0.25) + B * (y + 0.75), 0.0, 1e-15);  // along (-B, A)
    EXPECT_NEAR(A * x + B * y + D - (A * 0.25 - B * 0.75 + D), 0.0, 1e-15);
  }
}

TEST(HoopyDoopyEvaluations, DebugTraces) {
  QuadConsLaw law;
  // Turns on the "HoopyDoopy" trace channel, so sortAngles and sonicKappa write to stderr.
  Debug::add("HoopyDoopy", "");
  {
    quadtest::StreamCapture err(std::cerr);
    Angles list = anglesOf({1.0});
    HoopyDoopy::sortAngles(list);
    // Each kept angle is printed with the stream's default six significant digits; the appended pi
    // shows sin(pi) as 1.22465e-16 rather than 0.
    EXPECT_EQ(err.take(),
              "angle: phi c s = 0 1 0\n"
              "angle: phi c s = 1 0.540302 0.841471\n"
              "angle: phi c s = 3.14159 -1 1.22465e-16\n");

    double const c = std::cos(0.7), s = std::sin(0.7);
    auto const t = law.hoopyDoopy().transBdryCoefficients(c, s);
    // take() above emptied the capture, so an empty text() here shows that transBdryCoefficients
    // printed nothing.
    EXPECT_EQ(err.text(), "");  // transBdryCoefficients writes nothing
    double const kappa = law.hoopyDoopy().sonicKappa(c, s);
    std::ostringstream expected;
    // sonicKappa prints the constant coefficient t[2], the sonic coefficient t[1] and kappa, each
    // followed by a space and with no newline.
    expected << "sonicConstCoeff, sonicCoeff, kappa = " << t[2] << " " << t[1] << " " << kappa << " ";
    EXPECT_EQ(err.take(), expected.str());
    // kappa = -t[2] / t[1] is the zero of the linear equation t[1] kappa + t[2] = 0.
    EXPECT_DOUBLE_EQ(kappa, -t[2] / t[1]);
  }
  // After the channel is removed, the same calls must write nothing.
  Debug::remove("HoopyDoopy");
  quadtest::StreamCapture err(std::cerr);
  Angles list;
  HoopyDoopy::sortAngles(list);
  law.hoopyDoopy().sonicKappa(1.0, 0.0);
  EXPECT_EQ(err.text(), "");
}

}  // namespace
