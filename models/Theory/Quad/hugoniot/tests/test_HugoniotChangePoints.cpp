// The classified Hugoniot locus (the star-shaped trace, then the
// classification) on Quad laws, against mathematics written here: every
// point and every change point is a shock from U0, F(U) - F(U0) = s (U - U0),
// or U0 itself with the characteristic speed of U0 the speed tends to along
// its branch; types follow from the eigenvalues of B^-1 (DF - s I) at U0 and
// at U; sonic points have s equal to a characteristic speed of U; no speed
// is the no-jump sentinel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <list>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "framework/classification/HugoniotClassification.h"
#include "framework/hugoniot/StarShapedHugoniotImpl.h"
#include "law/QuadConsLaw.h"
#include "tests/LociTestSupport.h"
#include "tests/QuadConsLawTestSupport.h"

namespace {

using Vec = VecMat::DVec<2>;
using quadtest::Params;

// A shock's residual |F(U) - F(U0) - s (U - U0)| / |U - U0| at most this.
constexpr double shockTolerance = 1e-9;
// A speed is a root of a characteristic polynomial when the polynomial's
// value is at most this, relative to its coefficients.
constexpr double rootTolerance = 1e-9;
// The no-jump sentinel speed, never to be seen in a locus.
constexpr double sentinelSpeed = 1e8;

struct Matrix {
  double a, b, c, d;  // [[a, b], [c, d]]
  double trace() const { return a + d; }
  double det() const { return a * d - b * c; }
};

Matrix jacobian(Params const& p, Vec const& U) {
  auto const j = quadtest::jacobian(p, U[0], U[1]);
  return {j[0], j[1], j[2], j[3]};
}

// B^-1 (DF(U) - s I), B = [[b00, b01], [b10, b11]].
Matrix viscousMatrix(Params const& p, Vec const& U, double s) {
  Matrix const A = jacobian(p, U);
  Matrix const m{A.a - s, A.b, A.c, A.d - s};
  double const det = p[10] * p[13] - p[11] * p[12];
  Matrix const inv{p[13] / det, -p[11] / det, -p[12] / det, p[10] / det};
  return {inv.a * m.a + inv.b * m.c, inv.a * m.b + inv.b * m.d, inv.c * m.a + inv.d * m.c, inv.c * m.b + inv.d * m.d};
}

// The kind of equilibrium from the signs of a matrix's eigenvalues; empty
// when a sign is too close to call.
std::string kindOf(Matrix const& M) {
  double const tr = M.trace(), det = M.det(), disc = tr * tr - 4 * det;
  double const scale = 1e-7 * (1 + std::abs(tr) + std::sqrt(std::abs(det)));
  if (std::abs(disc) < scale * scale * 1e4) return "";
  if (disc < 0) {
    if (std::abs(tr) < scale) return "";
    return tr > 0 ? "SpiralSource" : "SpiralSink";
  }
  double const lo = (tr - std::sqrt(disc)) / 2, hi = (tr + std::sqrt(disc)) / 2;
  if (std::abs(lo) < scale || std::abs(hi) < scale) return "";
  if (lo > 0) return "Source";
  if (hi < 0) return "Sink";
  return "Saddle";
}

// The real characteristic speeds of U: roots of l^2 - tr l + det.
std::vector<double> characteristicSpeeds(Params const& p, Vec const& U) {
  Matrix const A = jacobian(p, U);
  double const disc = A.trace() * A.trace() - 4 * A.det();
  if (disc < 0) return {};
  return {(A.trace() - std::sqrt(disc)) / 2, (A.trace() + std::sqrt(disc)) / 2};
}

// |F(U) - F(U0) - s (U - U0)| / |U - U0|, less the rounding of the flux
// difference over the jump (which grows as U nears U0).
double shockResidual(Params const& p, Vec const& U0, Vec const& U, double s) {
  auto const f = quadtest::flux(p, U[0], U[1]);
  auto const f0 = quadtest::flux(p, U0[0], U0[1]);
  double const du = U[0] - U0[0], dv = U[1] - U0[1];
  double const jump = std::hypot(du, dv);
  double const rounding = 1e-15 * (1 + std::hypot(f0[0], f0[1]) + std::abs(s) * std::hypot(U0[0], U0[1])) / jump;
  return std::max(0.0, std::hypot(f[0] - f0[0] - s * du, f[1] - f0[1] - s * dv) / jump - rounding);
}

bool isCharacteristicSpeed(Params const& p, Vec const& U, double s) {
  Matrix const A = jacobian(p, U);
  double const scale = 1 + s * s + std::abs(A.trace() * s) + std::abs(A.det());
  return std::abs(s * s - A.trace() * s + A.det()) <= rootTolerance * scale;
}

template <class T>
std::string name(T const& value) {
  std::ostringstream os;
  os << value;
  return os.str();
}

// The trace and its classification for one law, in the model's box.
struct Pipeline {
  explicit Pipeline(Params const& p, Sense s = Sense::Forward) : sense(s), params(p) { locitest::setParams(law, p); }
  void make(Vec const& u0) {
    refState = u0;
    tracer.make();
    classification.makeClassification(curves);
  }
  bool isU0(Vec const& U) const { return U[0] == refState[0] && U[1] == refState[1]; }

  QuadConsLaw law;
  Scales<2> scales{{Vec(5.0, 3.0)}, 100};
  Grid<2> grid{Vec(-2.0, 0.0), Vec(3.0, 3.0), VecMat::UVec<2>{101, 101}};
  Vec refState;
  Sense sense;
  Projection projection = Projection::Left;
  StarShapedHugoniotImpl::Curves curves;
  StarShapedHugoniotImpl tracer{law, scales, grid, refState, curves};
  HugoniotClassification<2> classification{law, scales, grid, refState, sense, projection};
  Params params;
};

// A point of the classified locus: a shock from U0 of its type, or U0 with
// the characteristic speed of U0 nearest the speed of its neighbour on the
// branch.
void checkPoint(Pipeline const& pl, ClassPoint<2> const& p, ClassPoint<2> const* neighbour) {
  Vec const& U0 = pl.refState;
  EXPECT_NE(p.shockSpeed, sentinelSpeed) << p.coords;
  EXPECT_TRUE(std::isfinite(p.shockSpeed)) << p.coords;
  if (pl.isU0(p.coords)) {
    EXPECT_TRUE(isCharacteristicSpeed(pl.params, U0, p.shockSpeed)) << p.shockSpeed;
    if (neighbour != nullptr) {
      std::vector<double> const speeds = characteristicSpeeds(pl.params, U0);
      ASSERT_EQ(speeds.size(), 2u);
      double const nearest =
          std::abs(speeds[0] - neighbour->shockSpeed) <= std::abs(speeds[1] - neighbour->shockSpeed) ? speeds[0]
                                                                                                     : speeds[1];
      EXPECT_NEAR(p.shockSpeed, nearest, rootTolerance * (1 + std::abs(nearest)));
    }
    return;
  }
  EXPECT_LE(shockResidual(pl.params, U0, p.coords, p.shockSpeed), shockTolerance) << p.coords;
  std::string const atU0 = kindOf(viscousMatrix(pl.params, U0, p.shockSpeed));
  std::string const atU = kindOf(viscousMatrix(pl.params, p.coords, p.shockSpeed));
  if (atU0.empty() || atU.empty()) return;
  if (p.viscSignsType == ViscSignsType::RightSonic || p.viscSignsType == ViscSignsType::LeftSonic) return;
  EXPECT_EQ(name(p.viscSignsType), pl.sense == Sense::Backward ? atU + atU0 : atU0 + atU) << p.coords;
}

// Every point, change point and sonic point of the classification; returns
// the number of change points at U0.
std::size_t checkLocus(Pipeline const& pl) {
  auto const& c = pl.classification;
  for (auto const& comp : c.plCurve_) {
    for (auto p = comp.begin(); p != comp.end(); ++p) {
      ClassPoint<2> const* neighbour = nullptr;
      if (std::next(p) != comp.end())
        neighbour = &*std::next(p);
      else if (p != comp.begin())
        neighbour = &*std::prev(p);
      checkPoint(pl, *p, neighbour);
    }
  }
  // Neighbouring components of one branch share their change point, and
  // the types on its two sides differ.
  for (auto comp = c.plCurve_.begin(); comp != c.plCurve_.end() && std::next(comp) != c.plCurve_.end(); ++comp) {
    auto const next = std::next(comp);
    if (comp->back().coords != next->front().coords) continue;
    EXPECT_EQ(comp->back().viscSignsType, next->front().viscSignsType);
    if (comp->size() > 1 && next->size() > 1) {
      EXPECT_NE(std::prev(comp->end(), 2)->viscSignsType, std::next(next->begin())->viscSignsType)
          << comp->back().coords;
    }
  }
  std::size_t atU0 = 0;
  for (ClassPoint<2> const& p : c.changePointList_) {
    EXPECT_NE(p.shockSpeed, sentinelSpeed);
    bool const sonic = p.viscSignsType == ViscSignsType::RightSonic || p.viscSignsType == ViscSignsType::LeftSonic;
    if (pl.isU0(p.coords)) {
      EXPECT_FALSE(sonic);
      EXPECT_TRUE(isCharacteristicSpeed(pl.params, pl.refState, p.shockSpeed)) << p.shockSpeed;
      ++atU0;
      continue;
    }
    EXPECT_LE(shockResidual(pl.params, pl.refState, p.coords, p.shockSpeed), shockTolerance) << p.coords;
    if (sonic) {
      EXPECT_TRUE(isCharacteristicSpeed(pl.params, p.coords, p.shockSpeed)) << p.coords;
    }
  }
  return atU0;
}

// The default law at (0.5, 0.25): both branches through U0 change type at
// U0; the change point is U0 itself, with the type of the component after
// it, and the speeds there are the two characteristic speeds of U0.
TEST(HugoniotChangePoints, DefaultLawChangesTypeAtTheReferenceState) {
  Pipeline pl(locitest::withViscosity(quadtest::dukeFlux(-1, 0.001, 0.25)));
  pl.make(Vec(0.5, 0.25));
  EXPECT_EQ(checkLocus(pl), 2u);
  std::vector<double> atU0;
  auto const& comps = pl.classification.plCurve_;
  for (auto comp = comps.begin(); std::next(comp) != comps.end(); ++comp) {
    if (!pl.isU0(comp->back().coords)) continue;
    auto const next = std::next(comp);
    ASSERT_TRUE(pl.isU0(next->front().coords));
    ASSERT_GE(next->size(), 2u);
    EXPECT_EQ(next->front().viscSignsType, std::next(next->begin())->viscSignsType);
    atU0.push_back(next->front().shockSpeed);
  }
  std::sort(atU0.begin(), atU0.end());
  std::vector<double> const speeds = characteristicSpeeds(pl.params, pl.refState);
  ASSERT_EQ(atU0.size(), 2u);
  EXPECT_NEAR(atU0[0], speeds[0], 1e-12);
  EXPECT_NEAR(atU0[1], speeds[1], 1e-12);
}

// F = (u^2 / 2, v^2 / 2): the lines u = u0 and v = v0 through U0 lie in the
// locus, with DF(U0) = diag(u0, v0): along u = u0 the speed (v + v0) / 2
// tends to v0, along v = v0 the speed (u + u0) / 2 to u0.  Every point of
// the two lines other than U0 is a shock from U0.
TEST(HugoniotChangePoints, StraightBranchesMeetTheReferenceStateAtTheirSpeed) {
  Params p{};
  p[0] = 1;
  p[7] = 1;
  p[10] = 1;
  p[13] = 1;
  Pipeline pl(p);
  Vec const u0(0.5, 1.5);
  pl.make(u0);
  checkLocus(pl);
  std::size_t seen = 0;
  for (auto const& comp : pl.classification.plCurve_) {
    for (ClassPoint<2> const& q : comp) {
      if (!pl.isU0(q.coords)) continue;
      ++seen;
      bool const vertical =
          std::all_of(comp.begin(), comp.end(), [&](auto const& r) { return r.coords[0] == u0[0]; });
      bool const horizontal =
          std::all_of(comp.begin(), comp.end(), [&](auto const& r) { return r.coords[1] == u0[1]; });
      ASSERT_TRUE(vertical || horizontal);
      EXPECT_NEAR(q.shockSpeed, vertical ? u0[1] : u0[0], 1e-12);
    }
  }
  EXPECT_GE(seen, 2u);
}

// A linear flux F = A U: the locus of U0 is the two eigen-lines of A through
// U0, on each the shock speed is the constant eigenvalue s = lambda_k, and
// B^-1 (A - s I) is the same matrix at every state, so no type changes and
// no speed has an extremum: the classified locus has no change point.
TEST(HugoniotChangePoints, LinearFluxHasNoChangePoint) {
  struct Case {
    std::array<double, 4> A;  // d1 e1 d2 e2
    std::array<double, 4> B;  // b00 b01 b10 b11
    Vec u0;
  };
  std::vector<Case> const cases = {
      {{1, 0.5, 0.2, 2}, {1, 0, 0, 1}, Vec(0.5, 1.5)},
      {{1, 0.5, 0.2, 2}, {2, 0.5, 0, 1}, Vec(-1.0, 0.7)},
      {{-1, 2, 0.3, 0.5}, {1, 0, 0, 1}, Vec(1.2, 2.1)},
      {{3, 0, 0, -1}, {1.3, -0.2, 0.1, 0.8}, Vec(0.25, 0.5)},
  };
  for (Case const& c : cases) {
    for (Sense const sense : {Sense::Forward, Sense::Backward}) {
      Params p{};
      p[3] = c.A[0];
      p[4] = c.A[1];
      p[8] = c.A[2];
      p[9] = c.A[3];
      std::copy(c.B.begin(), c.B.end(), p.begin() + 10);
      Pipeline pl(p, sense);
      SCOPED_TRACE("A = " + name(c.A[0]) + " " + name(c.A[1]) + " " + name(c.A[2]) + " " + name(c.A[3]) + " at " +
                   name(c.u0) + " " + name(sense));
      pl.make(c.u0);
      checkLocus(pl);
      EXPECT_FALSE(pl.classification.plCurve_.empty());
      EXPECT_TRUE(pl.classification.changePointList_.empty()) << pl.classification.changePointList_.size();
    }
  }
}

// A curve that ends at U0 itself, or has U0 among its points: U0 is a point
// of the locus with a characteristic speed, never a shock of no jump.
TEST(HugoniotChangePoints, CurvesThroughTheReferenceStateItself) {
  Pipeline pl(locitest::withViscosity(quadtest::dukeFlux(-1, 0.001, 0.25)));
  Vec const u0(0.5, 0.25);
  pl.make(u0);
  // The traced curves with U0 put in where they pass it, and a curve that
  // ends there.
  StarShapedHugoniotImpl::Curves withU0;
  for (auto const& curve : pl.curves) {
    withU0.emplace_back();
    for (auto const& q : curve) {
      if (!withU0.back().empty()) {
        Vec const a = withU0.back().back().coords_ - u0, b = q.coords_ - u0;
        if (a[0] * b[0] + a[1] * b[1] < 0) withU0.back().emplace_back(u0, 0, 0, VecMat::UVec<2>());
      }
      withU0.back().push_back(q);
    }
  }
  auto const& first = pl.curves.front();
  withU0.emplace_back(first.begin(), std::next(first.begin(), 2));
  withU0.back().emplace_back(u0, 0, 0, VecMat::UVec<2>());
  pl.classification.makeClassification(withU0);
  EXPECT_EQ(checkLocus(pl), 2u);
  EXPECT_TRUE(pl.isU0(pl.classification.plCurve_.back().back().coords));
}

// Random laws with a viscosity matrix other than the identity, and the
// default, near-symmetric and Unbounded laws, at random states of the box,
// in both senses.
TEST(HugoniotChangePoints, EveryPointIsAShockOfItsTypeOnManyLaws) {
  std::mt19937_64 rng(2026);
  std::uniform_real_distribution<double> unitU(-2.0, 3.0), unitV(0.0, 3.0);
  std::vector<Params> laws = {locitest::withViscosity(quadtest::dukeFlux(-1, 0.001, 0.25)),
                              locitest::withViscosity(quadtest::dukeFlux(-1, 1e-7, 0.25), locitest::skewViscosity),
                              locitest::withViscosity(quadtest::unboundedFlux(3, -0.5, 0.05))};
  for (int k = 0; k < 5; ++k) laws.push_back(quadtest::randomParams(rng));
  std::size_t changesAtU0 = 0, sonic = 0;
  for (std::size_t l = 0; l < laws.size(); ++l) {
    for (Sense const sense : {Sense::Forward, Sense::Backward}) {
      Pipeline pl(laws[l], sense);
      for (int k = 0; k < 8; ++k) {
        Vec const u0(unitU(rng), unitV(rng));
        SCOPED_TRACE("law " + std::to_string(l) + " " + name(sense) + " at " + name(u0));
        pl.make(u0);
        changesAtU0 += checkLocus(pl);
        for (ClassPoint<2> const& p : pl.classification.changePointList_)
          sonic += p.viscSignsType == ViscSignsType::RightSonic || p.viscSignsType == ViscSignsType::LeftSonic;
      }
    }
  }
  EXPECT_GT(changesAtU0, 0u);
  EXPECT_GT(sonic, 0u);
}

// A speed extremum next to the coincidence locus: the sample at the
// extremum, or its neighbour, has complex characteristic speeds, and the
// sonic state lies between it and the region of real speeds, possibly on
// the family that is not nearest s at the sample.  Random laws, most with
// elliptic regions in the box; every sonic point must be sonic.
TEST(HugoniotChangePoints, SonicPointsBesideComplexSpeedsAreSonic) {
  std::mt19937_64 rng(77);
  std::uniform_real_distribution<double> unitU(-2.0, 3.0), unitV(0.0, 3.0);
  std::size_t sonic = 0;
  for (int l = 0; l < 20; ++l) {
    Params const law = quadtest::randomParams(rng);
    for (Sense const sense : {Sense::Forward, Sense::Backward}) {
      Pipeline pl(law, sense);
      for (int k = 0; k < 40; ++k) {
        Vec const u0(unitU(rng), unitV(rng));
        pl.make(u0);
        for (ClassPoint<2> const& p : pl.classification.changePointList_) {
          if (p.viscSignsType != ViscSignsType::RightSonic && p.viscSignsType != ViscSignsType::LeftSonic) continue;
          ++sonic;
          EXPECT_TRUE(isCharacteristicSpeed(pl.params, p.coords, p.shockSpeed))
              << "law " << l << " " << name(sense) << " at " << u0 << ": " << p.coords << " s = " << p.shockSpeed;
          EXPECT_LE(shockResidual(pl.params, u0, p.coords, p.shockSpeed), shockTolerance) << p.coords;
        }
      }
    }
  }
  EXPECT_GT(sonic, 100u);
}

}  // namespace
