// The jet base and the left implicit (Rankine-Hugoniot) jet on a quadratic
// test law: values against the hand formula, the Jacobian against central
// differences (exact up to rounding for quadratic flux and accumulation),
// zeros on a Hugoniot locus computed in closed form, the holders a call must
// leave alone, and the exclusion policy that keeps everything.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/law/tests/QuadraticTestLaw.h"
#include "numerics/basics/Grid.h"
#include "riemann/expression/NullExclusion.h"
#include "riemann/jets/LeftImpJet.h"

namespace {

using testlaw::QuadraticTestLaw;
using VecMat::DVec;
using Jet22 = Jet<2, 2>;

constexpr double sentinel = 12345.0;

// The test law's flux and accumulation written out once more, from its
// definition, for the checks below.
DVec<2> flux(std::array<double, 14> const& p, DVec<2> const& U) {
  double const u = U[0], v = U[1];
  return {p[0] * u * u + p[1] * u * v + p[2] * v * v + p[3] * u + p[4] * v,
          p[5] * u * u + p[6] * u * v + p[7] * v * v + p[8] * u + p[9] * v};
}
DVec<2> curvedAccumulation(DVec<2> const& U) { return {U[0] + U[1] * U[1] / 2, U[1] + U[0] * U[0] / 4}; }

struct LeftJetFixture : testing::TestWithParam<bool> {
  LeftJetFixture() : law(testlaw::Options{GetParam(), false}), jet(law) {
    law.set(testlaw::genericParams());
    // The reference's values come from the law by the call the jet makes
    // (through its law pointer): a state's residual against itself is then
    // exactly zero.  A copy of the law's code inlined here may round
    // differently under another compiler.
    DVec<2> const U0{0.3, -0.7};
    ConsLaw<2>::Mat DG, DF;
    ConsLaw<2>::Hessians D2G, D2F;
    jet.law_->evaluate(jet.G0_, DG, D2G, jet.F0_, DF, D2F, U0, 0);
    jet.sigma_ = -0.45;
  }
  DVec<2> G(DVec<2> const& U) const { return GetParam() ? curvedAccumulation(U) : U; }

  QuadraticTestLaw law;
  LeftImpJet<2> jet;
};

TEST_P(LeftJetFixture, ValueIsTheRankineHugoniotResidual) {
  for (DVec<2> const U : {DVec<2>{0.0, 0.0}, DVec<2>{1.25, -0.5}, DVec<2>{-2.0, 3.0}}) {
    DVec<2> value;
    Jet22::First first;
    Jet22::Second second;
    jet.evaluate(value, first, second, U, 0);
    DVec<2> const expected = (flux(testlaw::genericParams(), U) - jet.F0_) - jet.sigma_ * (G(U) - jet.G0_);
    EXPECT_NEAR(value[0], expected[0], 1e-14);
    EXPECT_NEAR(value[1], expected[1], 1e-14);

    DVec<2> twoArgument;
    jet.evaluate(twoArgument, U);
    EXPECT_EQ(twoArgument, value);
  }
}

TEST_P(LeftJetFixture, JacobianMatchesCentralDifferences) {
  double const h = 1e-3;
  for (DVec<2> const U : {DVec<2>{0.0, 0.0}, DVec<2>{1.25, -0.5}, DVec<2>{-2.0, 3.0}}) {
    DVec<2> value;
    Jet22::First first;
    Jet22::Second second;
    jet.evaluate(value, first, second, U, 1);
    for (std::size_t k = 0; k < 2; ++k) {
      DVec<2> e;
      e[k] = h;
      DVec<2> plus, minus;
      jet.evaluate(plus, U + e);
      jet.evaluate(minus, U - e);
      for (std::size_t i = 0; i < 2; ++i) EXPECT_NEAR(first(i, k), (plus[i] - minus[i]) / (2 * h), 1e-10);
    }
  }
}

TEST_P(LeftJetFixture, ZeroAtTheReferenceForEverySpeed) {
  DVec<2> const U0{0.3, -0.7};
  for (double sigma : {0.0, -0.45, 1.0, 1e6}) {
    jet.sigma_ = sigma;
    DVec<2> value{sentinel, sentinel};
    jet.evaluate(value, U0);
    EXPECT_EQ(value, (DVec<2>{0.0, 0.0})) << sigma;
  }
}

TEST_P(LeftJetFixture, HoldersOfHigherOrderThanAskedKeepTheirContent) {
  DVec<2> const U{1.25, -0.5};
  for (unsigned int order : {0u, 1u, 2u}) {
    DVec<2> value;
    Jet22::First first(sentinel);
    Jet22::Second second{Jet<2, 2>::Second::value_type(sentinel)};
    jet.evaluate(value, first, second, U, order);
    EXPECT_EQ(first == Jet22::First(sentinel), order == 0) << order;
    // The second derivative is never written.
    EXPECT_EQ(second, Jet22::Second(Jet22::Second::value_type(sentinel))) << order;
  }
}

INSTANTIATE_TEST_SUITE_P(Accumulation, LeftJetFixture, testing::Values(false, true),
                         [](testing::TestParamInfo<bool> const& info) { return info.param ? "Curved" : "Identity"; });

TEST(LeftImpJet, VanishesOnTheHugoniotLocusOfAQuadraticFlux) {
  // With G = U and U = U0 + t r, F(U) - F(U0) = t DF(U0) r + t^2/2 Q(r) with
  // Q(r)_i = r^T D2F_i r.  It is parallel to r, with speed sigma, when
  //     t = -2 (DF(U0) r x r) / (Q(r) x r),   sigma = (F(U) - F(U0)) . r / (t |r|^2).
  QuadraticTestLaw law;
  auto const& p = testlaw::genericParams();
  law.set(p);
  DVec<2> const U0{0.2, 0.4};
  auto cross = [](DVec<2> const& a, DVec<2> const& b) { return a[0] * b[1] - a[1] * b[0]; };
  for (double angle : {0.1, 0.9, 2.0, 2.7, 4.0, 5.5}) {
    DVec<2> const r{std::cos(angle), std::sin(angle)};
    double const u0 = U0[0], v0 = U0[1];
    DVec<2> const DFr{(2 * p[0] * u0 + p[1] * v0 + p[3]) * r[0] + (p[1] * u0 + 2 * p[2] * v0 + p[4]) * r[1],
                      (2 * p[5] * u0 + p[6] * v0 + p[8]) * r[0] + (p[6] * u0 + 2 * p[7] * v0 + p[9]) * r[1]};
    DVec<2> const Q{2 * p[0] * r[0] * r[0] + 2 * p[1] * r[0] * r[1] + 2 * p[2] * r[1] * r[1],
                    2 * p[5] * r[0] * r[0] + 2 * p[6] * r[0] * r[1] + 2 * p[7] * r[1] * r[1]};
    double const t = -2 * cross(DFr, r) / cross(Q, r);
    DVec<2> const U = U0 + t * r;
    DVec<2> const dF = flux(p, U) - flux(p, U0);
    double const sigma = dot(dF, r) / (t * dot(r, r));

    LeftImpJet<2> jet(law);
    jet.G0_ = U0;
    jet.F0_ = flux(p, U0);
    jet.sigma_ = sigma;
    DVec<2> value;
    jet.evaluate(value, U);
    EXPECT_LT(norm(value), 1e-12 * (1.0 + norm(dF))) << angle;
  }
}

TEST(LeftImpJet, ConstructionAndCopyKeepTheLawAndZeroTheRest) {
  QuadraticTestLaw law;
  LeftImpJet<2> jet(law);
  EXPECT_EQ(jet.order(), 2);
  EXPECT_EQ(jet.law_, &law);
  EXPECT_EQ(jet.classificationLaw_, &law);
  EXPECT_EQ(jet.refStatePtr_, nullptr);
  EXPECT_EQ(jet.refState_, (DVec<2>{0.0, 0.0}));
  EXPECT_EQ(jet.G0_, (DVec<2>{0.0, 0.0}));
  EXPECT_EQ(jet.F0_, (DVec<2>{0.0, 0.0}));
  EXPECT_EQ(jet.sigma_, 0.0);

  jet.G0_ = DVec<2>{1.0, 2.0};
  jet.F0_ = DVec<2>{3.0, 4.0};
  jet.sigma_ = 0.5;
  LeftImpJet<2> const copy(jet);
  EXPECT_EQ(copy.law_, &law);
  EXPECT_EQ(copy.G0_, jet.G0_);
  EXPECT_EQ(copy.F0_, jet.F0_);
  EXPECT_EQ(copy.sigma_, 0.5);
  EXPECT_EQ(copy.order(), 2);
}

TEST(NullExclusion, ExcludesNoCell) {
  Grid<2> const grid(DVec<2>{0.0, 0.0}, DVec<2>{1.0, 1.0}, VecMat::UVec<2>{5ul, 5ul});
  NullExclusion<2> const none;
  Exclusion<2> const& policy = none;
  policy.begin(grid);
  for (unsigned long i = 0; i < 4; ++i)
    for (unsigned long j = 0; j < 4; ++j) EXPECT_FALSE(policy.excluded(grid, VecMat::UVec<2>{i, j}));
  EXPECT_FALSE(policy.excluded(grid, VecMat::UVec<2>{1000ul, 1000ul}));
}

}  // namespace
