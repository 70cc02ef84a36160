// Flux, Jacobian, Hessian and viscosity of the Quad law against finite
// differences and the exact midpoint identity of a quadratic flux, and the
// Hugoniot coefficients against the Rankine-Hugoniot condition.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>

#include "law/QuadConsLaw.h"
#include "tests/QuadConsLawTestSupport.h"

namespace {

using quadtest::Params;
using Vec = ConsLaw<2>::Vec;
using Mat = ConsLaw<2>::Mat;
using Hessians = ConsLaw<2>::Hessians;

// A value no evaluation here produces by chance; Jet fills every output with it, so a test can
// tell entries the law wrote from entries it left alone.
constexpr double sentinel = 12345.5;

// Copies every entry of p into the law's parameter array, then calls update() so the law's
// evaluation sees the new values.
void setParams(QuadConsLaw& law, Params const& p) {
  std::copy(p.begin(), p.end(), law.params().begin());
  law.update();
}

// Accumulation G and flux F with their Jacobians and Hessians, every entry starting at sentinel.
struct Jet {
  Vec G, F;
  Mat DG, DF;
  Hessians D2G, D2F;
  Jet() : G(sentinel), F(sentinel), DG(sentinel), DF(sentinel), D2G(Mat(sentinel)), D2F(Mat(sentinel)) {}
};

// Evaluates up to derivative order `order`; outputs above that order are expected to keep the
// sentinel.
Jet evaluate(QuadConsLaw const& law, double u, double v, unsigned order) {
  Jet j;
  law.evaluate(j.G, j.DG, j.D2G, j.F, j.DF, j.D2F, Vec(u, v), order);
  return j;
}

class QuadFlux : public ::testing::Test {
 protected:
  // A fixed seed draws the same parameters and states on every run, so the trial number printed by
  // a failure can be reproduced.
  std::mt19937_64 rng{20240611};
  std::uniform_real_distribution<double> state{-2.0, 2.0};
};

TEST_F(QuadFlux, FluxMatchesItsFormula) {
  QuadConsLaw law;
  for (int trial = 0; trial < 50; ++trial) {
    Params const p = quadtest::randomParams(rng);
    setParams(law, p);
    double const u = state(rng), v = state(rng);
    Jet const j = evaluate(law, u, v, 0);
    auto const F = quadtest::flux(p, u, v);
    EXPECT_NEAR(j.F[0], F[0], 1e-14 * (1 + std::fabs(F[0])));
    EXPECT_NEAR(j.F[1], F[1], 1e-14 * (1 + std::fabs(F[1])));
    // The accumulation is the identity, so G must equal the state exactly, with no tolerance.
    EXPECT_EQ(j.G[0], u);
    EXPECT_EQ(j.G[1], v);
  }
}

TEST_F(QuadFlux, JacobianAndHessianAreDerivatives) {
  QuadConsLaw law;
  // Central differences have error of order h^2 times third derivatives, which vanish for a
  // quadratic flux. The 1e-8 tolerance therefore mostly absorbs rounding of about 1e-16 / h.
  double const h = 1e-6;
  for (int trial = 0; trial < 50; ++trial) {
    Params const p = quadtest::randomParams(rng);
    setParams(law, p);
    double const u = state(rng), v = state(rng);
    Jet const j = evaluate(law, u, v, 2);
    for (int col = 0; col < 2; ++col) {
      double const du = col == 0 ? h : 0.0, dv = col == 1 ? h : 0.0;
      // The neighbours are evaluated to order 1 so that their DF can be differenced into a column
      // of D2F.
      Jet const plus = evaluate(law, u + du, v + dv, 1);
      Jet const minus = evaluate(law, u - du, v - dv, 1);
      for (int row = 0; row < 2; ++row) {
        double const fd = (plus.F[row] - minus.F[row]) / (2 * h);
        EXPECT_NEAR(j.DF(row, col), fd, 1e-8) << "trial " << trial;
        EXPECT_NEAR(j.DG(row, col), (plus.G[row] - minus.G[row]) / (2 * h), 1e-8);
        // DF is affine in U, so its differences are exact up to rounding.
        for (int k = 0; k < 2; ++k) {
          double const fd2 = (plus.DF(row, k) - minus.DF(row, k)) / (2 * h);
          EXPECT_NEAR(j.D2F[row](k, col), fd2, 1e-8) << "trial " << trial;
          // G is the identity, so its Hessians must be exactly zero.
          EXPECT_EQ(j.D2G[row](k, col), 0.0);
        }
      }
    }
    // Exact equality: each component's Hessian must be symmetric bit for bit, not just within
    // tolerance.
    EXPECT_EQ(j.D2F[0](0, 1), j.D2F[0](1, 0));
    EXPECT_EQ(j.D2F[1](0, 1), j.D2F[1](1, 0));
  }
}

// F(U+) - F(U-) = DF((U+ + U-)/2) (U+ - U-) holds exactly for a quadratic
// flux.
TEST_F(QuadFlux, MidpointIdentity) {
  QuadConsLaw law;
  for (int trial = 0; trial < 200; ++trial) {
    setParams(law, quadtest::randomParams(rng));
    double const um = state(rng), vm = state(rng), up = state(rng), vp = state(rng);
    Jet const minus = evaluate(law, um, vm, 0);
    Jet const plus = evaluate(law, up, vp, 0);
    // The right side of the identity needs only DF at the midpoint, so order 1 suffices.
    Jet const mid = evaluate(law, (um + up) / 2, (vm + vp) / 2, 1);
    for (int row = 0; row < 2; ++row) {
      double const lhs = plus.F[row] - minus.F[row];
      double const rhs = mid.DF(row, 0) * (up - um) + mid.DF(row, 1) * (vp - vm);
      EXPECT_NEAR(lhs, rhs, 1e-13) << "trial " << trial;
    }
  }
}

TEST_F(QuadFlux, OutputsAboveTheOrderAskedStayUntouched) {
  QuadConsLaw law;
  for (unsigned order : {0u, 1u}) {
    // The law's parameters are never set here; the test checks only which outputs are written, not
    // their values.
    Jet const j = evaluate(law, 0.3, -0.7, order);
    if (order == 0) {
      for (double x : j.DG.data_) EXPECT_EQ(x, sentinel);
      for (double x : j.DF.data_) EXPECT_EQ(x, sentinel);
    } else {
      // At order 1, DF must be written and DG must be exactly the identity, while the Hessians
      // below stay untouched at both orders.
      EXPECT_NE(j.DF(0, 0), sentinel);
      EXPECT_EQ(j.DG, Mat(1.0, 0.0, 0.0, 1.0));
    }
    for (Mat const& m : j.D2G.data_)
      for (double x : m.data_) EXPECT_EQ(x, sentinel);
    for (Mat const& m : j.D2F.data_)
      for (double x : m.data_) EXPECT_EQ(x, sentinel);
  }
}

// The exported function under its unmangled name, with null pointers for
// the outputs of a higher order than asked; it agrees with the law's
// evaluation on the law's parameters.
TEST_F(QuadFlux, ExportedFunctionHasCLinkage) {
  using Fn =
      void (*)(double*, double*, double*, double*, double*, double*, double const*, double const*, unsigned int);
  // RTLD_DEFAULT searches every loaded object for the plain name, so finding the symbol shows it
  // was exported without C++ mangling; dlerror() explains a failed lookup.
  auto const fn = reinterpret_cast<Fn>(dlsym(RTLD_DEFAULT, "quadEvaluateFlux"));
  ASSERT_NE(fn, nullptr) << dlerror();

  QuadConsLaw law;
  Params const p = quadtest::randomParams(rng);
  setParams(law, p);
  double const U[2] = {0.4, -1.1};
  double G[2], F[2];
  // At order 0 the Jacobian and Hessian pointers are null; the call must not write through them.
  fn(G, nullptr, nullptr, F, nullptr, nullptr, U, p.data(), 0);
  auto const expected = quadtest::flux(p, U[0], U[1]);
  EXPECT_NEAR(F[0], expected[0], 1e-14);
  EXPECT_NEAR(F[1], expected[1], 1e-14);

  // Flat layouts: each 2x2 matrix is four doubles row by row, and the two Hessians are eight
  // doubles, F1's then F2's.
  double DG[4], DF[4], D2G[8], D2F[8];
  fn(G, DG, D2G, F, DF, D2F, U, p.data(), 2);
  auto const J = quadtest::jacobian(p, U[0], U[1]);
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(DF[k], J[k], 1e-14);
  // The Hessians are built from the quadratic coefficients only: p[0], p[1], p[2] for the first
  // component and p[5], p[6], p[7] for the second. The mixed entry appears twice in each.
  double const hess[8] = {p[0], p[1], p[1], p[2], p[5], p[6], p[6], p[7]};
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(D2F[k], hess[k]);
    EXPECT_EQ(D2G[k], 0.0);
  }
  EXPECT_EQ((std::array<double, 4>{DG[0], DG[1], DG[2], DG[3]}), (std::array<double, 4>{1, 0, 0, 1}));

  // The class evaluation must agree bit for bit with the exported function.
  Jet const j = evaluate(law, U[0], U[1], 2);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(j.DF.data_[k], DF[k]);
}

TEST_F(QuadFlux, ViscosityIsTheConstantMatrix) {
  QuadConsLaw law;
  Params p = quadtest::randomParams(rng);
  setParams(law, p);
  Mat B(sentinel);
  Hessians DB{Mat(sentinel)};
  // The state (9, -9) lies outside the sampled range; B must still equal the parameters, because
  // it does not depend on the state.
  law.evaluate(B, DB, Vec(9.0, -9.0), 0);
  // The viscosity matrix is p[10..13] row by row. At order 0, DB keeps its sentinels.
  EXPECT_EQ(B, Mat(p[10], p[11], p[12], p[13]));
  for (Mat const& m : DB.data_)
    for (double x : m.data_) EXPECT_EQ(x, sentinel);
  law.evaluate(B, DB, Vec(9.0, -9.0), 1);
  // B is constant, so at order 1 both of its derivative matrices are zero.
  EXPECT_EQ(DB[0], Mat());
  EXPECT_EQ(DB[1], Mat());
}

// (F1(U) - F1(U0)) dv - (F2(U) - F2(U0)) du equals the Hugoniot cubic
// h4 dv^3 + h5 du dv^2 + h6 du^2 dv + h7 du^3 - (h1 dv^2 + h2 du dv + h3 du^2).
TEST_F(QuadFlux, HugoniotCoefficientsGiveTheRankineHugoniotCubic) {
  QuadConsLaw law;
  for (int trial = 0; trial < 200; ++trial) {
    Params const p = quadtest::randomParams(rng);
    setParams(law, p);
    double const u0 = state(rng), v0 = state(rng), u = state(rng), v = state(rng);
    double h[7];
    law.hugoniotCoefficients(Vec(u0, v0), h[0], h[1], h[2], h[3], h[4], h[5], h[6]);
    double const du = u - u0, dv = v - v0;
    auto const F = quadtest::flux(p, u, v);
    auto const F0 = quadtest::flux(p, u0, v0);
    // The cross product of the flux jump with the state jump; it is zero exactly when the jumps
    // are parallel, that is, when Rankine-Hugoniot holds for some speed.
    double const lhs = (F[0] - F0[0]) * dv - (F[1] - F0[1]) * du;
    // h[0]..h[6] are h1..h7 in the formula above.
    double const rhs = h[3] * dv * dv * dv + h[4] * du * dv * dv + h[5] * du * du * dv + h[6] * du * du * du -
                       (h[0] * dv * dv + h[1] * du * dv + h[2] * du * du);
    EXPECT_NEAR(lhs, rhs, 1e-12) << "trial " << trial;
  }
}

// Along each direction (c, s) from U0 the cubic has the nonzero root
// rho = (h1 s^2 + h2 c s + h3 c^2) / (h4 s^3 + h5 c s^2 + h6 c^2 s + h7 c^3);
// U0 + rho (c, s) is a shock: F(U) - F(U0) = sigma (U - U0).
TEST_F(QuadFlux, HugoniotPointsAreShocks) {
  QuadConsLaw law;
  // Angles in [0, pi) cover each line through U0 once; the opposite direction gives the same point
  // with rho negated.
  std::uniform_real_distribution<double> angle(0.0, std::numbers::pi);
  int checked = 0;
  for (int trial = 0; trial < 300; ++trial) {
    Params const p = quadtest::randomParams(rng);
    setParams(law, p);
    double const u0 = state(rng), v0 = state(rng);
    double h[7];
    law.hugoniotCoefficients(Vec(u0, v0), h[0], h[1], h[2], h[3], h[4], h[5], h[6]);
    double const th = angle(rng), c = std::cos(th), s = std::sin(th);
    // den can be zero or tiny, which makes rho infinite, NaN or huge.
    double const den = h[3] * s * s * s + h[4] * c * s * s + h[5] * c * c * s + h[6] * c * c * c;
    double const rho = (h[0] * s * s + h[1] * c * s + h[2] * c * c) / den;
    // The negated comparison also skips a NaN rho from 0/0; |rho| >= 10 is skipped as well,
    // because rounding grows with rho.
    if (!(std::fabs(rho) < 10.0)) continue;
    ++checked;
    double const du = rho * c, dv = rho * s;
    auto const F = quadtest::flux(p, u0 + du, v0 + dv);
    auto const F0 = quadtest::flux(p, u0, v0);
    double const jf0 = F[0] - F0[0], jf1 = F[1] - F0[1];
    // Least-squares speed of the flux jump along the state jump; the two checks below then test
    // that the jump is parallel to (du, dv).
    double const sigma = (jf0 * du + jf1 * dv) / (du * du + dv * dv);
    // The terms of the Hugoniot cubic grow up to |rho|^3, so the tolerance is scaled to match. For
    // example, rho = 2 gives scale 9.
    double const scale = 1.0 + std::fabs(rho) * std::fabs(rho) * std::fabs(rho);
    EXPECT_NEAR(jf0, sigma * du, 1e-12 * scale) << "trial " << trial;
    EXPECT_NEAR(jf1, sigma * dv, 1e-12 * scale) << "trial " << trial;
  }
  // Requires that most trials pass the filter, so that skipping cannot hide a failing law.
  EXPECT_GT(checked, 200);
}

TEST_F(QuadFlux, HugoniotCoefficientsOfTheDefaultLawAtTheOrigin) {
  QuadConsLaw law;
  double h[7];
  law.hugoniotCoefficients(Vec(0.0, 0.0), h[0], h[1], h[2], h[3], h[4], h[5], h[6]);
  // Values for the law exactly as constructed, with no setParams call.
  double const expected[7] = {-0.25, 0.0, -0.25, 0.5, 0.001, -1.5, -0.0005};
  for (int k = 0; k < 7; ++k) EXPECT_DOUBLE_EQ(h[k], expected[k]) << "h" << k + 1;
}

}  // namespace
