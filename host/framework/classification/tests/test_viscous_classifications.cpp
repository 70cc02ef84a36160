// The host's classifications on quadratic laws whose types change along the
// curves: shock speeds against the Rankine-Hugoniot relation, speeds
// against the characteristic polynomials, signs texts against eigenvalues
// computed here in closed form, and the change points shared by the ends
// of neighbouring components.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <list>
#include <map>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "framework/classification/DoubleSonicClassification.h"
#include "framework/classification/HugoniotClassification.h"
#include "framework/classification/InflectionClassification.h"
#include "framework/classification/SecBifClassification.h"
#include "framework/grid/Scales.h"
#include "framework/law/tests/QuadraticTestLaw.h"
#include "framework/settings/Family.h"
#include "framework/settings/Projection.h"
#include "framework/settings/Sense.h"
#include "numerics/basics/Grid.h"

namespace {

using testlaw::QuadraticTestLaw;
using Vec = VecMat::DVec<2>;
using Mat = ConsLaw<2>::Mat;

struct Values {
  Vec G, F;
  Mat DG, DF, B;
};

Values at(ConsLaw<2> const& law, Vec const& U) {
  Values v;
  ConsLaw<2>::Hessians H;
  law.evaluate(v.G, v.DG, H, v.F, v.DF, H, U, 1u);
  law.evaluate(v.B, H, U, 0u);
  return v;
}

// Eigenvalues of a 2 x 2 matrix from its trace and determinant.
struct Roots {
  double tr, det, disc;
  double re(int k) const { return disc < 0 ? tr / 2 : (tr + (k == 0 ? -1 : 1) * std::sqrt(disc)) / 2; }
};

Roots roots(Mat const& M) {
  double const tr = M(0, 0) + M(1, 1);
  double const det = M(0, 0) * M(1, 1) - M(0, 1) * M(1, 0);
  return {tr, det, tr * tr - 4 * det};
}

// B^-1 (DF - sigma DG).
Mat viscousMatrix(Values const& v, double sigma) {
  Mat const A = v.DF - sigma * v.DG;
  double const d = v.B(0, 0) * v.B(1, 1) - v.B(0, 1) * v.B(1, 0);
  Mat const inv{v.B(1, 1) / d, -v.B(0, 1) / d, -v.B(1, 0) / d, v.B(0, 0) / d};
  Mat M{};
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) M(i, j) = inv(i, 0) * A(0, j) + inv(i, 1) * A(1, j);
  return M;
}

char sign(double x) { return x > 0 ? '+' : x < 0 ? '-' : '0'; }

// The signs text of a matrix's eigenvalues; empty when a sign is too close
// to call.
std::string signsOf(Mat const& M) {
  Roots const r = roots(M);
  double const scale = 1e-7 * (1 + std::abs(r.tr) + std::sqrt(std::abs(r.det)));
  if (std::abs(r.disc) < scale * scale * 1e4) return "";
  if (r.disc < 0) return std::abs(r.tr) < scale ? "" : std::string{sign(r.tr), '.'};
  if (std::abs(r.re(0)) < scale || std::abs(r.re(1)) < scale) return "";
  return {sign(r.re(0)), sign(r.re(1))};
}

// The equilibrium kind named by a pair's signs text.
std::string kindName(std::string const& pair) {
  static std::map<std::string, std::string> const names{
      {"++", "Source"},       {"--", "Sink"},       {"+-", "Saddle"}, {"-+", "Saddle"},
      {"+.", "SpiralSource"}, {"-.", "SpiralSink"}, {"0.", "Center"}, {"0+", "Source"},
      {"+0", "Source"},       {"0-", "Sink"},       {"-0", "Sink"},   {"00", "Degenerate"}};
  auto const found = names.find(pair);
  return found == names.end() ? "?" : found->second;
}

template <class T>
std::string name(T const& value) {
  std::ostringstream os;
  os << value;
  return os.str();
}

double norm(Vec const& v) { return std::hypot(v[0], v[1]); }

// Checks every classification shares: components of one curve meet at
// change points (the same value at both ends, found in changePointList_),
// and the tables map them (when the first states of the points tell the
// points apart: the tables compare coordinates 0 and 1 only).
template <class C>
void expectSharedChangePoints(C& c, std::size_t curves, bool distinctFirstStates = true) {
  using P = typename C::point_type;
  ASSERT_GT(c.plCurve_.size(), curves) << "no type change";
  std::size_t joins = 0;
  for (auto comp = c.plCurve_.begin(); std::next(comp) != c.plCurve_.end(); ++comp) {
    P const& end = comp->back();
    P const& start = std::next(comp)->front();
    if (end.coords != start.coords) continue;  // the next curve
    ++joins;
    EXPECT_EQ(end.viscSignsType, start.viscSignsType);
    EXPECT_EQ(end.shockSpeed, start.shockSpeed);
    EXPECT_EQ(end.viscSigns, start.viscSigns);
    EXPECT_NE(comp->size() > 1 ? std::prev(comp->end(), 2)->viscSignsType : end.viscSignsType,
              std::next(std::next(comp)->begin())->viscSignsType);
    bool const listed = std::any_of(c.changePointList_.begin(), c.changePointList_.end(), [&](P const& p) {
      return p.coords == end.coords && p.viscSignsType == end.viscSignsType;
    });
    EXPECT_TRUE(listed);
  }
  EXPECT_EQ(joins, c.plCurve_.size() - curves);
  if (!distinctFirstStates) return;
  c.makeChangePointTable();
  EXPECT_EQ(c.frontChangePointTable().size(), joins);
  EXPECT_EQ(c.backChangePointTable().size(), joins);
}

// The Hugoniot locus of U0 for a quadratic flux and G(U) = U, in closed
// form along the direction d(theta): U = U0 + r d with
//     r = -((DF(U0) d) x d) / (Q(d) x d),   Q(d) = F(U0 + d) - F(U0) - DF(U0) d.
// Directions where |r| exceeds the bound split the curve.
std::list<std::list<ConsPoint<2>>> hugoniotCurves(ConsLaw<2> const& law, Vec const& U0, int samples = 600) {
  Values const v0 = at(law, U0);
  std::list<std::list<ConsPoint<2>>> curves(1);
  for (int i = 1; i < samples; ++i) {
    double const theta = std::numbers::pi * i / samples;
    Vec const d{std::cos(theta), std::sin(theta)};
    Vec const q = at(law, U0 + d).F - v0.F - v0.DF * d;
    Vec const a = v0.DF * d;
    double const r = -(a[0] * d[1] - a[1] * d[0]) / (q[0] * d[1] - q[1] * d[0]);
    if (std::abs(r) > 2.0) {
      if (!curves.back().empty()) curves.emplace_back();
      continue;
    }
    curves.back().push_back(ConsPoint<2>(U0 + r * d, 0, 0, VecMat::UVec<2>{}));
  }
  if (curves.back().empty()) curves.pop_back();
  return curves;
}

class Classifications : public ::testing::Test {
 protected:
  Classifications() { law.set(testlaw::genericParams()); }

  QuadraticTestLaw law;
  Scales<2> scales{{Vec{4.0, 4.0}}, 50};
  Grid<2> grid{Vec{-2.0, -2.0}, Vec{2.0, 2.0}, VecMat::UVec<2>{21, 21}};
  Vec refState{0.1, -0.2};
  Sense sense = Sense::Forward;
  Projection projection = Projection::Left;
};

TEST_F(Classifications, HugoniotPointsCarryTheirShockAndTheirType) {
  auto const curves = hugoniotCurves(law, refState);
  HugoniotClassification<2> c(law, scales, grid, refState, sense, projection);
  c.makeClassification(curves);
  EXPECT_EQ(c.refState(), refState);
  EXPECT_EQ(c.sense(), Sense::Forward);
  EXPECT_EQ(&c.projection(), &projection);

  Values const v0 = at(law, refState);
  Roots const r0 = roots(v0.DF);
  std::set<Vec const*> sampledOnly;
  std::size_t checkedSigns = 0;
  std::set<ViscSignsType> types;
  for (auto const& comp : c.plCurve_) {
    for (ClassPoint<2> const& p : comp) {
      types.insert(p.viscSignsType);
      Values const v = at(law, p.coords);
      // Characteristic speeds: roots of det(DF - lambda I).
      EXPECT_NEAR(p.speeds[0].re, r0.re(0), 1e-9);
      EXPECT_NEAR(p.speeds[1].re, r0.re(1), 1e-9);
      for (int k = 2; k < 4; ++k) {
        double const l = p.speeds[k].re, m = p.speeds[k].im;
        Roots const r = roots(v.DF);
        // lambda^2 - tr lambda + det = 0 (real and imaginary parts).
        EXPECT_NEAR(l * l - m * m - r.tr * l + r.det, 0.0, 1e-9 * (1 + r.tr * r.tr + std::abs(r.det)));
        EXPECT_NEAR(2 * l * m - r.tr * m, 0.0, 1e-9 * (1 + std::abs(r.tr)));
      }
      std::string const left = signsOf(viscousMatrix(v0, p.shockSpeed));
      std::string const right = signsOf(viscousMatrix(v, p.shockSpeed));
      if (left.empty() || right.empty()) continue;
      ++checkedSigns;
      EXPECT_EQ(p.viscSigns, left + right);
      EXPECT_EQ(name(p.viscSignsType), kindName(left) + kindName(right));
    }
  }
  EXPECT_GT(checkedSigns, 300u);
  EXPECT_GE(types.size(), 3u);

  // Every sampled point is there (change points lie on chords between
  // them) and satisfies F(U) - F(U0) = sigma (U - U0).
  std::set<std::array<double, 2>> samples;
  for (auto const& curve : curves)
    for (ConsPoint<2> const& p : curve) samples.insert({p.coords_[0], p.coords_[1]});
  std::set<std::array<double, 2>> found;
  for (auto const& comp : c.plCurve_) {
    for (ClassPoint<2> const& p : comp) {
      if (samples.count({p.coords[0], p.coords[1]}) == 0) continue;
      found.insert({p.coords[0], p.coords[1]});
      Vec const residual = at(law, p.coords).F - v0.F - p.shockSpeed * (p.coords - refState);
      EXPECT_LT(norm(residual), 1e-9 * (1 + norm(p.coords - refState)));
    }
  }
  EXPECT_EQ(found, samples);

  expectSharedChangePoints(c, curves.size());

  // At a change point the viscous matrix at U0 or at U is singular, or its
  // eigenvalues pass between real and complex.
  for (ClassPoint<2> const& p : c.changePointList_) {
    if (p.viscSignsType == ViscSignsType::RightSonic) continue;
    Roots const a = roots(viscousMatrix(v0, p.shockSpeed));
    Roots const b = roots(viscousMatrix(at(law, p.coords), p.shockSpeed));
    double const crossing = std::min({std::abs(a.det), std::abs(b.det), std::abs(a.disc), std::abs(b.disc)});
    EXPECT_LT(crossing, 1e-6) << p;
  }
}

TEST_F(Classifications, HugoniotSonicPointsAndTheBackwardSense) {
  auto const curves = hugoniotCurves(law, refState, 2000);
  HugoniotClassification<2> forward(law, scales, grid, refState, sense, projection);
  forward.makeClassification(curves);
  sense = Sense::Backward;
  HugoniotClassification<2> backward(law, scales, grid, refState, sense, projection);
  backward.makeClassification(curves);
  EXPECT_EQ(backward.sense(), Sense::Backward);

  // Sonic points: the shock speed equals a characteristic speed of U there
  // (to the sampling's resolution), and they end no component.
  std::size_t sonic = 0;
  for (ClassPoint<2> const& p : forward.changePointList_) {
    if (p.viscSignsType != ViscSignsType::RightSonic) continue;
    ++sonic;
    Roots const r = roots(at(law, p.coords).DF);
    EXPECT_LT(std::min(std::abs(p.shockSpeed - r.re(0)), std::abs(p.shockSpeed - r.re(1))), 1e-2);
    for (auto const& comp : forward.plCurve_) EXPECT_NE(comp.back().viscSignsType, ViscSignsType::RightSonic);
  }
  EXPECT_GE(sonic, 1u);
  std::size_t leftSonic = 0;
  for (ClassPoint<2> const& p : backward.changePointList_) leftSonic += p.viscSignsType == ViscSignsType::LeftSonic;
  EXPECT_EQ(leftSonic, sonic);

  // Backward: U is the left state, U0 the right one; the signs text keeps
  // the order U0, U.
  auto f = forward.plCurve_.begin();
  auto b = backward.plCurve_.begin();
  for (; f != forward.plCurve_.end() && b != backward.plCurve_.end(); ++f, ++b) {
    for (ClassPoint<2> const& p : *b) {
      if (p.viscSigns == "????") continue;
      EXPECT_EQ(name(p.viscSignsType), kindName(p.viscSigns.substr(2, 2)) + kindName(p.viscSigns.substr(0, 2)));
    }
  }

  // The label points: U0 at the heights of its characteristic speeds.
  Roots const r0 = roots(at(law, refState).DF);
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(backward.labelPoints()[k].coords, refState);
    EXPECT_NEAR(backward.labelPoints()[k].shockSpeed, r0.re(k), 1e-12);
  }
}

TEST_F(Classifications, HugoniotCopiesTheReferenceStateAndEndsACurveAtIt) {
  HugoniotClassification<2> c(law, scales, grid, refState, sense, projection);
  EXPECT_EQ(c.sense(), Sense::Unset);
  std::list<std::list<ConsPoint<2>>> const curve{
      {ConsPoint<2>(Vec{0.3, -0.2}, 0, 0, VecMat::UVec<2>{}), ConsPoint<2>(refState, 0, 0, VecMat::UVec<2>{})}};
  c.makeClassification(curve);
  Vec const made = refState;
  refState = Vec{5.0, 5.0};
  sense = Sense::Both;
  EXPECT_EQ(c.refState(), made);
  EXPECT_EQ(c.sense(), Sense::Forward);
  // U0 ends the curve with the characteristic speed of U0 nearest the
  // speed beside it, typed as the curve is there: never a shock of no jump.
  ASSERT_EQ(c.plCurve_.size(), 1u);
  ClassPoint<2> const& first = c.plCurve_.back().front();
  ClassPoint<2> const& end = c.plCurve_.back().back();
  EXPECT_EQ(end.coords, made);
  Roots const r0 = roots(at(law, made).DF);
  double const nearest =
      std::abs(first.shockSpeed - r0.re(0)) <= std::abs(first.shockSpeed - r0.re(1)) ? r0.re(0) : r0.re(1);
  EXPECT_NEAR(end.shockSpeed, nearest, 1e-12);
  EXPECT_NE(end.viscSignsType, ViscSignsType::Trivial);
  EXPECT_NE(end.viscSigns, "????");
  EXPECT_TRUE(c.changePointList_.empty());
  // Emptying: a new classification replaces the old one.
  c.makeClassification({{}});
  EXPECT_TRUE(c.plCurve_.empty());
  EXPECT_TRUE(c.changePointList_.empty());
}

// Pairs (U0, U) along the Hugoniot locus of U0 classify as the Hugoniot
// points do in the forward sense.
TEST_F(Classifications, SecondaryBifurcationPairsAgreeWithTheHugoniotLocus) {
  // Cut where they pass through U0 (neighbours on opposite sides of it):
  // the Hugoniot locus puts U0 itself in there, the pairs have no such
  // point.
  std::list<std::list<ConsPoint<2>>> curves;
  for (auto const& curve : hugoniotCurves(law, refState)) {
    curves.emplace_back();
    for (ConsPoint<2> const& p : curve) {
      if (!curves.back().empty()) {
        Vec const a = curves.back().back().coords_ - refState, b = p.coords_ - refState;
        if (a[0] * b[0] + a[1] * b[1] < 0) curves.emplace_back();
      }
      curves.back().push_back(p);
    }
  }
  std::list<std::list<ConsPoint<4>>> pairs;
  for (auto const& curve : curves) {
    pairs.emplace_back();
    for (ConsPoint<2> const& p : curve)
      pairs.back().push_back(
          ConsPoint<4>(VecMat::DVec<4>{refState[0], refState[1], p.coords_[0], p.coords_[1]}, 0, 0, {}));
  }
  HugoniotClassification<2> hugoniot(law, scales, grid, refState, sense, projection);
  hugoniot.makeClassification(curves);
  sense = Sense::Both;
  SecBifClassification c(law, scales, sense);
  c.makeClassification(pairs);
  EXPECT_EQ(c.sense(), Sense::Both);
  ASSERT_EQ(c.plCurve_.size(), hugoniot.plCurve_.size());

  Values const v0 = at(law, refState);
  auto h = hugoniot.plCurve_.begin();
  for (auto const& comp : c.plCurve_) {
    ASSERT_EQ(comp.size(), h->size());
    auto hp = h->begin();
    for (ClassShockPoint<2> const& p : comp) {
      Vec const UR{p.coords[2], p.coords[3]};
      EXPECT_EQ(p.viscSignsType, hp->viscSignsType);
      EXPECT_NEAR(p.shockSpeed, hp->shockSpeed, 1e-12 * (1 + std::abs(p.shockSpeed)));
      // Speeds 0-3: roots of det(DF - sigma I - mu B) at each state;
      // 4-7: the characteristic speeds.
      Values const vR = at(law, UR);
      for (int side = 0; side < 2; ++side) {
        Roots const r = roots(viscousMatrix(side == 0 ? v0 : vR, p.shockSpeed));
        for (int k = 0; k < 2; ++k) {
          double const l = p.speeds[2 * side + k].re, m = p.speeds[2 * side + k].im;
          EXPECT_NEAR(l * l - m * m - r.tr * l + r.det, 0.0, 1e-8 * (1 + r.tr * r.tr + std::abs(r.det)));
        }
      }
      EXPECT_NEAR(p.speeds[4].re, hp->speeds[0].re, 1e-12);
      EXPECT_NEAR(p.speeds[7].re, hp->speeds[3].re, 1e-12);
      ++hp;
    }
    ++h;
  }
  expectSharedChangePoints(c, pairs.size(), false);
}

// With a curved accumulation the speed is the least-squares solution of
// [F] = sigma [G].
TEST(SecBifClassificationSpeed, LeastSquaresSpeedOfTheJumps) {
  QuadraticTestLaw law(testlaw::Options{true, false});
  law.set(testlaw::genericParams());
  Scales<2> const scales{{Vec{1.0, 1.0}}, 10};
  Sense const sense = Sense::Forward;
  SecBifClassification c(law, scales, sense);
  VecMat::DVec<4> const pair{0.3, -0.4, -0.2, 0.7};
  c.makeClassification({{ConsPoint<4>(pair, 0, 0, {})}});
  Values const l = at(law, Vec{pair[0], pair[1]});
  Values const r = at(law, Vec{pair[2], pair[3]});
  Vec const jF = r.F - l.F, jG = r.G - l.G;
  double const sigma = (jF[0] * jG[0] + jF[1] * jG[1]) / (jG[0] * jG[0] + jG[1] * jG[1]);
  EXPECT_NEAR(c.plCurve_.front().front().shockSpeed, sigma, 1e-12);
}

// A law with F_0 = p1 u v + p2 v^2 + p3 u + p4 v and F_1 = p6 u v + p7 v^2 +
// p8 u + p9 v, p8 = -p6 v_P: on the line v = v_P the vector (1, 0) is an
// eigenvector of DF with the eigenvalue sigma = p1 v_P + p3 everywhere, and
// the pairs (P - t e, P + t e) are shocks of speed sigma, sonic at both
// states.  The other eigenvalue p6 u + 2 p7 v_P + p9 runs through sigma
// along the line, so the type changes.
TEST(DoubleSonicClassification, SonicPairsClassifiedByTheirOtherEigenvalue) {
  double const vP = 0.4;
  QuadraticTestLaw law;
  law.set({0.0, 0.8, 0.3, 0.2, -0.5, 0.0, 1.0, 0.6, -1.0 * vP, -0.1, 1.5, 0.3, -0.2, 0.9});
  double const sigma = 0.8 * vP + 0.2;
  Scales<2> const scales{{Vec{2.0, 2.0}}, 10};
  Family left = Family::Fast, right = Family::Slow;
  Sense sense = Sense::Backward;
  DoubleSonicClassification c(law, scales, left, right, sense);
  std::list<std::list<ConsPoint<4>>> line(1);
  for (int i = 1; i <= 60; ++i) {
    double const t = 0.05 * i;
    line.back().push_back(ConsPoint<4>(VecMat::DVec<4>{-t, vP, t, vP}, 0, 0, {}));
  }
  c.makeClassification(line);
  left = Family::Slow;
  EXPECT_EQ(c.actual_leftFamily_, Family::Fast);
  EXPECT_EQ(c.actual_rightFamily_, Family::Slow);
  EXPECT_EQ(c.sense(), Sense::Backward);

  for (auto const& comp : c.plCurve_) {
    for (ClassShockPoint<2> const& p : comp) {
      EXPECT_NEAR(p.shockSpeed, sigma, 1e-12);
      std::string expected;
      for (int side = 0; side < 2; ++side) {
        Vec const U{p.coords[2 * side], p.coords[2 * side + 1]};
        Roots const r = roots(viscousMatrix(at(law, U), sigma));
        // One eigenvalue is exactly 0, the other the trace.
        Eigenvalue const a = p.speeds[2 * side], b = p.speeds[2 * side + 1];
        EXPECT_TRUE(a.re == 0.0 || b.re == 0.0);
        EXPECT_NEAR(a.re + b.re, r.tr, 1e-12);
        expected += r.tr < 0 ? std::string("-0") : std::string("0") + sign(r.tr);
      }
      EXPECT_EQ(p.viscSigns, expected);
      EXPECT_EQ(name(p.viscSignsType), kindName(expected.substr(0, 2)) + kindName(expected.substr(2, 2)));
    }
  }
  expectSharedChangePoints(c, 1);
  ASSERT_EQ(c.changePointList_.size(), 1u);
  // At the change the right state's other eigenvalue vanishes.
  ClassShockPoint<2> const& change = c.changePointList_.front();
  Roots const r = roots(viscousMatrix(at(law, Vec{change.coords[2], change.coords[3]}), sigma));
  EXPECT_LT(std::abs(r.tr), 1e-9);
}

// The direction over pi of the eigenvector of family k at U, the third
// coordinate of an inflection point of that family (0 where the eigenvalues
// are complex).
double familyDirection(ConsLaw<2> const& law, Vec const& U, int k) {
  Values const v = at(law, U);
  Roots const r = roots(v.DF);
  if (r.disc < 0) return 0.0;
  double const lambda = r.re(k);
  double x = v.DF(0, 1), y = lambda - v.DF(0, 0);
  if (std::hypot(x, y) < std::hypot(lambda - v.DF(1, 1), v.DF(1, 0))) {
    x = lambda - v.DF(1, 1);
    y = v.DF(1, 0);
  }
  double phi = std::atan2(y, x);
  if (phi < 0) phi += std::numbers::pi;
  return phi / std::numbers::pi;
}

// Inflection points of the slow family: the sonic speed lambda_0(U), the
// viscous eigenvalues 0 and the trace; where lambda is complex the point is
// not classified.
TEST(InflectionClassification, SonicSpeedAndTheOtherViscousEigenvalue) {
  QuadraticTestLaw law;
  law.set(testlaw::genericParams());
  Scales<2> const scales{{Vec{2.0, 2.0}}, 10};
  Family family = Family::Slow;
  InflectionClassification c(law, scales, family);
  EXPECT_EQ(&c.family(), &family);
  std::list<std::list<ConsPoint<3>>> curves(2);
  for (int i = 0; i <= 80; ++i) {
    double const s = -2.0 + 0.05 * i;
    curves.front().push_back(
        ConsPoint<3>(VecMat::DVec<3>{s, 0.5 * s, familyDirection(law, Vec{s, 0.5 * s}, 0)}, 0, 0, {}));
  }
  c.makeClassification(curves);
  std::set<std::string> seen;
  for (auto const& comp : c.plCurve_) {
    for (ClassInflPoint<2> const& p : comp) {
      Vec const U{p.coords[0], p.coords[1]};
      Values const v = at(law, U);
      Roots const r = roots(v.DF);
      seen.insert(name(p.viscSignsType));
      if (r.disc < 0) {
        EXPECT_EQ(p.viscSignsType, ViscSignsType::Unknown);
        EXPECT_EQ(p.viscSigns, "????");
        continue;
      }
      EXPECT_NEAR(p.shockSpeed, r.re(0), 1e-9);
      EXPECT_NEAR(p.speeds[0].re, r.re(0), 1e-9);
      EXPECT_NEAR(p.speeds[1].re, r.re(1), 1e-9);
      double const tr = roots(viscousMatrix(v, p.shockSpeed)).tr;
      EXPECT_NEAR(p.speeds[2].re + p.speeds[3].re, tr, 1e-9);
      EXPECT_TRUE(p.speeds[2].re == 0.0 || p.speeds[3].re == 0.0);
      if (std::abs(tr) < 1e-9) continue;
      std::string const pair = tr < 0 ? "-0" : std::string("0+");
      EXPECT_EQ(p.viscSigns, pair + pair);
      EXPECT_EQ(name(p.viscSignsType), kindName(pair) + kindName(pair));
    }
  }
  EXPECT_EQ(seen, (std::set<std::string>{"SourceSource", "SinkSink", "Unknown"}));
  expectSharedChangePoints(c, 1);
}

// A point is an inflection point of the family whose eigenvector is its
// direction: a locus keeps the runs of its own family's points.
TEST(InflectionClassification, PointsOfTheOtherFamilyAreLeftOut) {
  QuadraticTestLaw law;
  law.set(testlaw::genericParams());
  Scales<2> const scales{{Vec{2.0, 2.0}}, 10};
  std::list<std::list<ConsPoint<3>>> curves(1);
  std::vector<int> familyOfPoint;
  for (int i = 0; i <= 30; ++i) {
    Vec const U{-1.0 + 0.01 * i, 0.3};
    ASSERT_GE(roots(at(law, U).DF).disc, 0.0);
    int const k = (i >= 10 && i < 20) ? 1 : 0;
    familyOfPoint.push_back(k);
    curves.front().push_back(ConsPoint<3>(VecMat::DVec<3>{U[0], U[1], familyDirection(law, U, k)}, 0, 0, {}));
  }
  struct Row {
    Family family;
    int k;
    std::size_t components;
  };
  for (Row const row : {Row{Family::Slow, 0, 2}, Row{Family::Fast, 1, 1}}) {
    SCOPED_TRACE(row.k);
    Family family = row.family;
    InflectionClassification c(law, scales, family);
    c.makeClassification(curves);
    EXPECT_EQ(c.changePointList_.size(), 0u);
    EXPECT_EQ(c.plCurve_.size(), row.components);
    std::size_t kept = 0;
    for (auto const& comp : c.plCurve_)
      for (ClassInflPoint<2> const& p : comp) {
        Roots const r = roots(at(law, Vec{p.coords[0], p.coords[1]}).DF);
        EXPECT_NEAR(p.shockSpeed, r.re(row.k), 1e-12);
        EXPECT_NEAR(p.coords[2], familyDirection(law, Vec{p.coords[0], p.coords[1]}, row.k), 1e-12);
        ++kept;
      }
    EXPECT_EQ(kept, static_cast<std::size_t>(std::count(familyOfPoint.begin(), familyOfPoint.end(), row.k)));
  }
}

}  // namespace
