// LinearMap<3> and AffineMap<3>: images against M x (+ b) summed here, round
// trips on random invertible M with N = M^-1 from the adjugate, M followed
// through its reference while N and b stay as given, aliasing spans, and
// the size checks.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <span>
#include <stdexcept>
#include <vector>

#include "grafon/Space.h"
#include "numerics/maps/AffineMap.h"
#include "numerics/maps/LinearMap.h"

namespace {

using Matrix = VecMat::FixedMatrix<double, 3, 3>;
using Vec = VecMat::DVec<3>;

// The inverse by the adjugate: N(i, j) = cofactor(j, i) / det.
Matrix inverse(Matrix const& m) {
  // The index wrapping by 3 makes each cofactor come out already signed: cof(0,0) = m11 m22 - m12
  // m21, and cof(1,0) = m21 m02 - m22 m01, which is -(m01 m22 - m02 m21).
  auto a = [&](std::size_t i, std::size_t j) { return m(i % 3, j % 3); };
  Matrix cof;
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j)
      cof(i, j) = a(i + 1, j + 1) * a(i + 2, j + 2) - a(i + 1, j + 2) * a(i + 2, j + 1);
  // The determinant is expanded along row 0 with those cofactors. The tests only pass matrices
  // from invertible() or ones with determinant 1 or 64, so det is never zero here.
  double const det = m(0, 0) * cof(0, 0) + m(0, 1) * cof(0, 1) + m(0, 2) * cof(0, 2);
  Matrix n;
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j) n(i, j) = cof(j, i) / det;
  return n;
}

double determinant(Matrix const& m) {
  return m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) - m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
         m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
}

struct Random {
  // The fixed seed gives the same 50 trials on every run, so a failing trial reproduces.
  std::mt19937 engine{20240611u};
  std::uniform_real_distribution<double> uniform{-2.0, 2.0};

  Matrix invertible() {
    for (;;) {
      Matrix m;
      for (double& e : m.data_) e = uniform(engine);
      // Matrices are redrawn until |det| > 0.2. This keeps M away from singular so that N has
      // moderate entries and the 1e-12 round-trip tolerance can hold.
      if (std::abs(determinant(m)) > 0.2) return m;
    }
  }
  Vec vec() { return Vec{uniform(engine), uniform(engine), uniform(engine)}; }
};

// The map is called through the grafon::Map interface, so the overrides are what get tested, with
// spans of exactly three entries.
Vec image(grafon::Map const& map, Vec const& x, bool inverse) {
  Vec y;
  if (inverse)
    map.apply_inverse(std::span<double const>(x.data_, 3), std::span<double>(y.data_, 3));
  else
    map.apply(std::span<double const>(x.data_, 3), std::span<double>(y.data_, 3));
  return y;
}

void expectNear(Vec const& a, Vec const& b, double tolerance) {
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], tolerance) << "entry " << i;
}

grafon::Space const space("W", 3);

TEST(LinearMaps, RandomInvertibleRoundTrips) {
  Random random;
  for (int trial = 0; trial < 50; ++trial) {
    SCOPED_TRACE(trial);
    Matrix const M = random.invertible();
    Matrix const N = inverse(M);
    Vec const b = random.vec();
    Vec const x = random.vec();
    LinearMap<3> const linear(space, space, M, N);
    AffineMap<3> const affine(space, space, M, N, b);

    Vec Mx;
    // M x is summed by hand rather than with FixedMatrix's product, so apply is checked against
    // the formula itself.
    for (std::size_t i = 0; i < 3; ++i) Mx[i] = M(i, 0) * x[0] + M(i, 1) * x[1] + M(i, 2) * x[2];
    expectNear(image(linear, x, false), Mx, 1e-14);
    expectNear(image(affine, x, false), Mx + b, 1e-14);

    // Round trips run in both orders. The tolerance is looser than for the images because N is a
    // computed inverse.
    expectNear(image(linear, image(linear, x, false), true), x, 1e-12);
    expectNear(image(linear, image(linear, x, true), false), x, 1e-12);
    expectNear(image(affine, image(affine, x, false), true), x, 1e-12);
    expectNear(image(affine, image(affine, x, true), false), x, 1e-12);
  }
}

TEST(LinearMaps, MFollowsItsOwnerWhileNAndBStayAsGiven) {
  Matrix M{2.0, 0.0, 0.0, 0.0, 4.0, 0.0, 0.0, 0.0, 8.0};
  Matrix N = inverse(M);
  Vec b{1.0, 1.0, 1.0};
  LinearMap<3> const linear(space, space, M, N);
  AffineMap<3> const affine(space, space, M, N, b);
  // M is held by reference, so the map sees this change and now uses diag(3, 4, 8). N and b were
  // copied, so the next two lines do not affect the maps.
  M(0, 0) = 3.0;
  N(0, 0) = 100.0;
  b[0] = 100.0;
  Vec const x{1.0, 1.0, 1.0};
  expectNear(image(linear, x, false), Vec{3.0, 4.0, 8.0}, 0.0);
  // x = (1, 1, 1) maps to (3, 4, 8) under the changed M, plus the copied b = (1, 1, 1), giving (4,
  // 5, 9).
  expectNear(image(affine, x, false), Vec{4.0, 5.0, 9.0}, 0.0);
  expectNear(image(linear, x, true), Vec{0.5, 0.25, 0.125}, 0.0);
  // (3, 5, 9) - b = (2, 4, 8), and times the copied N = diag(0.5, 0.25, 0.125) gives (1, 1, 1).
  // Powers of two make the zero tolerance exact.
  expectNear(image(affine, Vec{3.0, 5.0, 9.0}, true), Vec{1.0, 1.0, 1.0}, 0.0);
}

TEST(LinearMaps, SameSpanInAndOutAndLongerSpans) {
  Random random;
  Matrix const M = random.invertible();
  Vec const b = random.vec();
  AffineMap<3> const affine(space, space, M, inverse(M), b);
  Vec const x = random.vec();
  Vec const expected = image(affine, x, false);

  // One five-entry buffer serves as both input and output. Only the first three entries are read
  // and written.
  std::array<double, 5> buffer{x[0], x[1], x[2], 7.0, 9.0};
  affine.apply(buffer, buffer);
  expectNear(Vec{buffer[0], buffer[1], buffer[2]}, expected, 0.0);
  EXPECT_EQ(buffer[3], 7.0);  // only three entries are written
  EXPECT_EQ(buffer[4], 9.0);
  affine.apply_inverse(buffer, buffer);
  expectNear(Vec{buffer[0], buffer[1], buffer[2]}, x, 1e-12);

  LinearMap<3> const linear(space, space, M, inverse(M));
  std::array<double, 3> v{x[0], x[1], x[2]};
  linear.apply(v, v);
  // apply uses the same FixedMatrix product, so the result must match M * x bit for bit.
  expectNear(Vec{v[0], v[1], v[2]}, M * x, 0.0);
}

TEST(LinearMaps, DerivativeIsM) {
  Matrix const M{1.0, 2.0, 3.0, 0.0, 1.0, 4.0, 5.0, 6.0, 0.0};
  AffineMap<3> const affine(space, space, M, inverse(M), Vec{1.0, -2.0, 3.0});
  std::array<double, 3> const x{0.5, -0.25, 2.0};
  std::array<double, 9> jacobian{};
  affine.apply_derivative(x, jacobian);
  // Entries are compared in the order of M.data_. The 1e-8 tolerance allows for rounding in the
  // toolkit's central differences.
  for (std::size_t k = 0; k < 9; ++k) EXPECT_NEAR(jacobian[k], M.data_[k], 1e-8) << k;
}

TEST(LinearMaps, SizeChecks) {
  Matrix const I{1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0};
  LinearMap<3> const linear(space, space, I, I);
  AffineMap<3> const affine(space, space, I, I, Vec{});
  std::vector<double> const two{1.0, 2.0};
  std::vector<double> three(3);
  std::vector<double> shortOut(2);
  std::vector<grafon::Map const*> const maps{&linear, &affine};
  for (grafon::Map const* map : maps) {
    for (bool inverse : {false, true}) {
      // run selects apply or apply_inverse, so both paths of both maps reach the size checks.
      auto run = [&](std::span<double const> in, std::span<double> out) {
        if (inverse)
          map->apply_inverse(in, out);
        else
          map->apply(in, out);
      };
      // A two-entry input must throw out_of_range with the message "range violation". If nothing
      // throws, ADD_FAILURE records it.
      try {
        run(two, three);
        ADD_FAILURE() << "short input accepted";
      } catch (std::out_of_range const& e) {
        EXPECT_STREQ(e.what(), "range violation");
      }
      try {
        run(three, shortOut);
        ADD_FAILURE() << "short output accepted";
      } catch (std::out_of_range const& e) {
        EXPECT_STREQ(e.what(), "range violation");
      }
    }
  }
  grafon::Space const plane("P", 2);
  // A space whose dimension is not 3, on either side, is refused by the constructor.
  EXPECT_THROW(LinearMap<3>(plane, space, I, I), std::invalid_argument);
  EXPECT_THROW(AffineMap<3>(space, plane, I, I, Vec{}), std::invalid_argument);
}

}  // namespace
