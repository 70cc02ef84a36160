// The curves extension and its map under laws whose every state is a shock
// of every other (DF one multiple of the identity): make() says so once and
// leaves one empty extension curve per source, the map finds nothing; a law
// just off them still extends, without the warning.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/law/tests/QuadraticTestLaw.h"
#include "framework/loci/CurvesExtension.h"

namespace {

using Vec = VecMat::DVec<2>;

// The test law with the coefficients of its Rankine-Hugoniot cubic, derived
// from F(U0 + d) - F(U0) = DF(U0) d + (d^T H_i d / 2)_i and the condition
// dF_0 dv = dF_1 du, d = (du, dv).
class ShockTestLaw : public testlaw::QuadraticTestLaw {
 public:
  void hugoniotCoefficients(Vec const& U0, double& h1, double& h2, double& h3, double& h4, double& h5, double& h6,
                            double& h7) const override {
    Vec G, F;
    Mat DG, DF;
    Hessians D2G, D2F;
    evaluate(G, DG, D2G, F, DF, D2F, U0, 2);
    h1 = -DF(0, 1);
    h2 = DF(1, 1) - DF(0, 0);
    h3 = DF(1, 0);
    h4 = D2F[0](1, 1) / 2;
    h5 = D2F[0](0, 1) - D2F[1](1, 1) / 2;
    h6 = D2F[0](0, 0) / 2 - D2F[1](0, 1);
    h7 = -D2F[1](0, 0) / 2;
  }
};

// Flux parameters p0 .. p9 (F_0 = p0 u^2 + p1 u v + p2 v^2 + p3 u + p4 v, F_1
// likewise with p5 .. p9) and the identity viscosity.
std::array<double, 14> withFlux(std::array<double, 10> const& f) {
  std::array<double, 14> p{};
  for (std::size_t k = 0; k < 10; ++k) p[k] = f[k];
  p[10] = p[13] = 1;
  return p;
}

class TestExtension : public CurvesExtension {
 public:
  using CurvesExtension::CurvesExtension;
  void sourceCurves(std::vector<Curve<2>>& curves) override { curves = given; }
  std::vector<Curve<2>> given;
};

struct Fixture {
  Fixture() {
    Curve<2> a, b;
    a.points() = {Vec{-0.5, 0.3}, Vec{-0.45, 0.35}, Vec{-0.4, 0.4}};
    b.points() = {Vec{0.4, 0.9}};
    extension.given = {a, b};
  }
  ShockTestLaw law;
  Grid<2> grid{Vec{-2.0, -2.0}, Vec{2.0, 2.0}, VecMat::UVec<2>{11ul, 11ul}};
  Grid<1> grid1{VecMat::DVec<1>{0.0}, VecMat::DVec<1>{1.0}, VecMat::UVec<1>{3ul}};
  Scales<2> scales{{Vec(1.0, 1.0)}, 10};
  Interval interval{0.0, 1.0};
  Family family = Family::Slow;
  Sense sense = Sense::Both;
  Projection projection = Projection::Both;
  CharacteristicSide side = CharacteristicSide::Left;
  SignsChoice signs = SignsChoice::Any;
  CurveAttributes attributes;
  ParallelMode mode = ParallelMode::Serial;
  double number = 0;
  TestExtension extension{law,        scales, grid,  grid1,      interval, family, sense,
                          projection, side,   signs, attributes, mode,     number};

  // make() with standard error captured.
  std::string make() {
    std::ostringstream err;
    std::streambuf* const saved = std::cerr.rdbuf(err.rdbuf());
    extension.make();
    std::cerr.rdbuf(saved);
    return err.str();
  }
};

std::string const warning =
    "WARNING: CurvesExtension::make(): every state is a shock of every other; the extension curves are empty\n";

TEST(CurvesExtension, ALawWhoseEveryStateIsAShockOfEveryOtherHasNoExtension) {
  struct Case {
    char const* name;
    std::array<double, 10> flux;
  };
  Case const cases[] = {
      {"F = 0", {}},
      {"F = U", {0, 0, 0, 1, 0, 0, 0, 0, 0, 1}},
      {"F = -3 U", {0, 0, 0, -3, 0, 0, 0, 0, 0, -3}},
  };
  for (Case const& k : cases) {
    SCOPED_TRACE(k.name);
    Fixture f;
    f.law.set(withFlux(k.flux));
    for (CharacteristicSide side : {CharacteristicSide::Left, CharacteristicSide::Right})
      for (Family family : {Family::Slow, Family::Fast}) {
        f.side = side;
        f.family = family;
        EXPECT_EQ(f.make(), warning);
        ASSERT_EQ(f.extension.extensionCurves().size(), 2u);
        for (ExtensionCurve const& e : f.extension.extensionCurves()) EXPECT_TRUE(e.curve().points().empty());
        ExtensionMap const map(f.law, f.grid, family, side, SignsChoice::Any);
        EXPECT_TRUE(map.everyStateIsAShock());
        for (Vec const& U : {Vec{-0.5, 0.3}, Vec{1.5, -1.0}}) EXPECT_FALSE(map(U, Vec{1.0, 0.0}).has_value());
      }
  }
}

// F = U + (u^2 / 2, v^2 / 2) / 10: the Hugoniot locus of U = (u, v) holds the
// line u' - v' = v - u; with u < v the slow speed is 1 + u / 10, reached on
// it at (u, 2u - v).  Every term that breaks the multiple of the identity,
// however small, leaves an extension.
TEST(CurvesExtension, ALawJustOffTheIdentityStillExtends) {
  Fixture f;
  f.law.set(withFlux({0.05, 0, 0, 1, 0, 0, 0, 0.05, 0, 1}));
  EXPECT_EQ(f.make(), "");
  ExtensionMap const map(f.law, f.grid, Family::Slow, CharacteristicSide::Left, SignsChoice::Any);
  EXPECT_FALSE(map.everyStateIsAShock());
  ASSERT_EQ(f.extension.extensionCurves().size(), 2u);
  auto const& source = f.extension.given;
  auto e = f.extension.extensionCurves().begin();
  for (std::size_t c = 0; c < source.size(); ++c, ++e) {
    auto const& points = e->curve().points();
    ASSERT_EQ(points.size(), source[c].points().size());
    for (std::size_t i = 0; i < points.size(); ++i) {
      double const u = source[c].points()[i].data_[0], v = source[c].points()[i].data_[1];
      EXPECT_NEAR(points[i].data_[0], u, 1e-9);
      EXPECT_NEAR(points[i].data_[1], 2 * u - v, 1e-9);
    }
  }
}

}  // namespace
