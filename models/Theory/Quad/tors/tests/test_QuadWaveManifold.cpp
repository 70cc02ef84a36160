// Wave-manifold maps of the Quad law, the TORS map and the parameter map,
// checked against the mathematics: a shock satisfies the Rankine-Hugoniot
// condition F(U+) - F(U-) = s (U+ - U-), its jump is an eigenvector of
// DF(Ubar) with eigenvalue s, and the two maps are inverse to each other on
// well-conditioned points.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "grafon/Space.h"
#include "law/QuadConsLaw.h"
#include "law/QuadMap.h"
#include "space/SpaceType.h"
#include "tests/QuadConsLawTestSupport.h"
#include "tors/QuadWaveManifold.h"

namespace {

using quadtest::Flux10;
using quadtest::Params;
using Shock = std::array<double, 5>;
using Wave = std::array<double, 3>;

constexpr double sentinel = 7.25;
std::string const torsName = "TORS Quad wave manifold: (\xCF\x86, t, Y)-space";

Params withFlux(Flux10 const& f) {
  Params p{};
  std::copy(f.begin(), f.end(), p.begin());
  p[10] = p[13] = 1.0;
  return p;
}

Params const defaultLaw = withFlux(quadtest::dukeFlux(-1, 0.001, 0.25));

Shock toShock(Params const& p, Wave const& w) {
  Shock s{};
  waveManToShockSpace(w.data(), s.data(), p.data());
  return s;
}

Wave toWave(Params const& p, Shock const& s, Wave w = {sentinel, sentinel, sentinel}) {
  shockSpaceToWaveMan(s.data(), w.data(), p.data());
  return w;
}

// The eigen-direction quadratic at a state, from the Jacobian: (x, 1) is an
// eigenvector of J exactly when J10 x^2 + (J11 - J00) x - J01 = 0.
struct Quadratic {
  double t, r, q;
  double disc() const { return r * r + 4 * t * q; }
};

Quadratic eigenDirections(Params const& p, double u, double v) {
  auto const J = quadtest::jacobian(p, u, v);
  return {J[2], J[3] - J[0], J[1]};
}

// Rankine-Hugoniot residual of a shock, relative to the size of its terms.
double rhResidual(Params const& p, Shock const& s) {
  auto const Fm = quadtest::flux(p, s[0], s[1]);
  auto const Fp = quadtest::flux(p, s[2], s[3]);
  double const du = s[2] - s[0], dv = s[3] - s[1];
  double const r0 = Fp[0] - Fm[0] - s[4] * du;
  double const r1 = Fp[1] - Fm[1] - s[4] * dv;
  double const scale = std::fabs(Fp[0]) + std::fabs(Fm[0]) + std::fabs(Fp[1]) + std::fabs(Fm[1]) +
                       std::fabs(s[4]) * (std::fabs(du) + std::fabs(dv)) + 1e-300;
  return std::hypot(r0, r1) / scale;
}

// The eigen-line K u + E v + H = 0 of the direction x and the line of its
// x-derivative, D u + M v + L = 0 (coefficients from their definitions).
struct Lines {
  double K, E, H, D, M, L;
  double N() const { return E * D - K * M; }
};

Lines lines(Params const& p, double x) {
  double const a1 = p[0], b1 = p[1], c1 = p[2], d1 = p[3], e1 = p[4];
  double const a2 = p[5], b2 = p[6], c2 = p[7], d2 = p[8], e2 = p[9];
  return {a2 * x * x + (b2 - a1) * x - b1,
          b2 * x * x + (c2 - b1) * x - c1,
          d2 * x * x + (e2 - d1) * x - e1,
          2 * a2 * x + b2 - a1,
          2 * b2 * x + c2 - b1,
          2 * d2 * x + e2 - d1};
}

bool close(double a, double b, double rel) { return std::fabs(a - b) <= rel * std::max(1.0, std::fabs(b)); }

// A state of the default law where the eigen-direction quadratic has no
// real root, well clear of the tolerance 0.005 r^2.
std::array<double, 2> complexDirectionsState() {
  for (int i = -20; i <= 20; ++i)
    for (int j = -20; j <= 20; ++j) {
      Quadratic const e = eigenDirections(defaultLaw, 0.1 * i, 0.1 * j);
      if (e.disc() < -0.1 * e.r * e.r && e.disc() < -1e-3) return {0.1 * i, 0.1 * j};
    }
  ADD_FAILURE() << "no state with complex eigen-directions";
  return {0.0, 0.0};
}

TEST(QuadWaveManifold, WorkedExampleOfTheDefaultLaw) {
  Wave const w = {0.5, 0.3, 0.2};
  Shock const expected = {0.37507490003754995, 0.04957507509996248, 0.47507490003754993, 0.2495750750999625,
                          0.37507497503754994};
  Shock const s = toShock(defaultLaw, w);
  for (int k = 0; k < 5; ++k) EXPECT_TRUE(close(s[k], expected[k], 1e-14)) << k << ": " << s[k];
  Wave const back = toWave(defaultLaw, s);
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(close(back[k], w[k], 1e-12)) << k << ": " << back[k];
}

// Any (x, y, z) goes to a true shock whose jump is z (x, 1) and whose
// midpoint lies on the eigen-line of x.
TEST(QuadWaveManifold, EveryInverseOutputIsATrueShock) {
  std::mt19937_64 rng(20240605);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  int checked = 0;
  for (int n = 0; n < 20000; ++n) {
    Params const p = n % 10 == 0 ? defaultLaw : quadtest::randomParams(rng);
    Wave const w = {3 * unit(rng), unit(rng), unit(rng)};
    Lines const l = lines(p, w[0]);
    if (std::fabs(l.N()) < 1e-3) continue;  // the envelope point is far out
    ++checked;
    Shock const s = toShock(p, w);
    SCOPED_TRACE(testing::Message() << "sample " << n << " x y z = " << w[0] << ' ' << w[1] << ' ' << w[2]);
    EXPECT_LE(rhResidual(p, s), 1e-12);

    double const ub = (s[0] + s[2]) / 2, vb = (s[1] + s[3]) / 2;
    double const size = 1 + std::fabs(ub) + std::fabs(vb);
    EXPECT_NEAR(s[2] - s[0], w[2] * w[0], 1e-13 * size);
    EXPECT_NEAR(s[3] - s[1], w[2], 1e-13 * size);
    double const lineScale = std::fabs(l.K * ub) + std::fabs(l.E * vb) + std::fabs(l.H) + 1e-300;
    EXPECT_LE(std::fabs(l.K * ub + l.E * vb + l.H) / lineScale, 1e-12);

    // (x, 1) is an eigenvector of DF(Ubar) with the speed as eigenvalue.
    auto const J = quadtest::jacobian(p, ub, vb);
    double const jScale =
        (std::fabs(J[0]) + std::fabs(J[1]) + std::fabs(J[2]) + std::fabs(J[3])) * (1 + std::fabs(w[0]));
    EXPECT_NEAR(J[0] * w[0] + J[1], s[4] * w[0], 1e-12 * jScale);
    EXPECT_NEAR(J[2] * w[0] + J[3], s[4], 1e-12 * jScale);
  }
  EXPECT_GT(checked, 15000);
}

// The point y = 0, z = 0 is the envelope point P of the eigen-lines; z = 0
// gives a zero jump at P + y (-E, K) with the eigenvalue there as speed.
TEST(QuadWaveManifold, ZeroJumpSitsOnTheEigenLineAtItsEnvelope) {
  struct Case {
    double x, y;
  };
  std::vector<Case> const cases = {{0.5, 0.0}, {-2.0, 0.0}, {0.5, 0.7}, {1.5, -0.3}, {-0.25, 2.0}};
  for (Case const& c : cases) {
    Shock const s = toShock(defaultLaw, {c.x, c.y, 0.0});
    SCOPED_TRACE(testing::Message() << "x y = " << c.x << ' ' << c.y);
    EXPECT_EQ(s[0], s[2]);
    EXPECT_EQ(s[1], s[3]);
    Lines const l = lines(defaultLaw, c.x);
    double const u = s[0], v = s[1];
    double const scale = std::fabs(l.K * u) + std::fabs(l.E * v) + std::fabs(l.H);
    EXPECT_LE(std::fabs(l.K * u + l.E * v + l.H), 1e-13 * scale);
    // y is the coordinate along (-E, K) from the envelope point.
    Shock const p0 = toShock(defaultLaw, {c.x, 0.0, 0.0});
    EXPECT_NEAR(u - p0[0], -c.y * l.E, 1e-13 * (1 + std::fabs(u)));
    EXPECT_NEAR(v - p0[1], c.y * l.K, 1e-13 * (1 + std::fabs(v)));
    if (c.y == 0.0) {
      double const dScale = std::fabs(l.D * u) + std::fabs(l.M * v) + std::fabs(l.L);
      EXPECT_LE(std::fabs(l.D * u + l.M * v + l.L), 1e-13 * dScale);
    }
    auto const J = quadtest::jacobian(defaultLaw, u, v);
    EXPECT_NEAR(J[0] * c.x + J[1], s[4] * c.x, 1e-13 * (1 + std::fabs(s[4] * c.x)));
    EXPECT_NEAR(J[2] * c.x + J[3], s[4], 1e-13 * (1 + std::fabs(s[4])));
  }
}

// w -> s -> w on points where the two eigen-directions at the midpoint are
// well apart, the envelope is finite and the jump is not tiny.
TEST(QuadWaveManifold, RoundTripOnWellConditionedPoints) {
  std::mt19937_64 rng(77);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  int checked = 0;
  for (int n = 0; n < 20000; ++n) {
    Params const p = quadtest::randomParams(rng);
    Wave const w = {3 * unit(rng), unit(rng), unit(rng)};
    if (std::fabs(w[2]) < 1e-3 || std::fabs(lines(p, w[0]).N()) < 1e-3) continue;
    Shock const s = toShock(p, w);
    Quadratic const e = eigenDirections(p, (s[0] + s[2]) / 2, (s[1] + s[3]) / 2);
    if (e.disc() < 1e-6 * (e.r * e.r + 4 * std::fabs(e.t * e.q))) continue;
    ++checked;
    Wave const back = toWave(p, s);
    for (int k = 0; k < 3; ++k)
      EXPECT_TRUE(close(back[k], w[k], 1e-7))
          << "sample " << n << " coordinate " << k << ": " << back[k] << " vs " << w[k];
  }
  EXPECT_GT(checked, 10000);
}

// A flux with a2 = b2 = d2 = 0 has t = 0 everywhere: the eigen-direction
// equation is linear, r x = q, and its root is found.
TEST(QuadWaveManifold, LinearDirectionEquationStillGivesTheDirection) {
  Params const p = withFlux({0.7, 0.2, -0.4, 0.1, 0.3, 0.0, 0.0, 0.9, 0.0, -0.5});
  std::vector<Wave> const points = {{0.4, 0.2, 0.3}, {-1.2, 0.5, -0.6}, {2.0, -0.4, 0.1}};
  for (Wave const& w : points) {
    Shock const s = toShock(p, w);
    ASSERT_EQ(eigenDirections(p, (s[0] + s[2]) / 2, (s[1] + s[3]) / 2).t, 0.0);
    EXPECT_LE(rhResidual(p, s), 1e-12);
    Wave const back = toWave(p, s);
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(close(back[k], w[k], 1e-10)) << k << ": " << back[k];
  }
}

// A true shock with its jump turned by a relative amount: accepted within
// 0.5 % (and then mapped to the true shock of the same midpoint), refused
// beyond, with x written and y kept.
TEST(QuadWaveManifold, JumpOffTheEigenDirection) {
  Wave const w = {0.5, 0.3, 0.2};
  Shock const exact = toShock(defaultLaw, w);
  double const ub = (exact[0] + exact[2]) / 2, du = exact[2] - exact[0];
  struct Case {
    double off;
    bool accepted;
  };
  std::vector<Case> const cases = {{0.0, true}, {0.002, true}, {-0.004, true}, {0.02, false}, {-0.011, false}};
  for (Case const& c : cases) {
    Shock s = exact;
    s[0] = ub - du * (1 + c.off) / 2;
    s[2] = ub + du * (1 + c.off) / 2;
    Wave const got = toWave(defaultLaw, s);
    SCOPED_TRACE(testing::Message() << "off by " << c.off);
    EXPECT_EQ(got[2], s[3] - s[1]);
    EXPECT_TRUE(close(got[0], w[0], 1e-12)) << got[0];
    if (c.accepted) {
      EXPECT_TRUE(close(got[1], w[1], 1e-12)) << got[1];
    } else {
      EXPECT_EQ(got[1], sentinel);
    }
  }
}

// A jump with |du| + |dv| <= 1e-4 shows no direction: the direction is the
// one whose eigenvalue matches the speed, within 0.5 %.
TEST(QuadWaveManifold, TinyJumpPicksTheDirectionByItsSpeed) {
  Wave const w = {0.5, 0.3, 0.2};
  Shock const exact = toShock(defaultLaw, w);
  double const ub = (exact[0] + exact[2]) / 2, vb = (exact[1] + exact[3]) / 2;
  double const sigma = exact[4];
  Quadratic const e = eigenDirections(defaultLaw, ub, vb);
  // The other eigen-direction at the midpoint and its eigenvalue.
  double const xOther = -e.q / (e.t * w[0]);
  auto const J = quadtest::jacobian(defaultLaw, ub, vb);
  double const sigmaOther = J[2] * xOther + J[3];
  ASSERT_GT(std::fabs(sigmaOther - sigma), 0.1);
  double const nan = std::numeric_limits<double>::quiet_NaN();

  struct Case {
    double du, dv, speed;
    double x;  // expected w[0]; NaN for either candidate
    bool yWritten;
  };
  std::vector<Case> const cases = {
      {2e-5, 4e-5, sigma, w[0], true},           // along the direction
      {4e-5, -1e-5, sigma, w[0], true},          // a jump across it: the speed decides
      {4e-5, -1e-5, sigma * 1.001, w[0], true},  // within 0.5 %
      {4e-5, -1e-5, sigma * 1.02, w[0], false},  // beyond
      {-1e-5, 3e-5, sigmaOther, xOther, true},   // the other family
      {4e-5, -1e-5, nan, nan, false},            // no speed: never accepted
  };
  for (Case const& c : cases) {
    Shock const s = {ub - c.du / 2, vb - c.dv / 2, ub + c.du / 2, vb + c.dv / 2, c.speed};
    Wave const got = toWave(defaultLaw, s);
    SCOPED_TRACE(testing::Message() << "du dv speed = " << c.du << ' ' << c.dv << ' ' << c.speed);
    EXPECT_EQ(got[2], s[3] - s[1]);
    if (std::isnan(c.x)) {
      EXPECT_TRUE(close(got[0], w[0], 1e-9) || close(got[0], xOther, 1e-9)) << got[0];
    } else {
      EXPECT_TRUE(close(got[0], c.x, 1e-9)) << got[0];
    }
    if (c.yWritten) {
      // The midpoint's coordinate along the eigen-line of the chosen x.
      Shock const back = toShock(defaultLaw, {got[0], got[1], 0.0});
      EXPECT_NEAR(back[0], ub, 1e-9);
      EXPECT_NEAR(back[1], vb, 1e-9);
    } else {
      EXPECT_EQ(got[1], sentinel);
    }
  }
}

// Points without an acceptable direction leave what they cannot compute as
// it was, and no NaN is ever written.
TEST(QuadWaveManifold, FailuresLeaveTheUnwrittenCoordinates) {
  auto const [uc, vc] = complexDirectionsState();

  Params const zeroFlux = withFlux({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  // A horizontal shock: (1, 0) is an eigenvector where a2 u + b2 v + d2 = 0.
  Params const p = defaultLaw;
  double const vh = 0.3, uh = -(p[6] * vh + p[8]) / p[5];
  double const sh = p[0] * uh + p[1] * vh + p[3];

  struct Case {
    std::string what;
    Params p;
    Shock s;
    bool xWritten;
  };
  std::vector<Case> const cases = {
      {"complex directions", defaultLaw, {uc - 0.01, vc - 0.02, uc + 0.01, vc + 0.02, 0.0}, false},
      {"zero flux", zeroFlux, {0.1, 0.2, 0.3, 0.5, 0.0}, false},
      {"horizontal jump", p, {uh - 0.05, vh, uh + 0.05, vh, sh}, true},
  };
  for (Case const& c : cases) {
    Wave const got = toWave(c.p, c.s);
    SCOPED_TRACE(c.what);
    EXPECT_EQ(got[2], c.s[3] - c.s[1]);
    EXPECT_EQ(got[1], sentinel);
    if (c.xWritten) {
      EXPECT_FALSE(std::isnan(got[0]));
      EXPECT_NE(got[0], sentinel);
    } else {
      EXPECT_EQ(got[0], sentinel);
    }
  }
}

class QuadTorsMap : public ::testing::Test {
 protected:
  ClassShockPoint<2> point(Shock const& s) {
    ClassShockPoint<2> pt;
    for (std::size_t k = 0; k < 4; ++k) pt.coords[k] = s[k];
    pt.shockSpeed = s[4];
    return pt;
  }
  quadtest::StreamCapture out_{std::cout};
  quadtest::StreamCapture err_{std::cerr};
  QuadConsLaw law_;
};

TEST_F(QuadTorsMap, GivesAngleEigenLineCoordinateAndJump) {
  ASSERT_TRUE(std::equal(defaultLaw.begin(), defaultLaw.end(), law_.params().begin(), law_.params().end()));
  // The default law and the wave-manifold points of a few true shocks.
  std::vector<Wave> const points = {{0.5, 0.3, 0.2}, {-1.5, 0.1, -0.4}, {3.0, -0.2, 0.05}, {-0.1, 0.4, 0.6}};
  ShockPointMap const viaRegistry = [] {
    SpaceType::enrollShockPointMap(torsName, shockPointMap_ztY);
    return SpaceType::shockPointMap(torsName);
  }();
  for (Wave const& w : points) {
    Shock const s = toShock(defaultLaw, w);
    std::array<double, 3> direct{}, registered{};
    shockPointMap_ztY(point(s), direct, law_);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(shockPointMap_ztY::shockPoint[k], s[k]);
    viaRegistry(point(s), registered, law_);
    EXPECT_EQ(direct, registered);

    SCOPED_TRACE(testing::Message() << "x y z = " << w[0] << ' ' << w[1] << ' ' << w[2]);
    EXPECT_GT(direct[0], 0.0);
    EXPECT_LT(direct[0], std::numbers::pi);
    EXPECT_TRUE(close(std::cos(direct[0]) / std::sin(direct[0]), w[0], 1e-10));
    EXPECT_TRUE(close(direct[1], w[1], 1e-10));
    EXPECT_TRUE(close(direct[2], w[2], 1e-14));
  }
  SpaceType::spaceToShockPointMapAssoc<2>().erase(torsName);
}

TEST_F(QuadTorsMap, UnmappablePointLandsAtTheMiddleAngle) {
  // A zero-filled output, as a new polyline's vertices are.
  auto const [uc, vc] = complexDirectionsState();
  std::array<double, 3> out{};
  shockPointMap_ztY(point({uc, vc - 0.1, uc, vc + 0.1, 0.0}), out, law_);
  EXPECT_EQ(out[0], std::numbers::pi / 2);
  EXPECT_EQ(out[1], 0.0);
  EXPECT_NEAR(out[2], 0.2, 1e-15);
}

TEST_F(QuadTorsMap, RefusesAShortOutput) {
  std::array<double, 2> out{};
  EXPECT_THROW(shockPointMap_ztY(point({0.1, 0.2, 0.3, 0.4, 0.5}), out, law_), std::invalid_argument);
  EXPECT_EQ(out, (std::array<double, 2>{0.0, 0.0}));
}

TEST(QuadMapOperations, ApplyAndInverse) {
  QuadMap const map(grafon::Space("paramDomain", 10), grafon::Space("Quad parameter space: (a, b)-space", 2));
  std::array<double, 10> const flux = {3, -1, 1, 0, 0.25, -1, 1, 0, -0.25, 0};
  std::array<double, 2> ab{};
  map.apply(std::span<double const>(flux).first(2), ab);
  EXPECT_EQ(ab, (std::array<double, 2>{3, -1}));

  struct Case {
    std::array<double, 2> in;
    double e1;
    std::array<double, 10> expected;
  };
  std::vector<Case> const cases = {
      {{3, -1}, 0.25, {3, -1, 1, 0, 0.25, -1, 1, 0, -0.25, 0}},
      {{-1, 0.001}, -0.5, {-1, 0.001, 1, 0, -0.5, 0.001, 1, 0, 0.5, 0}},
      {{0, 0}, 0, {0, 0, 1, 0, 0, 0, 1, 0, 0, 0}},
  };
  for (Case const& c : cases) {
    // The other entries of the output are overwritten; only e1 is kept.
    std::array<double, 10> out = {9, 9, 9, 9, c.e1, 9, 9, 9, 9, 9};
    map.apply_inverse(c.in, out);
    EXPECT_EQ(out, c.expected);
    // Going back to the parameter plane gives (a, b) again.
    map.apply(out, ab);
    EXPECT_EQ(ab, c.in);
  }

  std::array<double, 1> one{};
  std::array<double, 9> nine{};
  EXPECT_THROW(map.apply(one, ab), std::out_of_range);
  EXPECT_THROW(map.apply(flux, one), std::out_of_range);
  EXPECT_THROW(map.apply_inverse(ab, nine), std::out_of_range);
  EXPECT_THROW(map.apply_inverse(one, std::span<double>(nine)), std::out_of_range);
}

}  // namespace
