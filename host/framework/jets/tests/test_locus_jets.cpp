// The host's jets and grid mappings: the right implicit jet, the coincidence
// and Bogdanov-Takens functions with their speeds, checked against the
// formulas computed independently (explicit inverse of B, hand-written
// Jacobians) and their derivatives against central differences; the grid
// mappings and the jets' runs of states against the jets at every node of a
// grid.
#include <gtest/gtest.h>

#include <cmath>
#include <list>

#include "framework/grid/ConsLawGridValues.h"
#include "framework/law/tests/QuadraticTestLaw.h"
#include "numerics/basics/Grid.h"
#include "riemann/jets/BogdanovTakensJet.h"
#include "riemann/jets/CoincidenceJet.h"
#include "riemann/jets/LeftImpJet.h"
#include "riemann/jets/RightImpJet.h"
#include "riemann/mappings/GVBogdanovTakensMapping.h"
#include "riemann/mappings/GVCoincidenceMapping.h"

namespace {

using testlaw::QuadraticTestLaw;
using VecMat::DVec;
using Mat = VecMat::FixedMatrix<double, 2, 2>;
using Jet21 = Jet<2, 1>;
using Jet22 = Jet<2, 2>;

// Fill value for holders that a call must not write; an entry still equal to it afterwards shows
// the holder was left alone.
constexpr double sentinel = -777.0;

// Every check below is repeated at each of these five states, the origin included.
DVec<2> const states[] = {{0.0, 0.0}, {1.25, -0.5}, {-2.0, 3.0}, {0.3, 0.8}, {2.5, 1.75}};

// DF of the test law from its definition.
Mat jacobian(std::array<double, 14> const& p, DVec<2> const& U) {
  // Written from the flux formula rather than through the law's evaluate, so an error in either
  // one shows up in the comparisons.
  double const u = U[0], v = U[1];
  return {2 * p[0] * u + p[1] * v + p[3], p[1] * u + 2 * p[2] * v + p[4], 2 * p[5] * u + p[6] * v + p[8],
          p[6] * u + 2 * p[7] * v + p[9]};
}
// Repeats the test law's viscosity formulas, constant or varying with U, so the expected values do
// not come from the code under test.
Mat viscosity(std::array<double, 14> const& p, DVec<2> const& U, bool varying) {
  double const u = U[0], v = U[1];
  if (!varying) return {p[10], p[11], p[12], p[13]};
  return {p[10] + u / 4, p[11] + v / 2, p[12] - u / 8, p[13] + 3 * u * v / 8};
}
Mat inverse(Mat const& B) {
  double const det = B(0, 0) * B(1, 1) - B(0, 1) * B(1, 0);
  return {B(1, 1) / det, -B(0, 1) / det, -B(1, 0) / det, B(0, 0) / det};
}
double trace(Mat const& A) { return A(0, 0) + A(1, 1); }
// Plain row-by-column product, kept apart from the library's matrix operators.
Mat product(Mat const& A, Mat const& B) {
  Mat C;
  for (std::size_t i = 0; i < 2; ++i)
    for (std::size_t j = 0; j < 2; ++j) C(i, j) = A(i, 0) * B(0, j) + A(i, 1) * B(1, j);
  return C;
}

// Central differences of a 2 -> N value evaluate.
template <std::size_t N, class F>
VecMat::FixedMatrix<double, N, 2> centralDifferences(F const& f, DVec<2> const& U, double h) {
  // Column k holds (f(U + h e_k) - f(U - h e_k)) / (2h); this is exact up to rounding for a
  // quadratic f and carries an O(h^2) error otherwise.
  VecMat::FixedMatrix<double, N, 2> D;
  for (std::size_t k = 0; k < 2; ++k) {
    DVec<2> e;
    e[k] = h;
    VecMat::FixedVector<double, N> const plus = f(U + e), minus = f(U - e);
    for (std::size_t i = 0; i < N; ++i) D(i, k) = (plus[i] - minus[i]) / (2 * h);
  }
  return D;
}

// The value is checked against the left jet's opposite, the first derivative against differences
// of the value, and each Hessian second[i] against differences of row i of the first derivative.
TEST(RightImpJet, ValueAndDerivativesOfTheResidualSeenFromTheRight) {
  // Curved accumulation makes DG and D2G depend on U, so the sigma terms of first and second are
  // exercised.
  QuadraticTestLaw law(testlaw::Options{true, false});
  law.set(testlaw::genericParams());
  RightImpJet<2> jet(law);
  EXPECT_EQ(jet.order(), 2);
  jet.G0_ = DVec<2>{0.4, -0.3};
  jet.F0_ = DVec<2>{1.1, 0.6};
  jet.sigma_ = 0.8;
  // The left jet gets the same G0, F0 and sigma, so its residual must be the exact opposite.
  LeftImpJet<2> left(law);
  left.G0_ = jet.G0_;
  left.F0_ = jet.F0_;
  left.sigma_ = jet.sigma_;

  for (DVec<2> const& U : states) {
    SCOPED_TRACE(testing::Message() << U);
    DVec<2> value;
    Jet22::First first;
    Jet22::Second second;
    jet.evaluate(value, first, second, U, 2);

    // H_right = -H_left for the same reference data.
    DVec<2> leftValue;
    left.evaluate(leftValue, U);
    EXPECT_NEAR(value[0], -leftValue[0], 1e-14);
    EXPECT_NEAR(value[1], -leftValue[1], 1e-14);

    auto const valueAt = [&](DVec<2> const& X) {
      DVec<2> v;
      jet.evaluate(v, X);
      return v;
    };
    // H is quadratic in U here, since F and G are both quadratic, so differences with h = 1e-3
    // match to 1e-10.
    auto const D = centralDifferences<2>(valueAt, U, 1e-3);
    for (std::size_t i = 0; i < 2; ++i)
      for (std::size_t k = 0; k < 2; ++k) EXPECT_NEAR(first(i, k), D(i, k), 1e-10);
    for (std::size_t i = 0; i < 2; ++i) {
      // Row i of the first derivative as a function of the state; its central differences give the
      // Hessian of component i.
      auto const rowAt = [&](DVec<2> const& X) {
        DVec<2> v;
        Jet22::First f;
        Jet22::Second s;
        // Order 1 is enough here, because only first is read.
        jet.evaluate(v, f, s, X, 1);
        return DVec<2>{f(i, 0), f(i, 1)};
      };
      auto const H = centralDifferences<2>(rowAt, U, 1e-3);
      for (std::size_t j = 0; j < 2; ++j)
        for (std::size_t k = 0; k < 2; ++k) EXPECT_NEAR(second[i](j, k), H(j, k), 1e-10);
    }
  }
}

// Holders start filled with the sentinel; at order 0 first must keep it, and at order 1 first is
// overwritten while second keeps it.
TEST(RightImpJet, HoldersOfHigherOrderThanAskedKeepTheirContent) {
  QuadraticTestLaw law;
  law.set(testlaw::genericParams());
  RightImpJet<2> const jet(law);
  for (unsigned int order : {0u, 1u}) {
    DVec<2> value;
    Jet22::First first(sentinel);
    Jet22::Second second{Jet22::Second::value_type(sentinel)};
    jet.evaluate(value, first, second, DVec<2>{0.5, 0.5}, order);
    // First equals the sentinel exactly when order is 0.
    EXPECT_EQ(first == Jet22::First(sentinel), order == 0);
    EXPECT_EQ(second, Jet22::Second(Jet22::Second::value_type(sentinel)));
  }
}

TEST(CoincidenceJet, DiscriminantOfTheJacobianWithGradientAndSpeed) {
  QuadraticTestLaw law;
  auto const& p = testlaw::genericParams();
  law.set(p);
  CoincidenceJet<2> const jet(law);
  // The jet reports order 1, so second is never filled.
  EXPECT_EQ(jet.order(), 1);
  for (DVec<2> const& U : states) {
    SCOPED_TRACE(testing::Message() << U);
    Mat const DF = jacobian(p, U);
    // (tr)^2 - 4 det: the same number by another route.
    double const expected = trace(DF) * trace(DF) - 4 * (DF(0, 0) * DF(1, 1) - DF(0, 1) * DF(1, 0));
    DVec<1> value;
    Jet21::First first(sentinel);
    Jet21::Second second{Jet21::Second::value_type(sentinel)};
    // Order 0 writes only the value, so first must still hold the sentinel.
    jet.evaluate(value, first, second, U, 0);
    // Relative tolerance, since the discriminant grows with the state.
    EXPECT_NEAR(value[0], expected, 1e-12 * (1 + std::abs(expected)));
    EXPECT_EQ(first, Jet21::First(sentinel));

    // Order 1 fills the gradient; DF is linear in U, so differences of the quadratic discriminant
    // are exact.
    jet.evaluate(value, first, second, U, 1);
    // DF is linear in U, so the discriminant is quadratic: differences are exact.
    auto const valueAt = [&](DVec<2> const& X) {
      DVec<1> v;
      jet.evaluate(v, X);
      return v;
    };
    auto const D = centralDifferences<1>(valueAt, U, 1e-3);
    EXPECT_NEAR(first(0, 0), D(0, 0), 1e-9);
    EXPECT_NEAR(first(0, 1), D(0, 1), 1e-9);
    // Even at order 1 second stays untouched, since the jet's evaluate ignores it.
    EXPECT_EQ(second, Jet21::Second(Jet21::Second::value_type(sentinel)));

    // The speed is the mean of the eigenvalues, tr DF / 2.
    EXPECT_NEAR(jet.evaluateSpeed(U), trace(DF) / 2, 1e-14 * (1 + std::abs(trace(DF))));
  }
}

TEST(CoincidenceJet, WhereItVanishesTheSpeedIsTheDoubleEigenvalue) {
  // Bisection for a zero along a segment on which the discriminant changes
  // sign; there s = tr/2 is a root of det(DF - s I) (it is always the root
  // of the derivative in s), so it is the double one.
  QuadraticTestLaw law;
  auto const& p = testlaw::genericParams();
  law.set(p);
  CoincidenceJet<2> const jet(law);
  auto const f = [&](DVec<2> const& X) {
    DVec<1> v;
    jet.evaluate(v, X);
    return v[0];
  };
  DVec<2> a{-0.55, -0.35}, b{2.0, 2.0};  // inside and outside the small ellipse where f < 0
  // Stops the test if the ends do not give opposite signs, because bisection would then have no
  // zero to find.
  ASSERT_LT(f(a) * f(b), 0.0);
  // 200 halvings shrink a segment about 3.5 long far below double resolution, so a and b end as
  // neighbouring points around the zero.
  for (int k = 0; k < 200; ++k) {
    // If f(a) f(m) <= 0 the sign change lies in [a, m] and b moves to m; otherwise a moves.
    DVec<2> const m = 0.5 * (a + b);
    (f(a) * f(m) <= 0.0 ? b : a) = m;
  }
  DVec<2> const U = 0.5 * (a + b);
  Mat const DF = jacobian(p, U);
  double const s = jet.evaluateSpeed(U);
  // At a zero of the discriminant tr/2 is the double root, so det(DF - sI) vanishes there too.
  double const det = (DF(0, 0) - s) * (DF(1, 1) - s) - DF(0, 1) * DF(1, 0);
  EXPECT_NEAR(det, 0.0, 1e-12);
}

class BogdanovTakensJetTest : public testing::TestWithParam<bool> {};

// Run with constant and varying B; lambda and det(DF - lambda I) come from the explicit inverse of
// B, and the gradient is checked against central differences.
TEST_P(BogdanovTakensJetTest, ValueSpeedAndGradientAgainstTheInverseOfB) {
  bool const varying = GetParam();
  QuadraticTestLaw law(testlaw::Options{false, varying});
  auto const& p = testlaw::genericParams();
  law.set(p);
  BogdanovTakensJet<2> const jet(law);
  // Order 0 is reported, yet an order-1 call below still fills first.
  EXPECT_EQ(jet.order(), 0);
  for (DVec<2> const& U : states) {
    SCOPED_TRACE(testing::Message() << U);
    Mat const DF = jacobian(p, U);
    Mat const Binv = inverse(viscosity(p, U, varying));
    // lambda = tr(B^-1 DF) / tr(B^-1); it is the quotient of adjugate traces after det(B) cancels.
    double const lambda = trace(product(Binv, DF)) / trace(Binv);
    // The defining property: tr(B^-1 (DF - lambda I)) = 0.
    Mat shifted = DF;
    shifted(0, 0) -= lambda;
    shifted(1, 1) -= lambda;
    // Confirms the computed lambda before it is used as the reference.
    EXPECT_NEAR(trace(product(Binv, shifted)), 0.0, 1e-13);
    double const expected = shifted(0, 0) * shifted(1, 1) - shifted(0, 1) * shifted(1, 0);

    DVec<1> value;
    Jet21::First first(sentinel);
    Jet21::Second second{Jet21::Second::value_type(sentinel)};
    jet.evaluate(value, first, second, U, 0);
    EXPECT_NEAR(value[0], expected, 1e-12 * (1 + std::abs(expected)));
    EXPECT_EQ(first, Jet21::First(sentinel));
    EXPECT_NEAR(jet.evaluateSpeed(U), lambda, 1e-13 * (1 + std::abs(lambda)));

    // Order 1 fills the gradient and must leave second as filled.
    jet.evaluate(value, first, second, U, 1);
    EXPECT_EQ(second, Jet21::Second(Jet21::Second::value_type(sentinel)));
    auto const valueAt = [&](DVec<2> const& X) {
      DVec<1> v;
      jet.evaluate(v, X);
      return v;
    };
    // With constant B the function is quadratic (exact differences); with
    // B(U) it is rational and the differences carry an O(h^2) error.
    double const h = varying ? 1e-5 : 1e-3;
    // For B(U) the tolerance scales with the gradient's size to allow for the O(h^2) error; the
    // quadratic case uses a fixed 1e-9.
    double const tolerance = varying ? 1e-6 * (1 + std::abs(first(0, 0)) + std::abs(first(0, 1))) : 1e-9;
    auto const D = centralDifferences<1>(valueAt, U, h);
    EXPECT_NEAR(first(0, 0), D(0, 0), tolerance);
    EXPECT_NEAR(first(0, 1), D(0, 1), tolerance);
  }
}

// Names the two instances Constant and Varying after the parameter.
INSTANTIATE_TEST_SUITE_P(Viscosity, BogdanovTakensJetTest, testing::Values(false, true),
                         [](testing::TestParamInfo<bool> const& info) {
                           return info.param ? "Varying" : "Constant";
                         });

TEST(BogdanovTakensJet, WithTheIdentityViscosityItIsTheCoincidenceFunctionTimesMinusAQuarter) {
  QuadraticTestLaw law;
  auto p = testlaw::genericParams();
  // Sets B to the identity while keeping the generic flux.
  p[10] = 1.0, p[11] = 0.0, p[12] = 0.0, p[13] = 1.0;
  law.set(p);
  BogdanovTakensJet<2> const bt(law);
  CoincidenceJet<2> const coincidence(law);
  for (DVec<2> const& U : states) {
    DVec<1> b, c;
    bt.evaluate(b, U);
    coincidence.evaluate(c, U);
    EXPECT_NEAR(b[0], -c[0] / 4, 1e-14 * (1 + std::abs(c[0]))) << U;
    EXPECT_NEAR(bt.evaluateSpeed(U), coincidence.evaluateSpeed(U), 1e-14) << U;
  }
}

// Both mappings read stored node values and both jets evaluate from the law; equality is exact,
// since all four use the same LocusFunctions.
TEST(GridMappings, EqualTheJetsAtEveryNodeBitForBit) {
  for (bool varying : {false, true}) {
    QuadraticTestLaw law(testlaw::Options{false, varying});
    law.set(testlaw::genericParams());
    // A grid of 23 x 17 nodes over [-2, 3] x [0, 3].
    Grid<2> const grid(DVec<2>{-2.0, 0.0}, DVec<2>{3.0, 3.0}, VecMat::UVec<2>{23ul, 17ul});
    ConsLawGridValues<2> values(law, grid);
    GVCoincidenceMapping<2> const gvCoincidence;
    GVBogdanovTakensMapping<2> const gvBT;
    EXPECT_EQ(gvCoincidence.gridValuesGroups(), (std::list<GridValuesGroup>{GridValuesGroup::Flux}));
    EXPECT_EQ(gvBT.gridValuesGroups(),
              (std::list<GridValuesGroup>{GridValuesGroup::Flux, GridValuesGroup::Viscosity}));
    // The Bogdanov-Takens groups, Flux and Viscosity, include the coincidence mapping's, so one
    // update fills every slot both mappings read.
    values.update_internal(gvBT.gridValuesGroups());

    CoincidenceJet<2> const coincidence(law);
    BogdanovTakensJet<2> const bt(law);
    DVec<2> const h = grid.spacing();
    for (unsigned long i = 0; i < 23; ++i) {
      // A row of states at once, with the law's holders shared.
      DVec<2> row[17];
      // Node (i, j) is converted to a state with the same call used for single nodes below, so the
      // row evaluations see identical inputs.
      for (unsigned long j = 0; j < 17; ++j) row[j] = grid.local_coords(VecMat::UVec<2>{i, j}, h);
      DVec<1> coincidenceRow[17], btRow[17];
      // Each run of 17 states must give the same numbers as 17 single evaluations.
      coincidence.evaluatePoints(coincidenceRow, row, 17);
      bt.evaluatePoints(btRow, row, 17);
      for (unsigned long j = 0; j < 17; ++j) {
        VecMat::UVec<2> const node{i, j};
        DVec<2> const U = grid.local_coords(node, h);
        DVec<1> fromValues, fromJet;
        gvCoincidence.evaluate(fromValues, values.local_value(node));
        coincidence.evaluate(fromJet, U);
        // Exact equality, not a tolerance: the mapping and the jet must agree bit for bit.
        EXPECT_EQ(fromValues, fromJet) << node;
        EXPECT_EQ(coincidenceRow[j], fromJet) << node;
        gvBT.evaluate(fromValues, values.local_value(node));
        bt.evaluate(fromJet, U);
        EXPECT_EQ(fromValues, fromJet) << node;
        EXPECT_EQ(btRow[j], fromJet) << node;
      }
    }
  }
}

}  // namespace
