// The contour result of state pairs and the extension curves of the
// secondary-bifurcation locus: drawing of both sides, the text form in both
// output styles, reading that never trusts the count, a round trip, the
// source curves taken from the classified pairs, and the extension map: each
// extension point solves the jump condition with a source state at the
// characteristic speed of the chosen side, checked with the flux written out
// from its formulas, and on random laws is the nearest of the roots that a
// dense scan of the Hugoniot locus, written from the flux formulas, finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "lines/QuadSecBif.h"
#include "locus/ContourCurvesExtension.h"
#include "locus/ContourResult.h"
#include "tests/LociTestSupport.h"

namespace {

using locitest::Params;

grafon::Space const stateSpace("Quad state space: (u, v)-space", 2);

struct Fixture {
  Fixture()
      : box(VecMat::DVec<2>{-1.0, -1.0}, VecMat::DVec<2>{1.0, 1.0}),
        grid1(VecMat::DVec<1>{0.0}, VecMat::DVec<1>{1.0}, VecMat::UVec<1>{11ul}),
        unclassified(s.law, s.scales, s.grid, s.grid, s.mode, flag, number, box, s.sense, s.projection, label),
        secBif(unclassified, s.law, s.scales, s.sense, s.projection, s.attributes),
        extension(secBif, s.law, s.scales, s.grid, grid1, s.interval, s.family, s.sense, side, signs, s.attributes,
                  s.mode, number) {
    locitest::setParams(s.law, locitest::withViscosity(quadtest::dukeFlux(-1, 0.001, 0.25)));
  }
  locitest::Settings s;
  Boundary<2> box;
  Grid<1> grid1;
  bool flag = false;
  double number = 0;
  QuadSecBifLineLabel label = QuadSecBifLineLabel::All;
  CharacteristicSide side = CharacteristicSide::Left;
  SignsChoice signs = SignsChoice::Any;
  QuadUnclassifiedSecBif unclassified;
  QuadSecBif secBif;
  ContourCurvesExtension<SecBif> extension;
};

TEST(SecBifContourResult, TwoPolylinesPerCurveFirstStatesThenSecond) {
  locitest::Settings s;
  ContourResult<ConsPoint<4>, 6, 14> result(s.law, s.grid, s.grid, s.sense, s.projection, s.mode, 0.0);
  EXPECT_EQ(locitest::multiPolylineOf(result.geomObj(stateSpace)).size(), 0u);
  for (int k = 0; k < 2; ++k) {
    ConsPoint<4> p;
    p.coords_ = VecMat::DVec<4>{1.0 + k, 2.0, 3.0, 4.0 + k};
    result.plCurve().push_back({p, p, p});
  }
  grafon::MultiPolyline const lines = locitest::multiPolylineOf(result.geomObj(stateSpace));
  ASSERT_EQ(lines.size(), 4u);
  auto it = lines.polylines().begin();
  EXPECT_EQ(it->vertex(0)[0], 1.0);
  EXPECT_EQ((++it)->vertex(0)[1], 4.0);
  EXPECT_EQ((++it)->vertex(2)[0], 2.0);
  EXPECT_EQ((++it)->vertex(2)[1], 5.0);
  EXPECT_EQ(result.name(), "Contour Result");
  ContourResult<ConsPoint<4>, 6, 14> const copy(result);
  EXPECT_EQ(&copy.correspondence().curves(), &copy.plCurve());
}

TEST(SecBifExtension, SourceCurvesAreTheClassifiedFirstStatesOrSecondOnRequest) {
  Fixture f;
  f.secBif.make();
  std::vector<Curve<2>> curves;
  f.extension.sourceCurves(curves);
  ASSERT_EQ(curves.size(), f.secBif.plCurve().size());
  ASSERT_FALSE(curves.empty());
  auto comp = f.secBif.plCurve().begin();
  for (Curve<2> const& c : curves) {
    ASSERT_EQ(c.points().size(), comp->size());
    auto p = comp->begin();
    for (auto const& x : c.points()) {
      EXPECT_EQ(x.data_[0], p->coords.data_[0]);
      EXPECT_EQ(x.data_[1], p->coords.data_[1]);
      ++p;
    }
    ++comp;
  }
  // Every source state lies on a sec-bif line Lu u + Lv v + L0 = 0.
  for (Curve<2> const& c : curves)
    for (auto const& x : c.points()) {
      double best = 1e300;
      for (auto const& [Lu, Lv, L0] : f.unclassified.lineRecords())
        best = std::min(best, std::fabs(Lu * x.data_[0] + Lv * x.data_[1] + L0) / std::hypot(Lu, Lv));
      EXPECT_LT(best, 1e-12);
    }

  f.extension.useRightStates() = true;
  ContourCurvesExtension<SecBif>::defaultProjection() = Projection::Right;
  f.extension.sourceCurves(curves);
  EXPECT_EQ(curves.front().points().front().data_[0], f.secBif.plCurve().front().front().coords.data_[2]);
  ContourCurvesExtension<SecBif>::defaultProjection() = Projection::Left;
  f.extension.sourceCurves(curves);
  EXPECT_EQ(curves.front().points().front().data_[0], f.secBif.plCurve().front().front().coords.data_[0]);
}

TEST(SecBifExtension, TextFormsAndAReadThatDoesNotTrustItsCount) {
  Fixture f;
  std::ostringstream empty;
  f.extension.insert(empty);
  EXPECT_EQ(empty.str(), "Extension Curves Size: 0\n");

  f.secBif.make();
  f.extension.make();
  std::size_t const n = f.extension.extensionCurves().size();
  ASSERT_EQ(n, f.secBif.plCurve().size());
  std::ostringstream text;
  text.precision(17);
  f.extension.insert(text);

  Makeable::outputStyle() = 1;
  std::ostringstream matlab;
  f.extension.insert(matlab);
  Makeable::outputStyle() = 0;
  EXPECT_EQ(matlab.str().rfind("[\n", 0), 0u);

  // Round trip into a fresh extension.
  Fixture g;
  {
    std::istringstream copy(text.str());
    g.extension.extract(copy);
    EXPECT_FALSE(copy.fail());
  }
  ASSERT_EQ(g.extension.extensionCurves().size(), n);
  auto a = f.extension.extensionCurves().begin();
  std::size_t points = 0;
  for (ExtensionCurve const& b : g.extension.extensionCurves()) {
    ASSERT_EQ(b.curve().points().size(), a->curve().points().size());
    for (std::size_t i = 0; i < b.curve().points().size(); ++i) {
      EXPECT_EQ(b.curve().points()[i].data_[0], a->curve().points()[i].data_[0]);
      EXPECT_EQ(b.curve().points()[i].data_[1], a->curve().points()[i].data_[1]);
    }
    points += b.curve().points().size();
    ++a;
  }
  EXPECT_GT(points, 0u);

  struct Case {
    char const* name;
    std::string text;
    bool failed;
    std::size_t curves;
  };
  std::string const oneCurve = "Curve\nCurve Size: 1\nCurve Points:\n0.5 0.25\n";
  std::vector<Case> const cases = {
      {"any three words and 0", "Any three words 0\n", false, 0},
      {"a count that does not read", "Extension Curves Size: many\n", true, n},
      {"a huge count, one curve", "Extension Curves Size: 4000000000\n" + oneCurve, true, 1},
      {"two announced, one given", "Extension Curves Size: 2\n" + oneCurve + "Curve\nCurve Size: x\n", true, 1},
  };
  for (Case const& k : cases) {
    SCOPED_TRACE(k.name);
    Fixture h;
    h.secBif.make();
    h.extension.make();
    std::istringstream is(k.text);
    h.extension.extract(is);
    EXPECT_EQ(is.fail(), k.failed);
    EXPECT_EQ(h.extension.extensionCurves().size(), k.curves);
    EXPECT_TRUE(h.extension.otherCurves().empty());
  }
}

// The characteristic speed of the family from the Jacobian's formulas.
double speedOf(Params const& p, Family family, double u, double v) {
  auto const J = quadtest::jacobian(p, u, v);
  double const half = (J[0] + J[3]) / 2, diff = (J[0] - J[3]) / 2;
  double const root = std::sqrt(diff * diff + J[1] * J[2]);
  return family == Family::Slow ? half - root : half + root;
}

struct Jump {
  double residual;    // |F(P) - F(U) - s (P - U)| / ((1 + |F|) |P - U|)
  double speedError;  // |s - lambda| / (1 + |s|)
  double along;       // (P - U) . T
};

// The jump from U to P at the speed s of least squares, and how far s is from
// the characteristic speed of the side.
Jump jumpOf(Params const& p, Family family, CharacteristicSide side, VecMat::DVec<2> const& U,
            VecMat::DVec<2> const& P, VecMat::DVec<2> const& T) {
  double const du = P.data_[0] - U.data_[0], dv = P.data_[1] - U.data_[1];
  auto const F0 = quadtest::flux(p, U.data_[0], U.data_[1]);
  auto const F1 = quadtest::flux(p, P.data_[0], P.data_[1]);
  double const jf = F1[0] - F0[0], jg = F1[1] - F0[1];
  double const d2 = du * du + dv * dv;
  double const s = (jf * du + jg * dv) / d2;
  double const scale = (1 + std::hypot(F0[0], F0[1]) + std::hypot(F1[0], F1[1])) * std::sqrt(d2);
  double const lambda = side == CharacteristicSide::Left ? speedOf(p, family, U.data_[0], U.data_[1])
                                                         : speedOf(p, family, P.data_[0], P.data_[1]);
  return {std::hypot(jf - s * du, jg - s * dv) / scale, std::fabs(s - lambda) / (1 + std::fabs(s)),
          du * T.data_[0] + dv * T.data_[1]};
}

TEST(SecBifExtension, EveryPointSolvesTheJumpAtTheCharacteristicSpeedOfItsSide) {
  struct Case {
    Family family;
    CharacteristicSide side;
  };
  Case const cases[] = {{Family::Slow, CharacteristicSide::Left},
                        {Family::Slow, CharacteristicSide::Right},
                        {Family::Fast, CharacteristicSide::Left},
                        {Family::Fast, CharacteristicSide::Right}};
  for (Case const& k : cases)
    for (SignsChoice signs : {SignsChoice::Any, SignsChoice::Same, SignsChoice::Opposite}) {
      SCOPED_TRACE(testing::Message() << "family " << static_cast<int>(k.family) << " side "
                                      << static_cast<int>(k.side) << " signs " << static_cast<int>(signs));
      Fixture f;
      f.s.family = k.family;
      f.side = k.side;
      f.signs = signs;
      f.secBif.make();
      f.extension.make();
      Params const p = locitest::paramsOf(f.s.law);
      ASSERT_EQ(f.extension.extensionCurves().size(), f.secBif.plCurve().size());
      std::size_t count = 0;
      for (ExtensionCurve const& e : f.extension.extensionCurves()) {
        auto const& source = e.source().points();
        ASSERT_LE(e.curve().points().size(), source.size());
        // The points follow the source's order: each is the image of a later
        // source point than the one before.
        std::size_t next = 0;
        for (auto const& P : e.curve().points()) {
          ++count;
          // In the box of the grid, [-2, 2]^2.
          EXPECT_LE(std::max(std::fabs(P.data_[0]), std::fabs(P.data_[1])), 2.0);
          bool found = false;
          for (std::size_t i = next; i < source.size() && !found; ++i) {
            std::size_t const before = i == 0 ? 0 : i - 1, after = std::min(i + 1, source.size() - 1);
            VecMat::DVec<2> const T{source[after].data_[0] - source[before].data_[0],
                                    source[after].data_[1] - source[before].data_[1]};
            Jump const j = jumpOf(p, k.family, k.side, source[i], P, T);
            if (j.residual > 1e-9 || j.speedError > 1e-9) continue;
            found = true;
            next = i + 1;
            if (signs == SignsChoice::Same) {
              EXPECT_GT(j.along, 0.0);
            }
            if (signs == SignsChoice::Opposite) {
              EXPECT_LT(j.along, 0.0);
            }
          }
          EXPECT_TRUE(found) << "(" << P.data_[0] << ", " << P.data_[1] << ") is no extension of its source";
        }
      }
      EXPECT_GT(count, 0u);
    }
}

TEST(SecBifExtension, TheSignsChoiceSplitsTheCandidatesAndAnyTakesTheNearest) {
  Fixture f;
  f.secBif.make();
  Params const p = locitest::paramsOf(f.s.law);
  Grid<2> const grid(VecMat::DVec<2>{-1.0, -1.0}, VecMat::DVec<2>{1.0, 1.0}, VecMat::UVec<2>{11ul, 11ul});
  std::size_t both = 0;
  for (CharacteristicSide side : {CharacteristicSide::Left, CharacteristicSide::Right})
    for (double u = -0.9; u < 1.0; u += 0.3)
      for (double v = -0.9; v < 1.0; v += 0.3) {
        SCOPED_TRACE(testing::Message() << "side " << static_cast<int>(side) << " U (" << u << ", " << v << ")");
        ExtensionMap::Vec const U{u, v}, T{0.6, -0.8};
        auto const any = ExtensionMap(f.s.law, grid, Family::Slow, side, SignsChoice::Any)(U, T);
        auto const same = ExtensionMap(f.s.law, grid, Family::Slow, side, SignsChoice::Same)(U, T);
        auto const opposite = ExtensionMap(f.s.law, grid, Family::Slow, side, SignsChoice::Opposite)(U, T);
        // Without a direction there is nothing to choose by.
        auto const undirected = ExtensionMap(f.s.law, grid, Family::Slow, side, SignsChoice::Same)(U, {0.0, 0.0});
        EXPECT_EQ(undirected.has_value(), any.has_value());
        EXPECT_EQ(any.has_value(), same.has_value() || opposite.has_value());
        double nearest = std::numeric_limits<double>::infinity();
        for (auto const& [x, sign] : {std::pair{same, 1.0}, std::pair{opposite, -1.0}}) {
          if (!x) continue;
          VecMat::DVec<2> const P{(*x)[0], (*x)[1]};
          Jump const j = jumpOf(p, Family::Slow, side, VecMat::DVec<2>{u, v}, P, VecMat::DVec<2>{T[0], T[1]});
          EXPECT_LE(j.residual, 1e-9);
          EXPECT_LE(j.speedError, 1e-9);
          EXPECT_GT(sign * j.along, 0.0);
          nearest = std::min(nearest, std::hypot((*x)[0] - u, (*x)[1] - v));
        }
        if (same && opposite) ++both;
        if (any) {
          EXPECT_DOUBLE_EQ(std::hypot((*any)[0] - u, (*any)[1] - v), nearest);
        }
      }
  EXPECT_GT(both, 0u);
}

// The extension candidates of U found without the map: a dense scan of the
// Hugoniot locus written from the flux formulas.  Along a unit direction e
// the jump F(U + r e) - F(U) = r A e + r^2 H(e) / 2, A = DF(U) and H(e) =
// 2 (F(U + e) - F(U) - A e), holds along e_perp at r = -2 (e_perp . A e) /
// (e_perp . H(e)); the condition is s - lambda = 0, s the jump's speed of
// least squares.  Sign changes of it between neighbouring angles, and along
// the whole line of a direction where both numerator and denominator of r
// vanish (a secondary-bifurcation state has one), are refined linearly and
// kept when they solve the jump at the side's characteristic speed.
struct Scan {
  static constexpr int angles = 20000;
  static constexpr int lineSamples = 20000;
  static constexpr double tolerance = 1e-7;
};

std::vector<VecMat::DVec<2>> scannedCandidates(Params const& p, Family family, CharacteristicSide side,
                                               VecMat::DVec<2> const& U, double diagonal) {
  using V = VecMat::DVec<2>;
  double const u = U.data_[0], v = U.data_[1];
  auto const A = quadtest::jacobian(p, u, v);
  auto const F0 = quadtest::flux(p, u, v);
  struct Along {
    double b, K;  // e_perp . A e and e_perp . H(e)
  };
  auto along = [&](double c, double s) {
    auto const F1 = quadtest::flux(p, u + c, v + s);
    double const Ae0 = A[0] * c + A[1] * s, Ae1 = A[2] * c + A[3] * s;
    double const H0 = 2 * (F1[0] - F0[0] - Ae0), H1 = 2 * (F1[1] - F0[1] - Ae1);
    return Along{-s * Ae0 + c * Ae1, -s * H0 + c * H1};
  };
  auto condition = [&](V const& X) {
    double const du = X.data_[0] - u, dv = X.data_[1] - v;
    auto const F1 = quadtest::flux(p, X.data_[0], X.data_[1]);
    double const speed = ((F1[0] - F0[0]) * du + (F1[1] - F0[1]) * dv) / (du * du + dv * dv);
    double const lambda =
        side == CharacteristicSide::Left ? speedOf(p, family, u, v) : speedOf(p, family, X.data_[0], X.data_[1]);
    return speed - lambda;
  };
  std::vector<V> found;
  auto refineAndKeep = [&](V const& Xa, V const& Xb, double ga, double gb) {
    double const w = ga / (ga - gb);
    V const X{Xa.data_[0] + w * (Xb.data_[0] - Xa.data_[0]), Xa.data_[1] + w * (Xb.data_[1] - Xa.data_[1])};
    if (std::hypot(X.data_[0] - u, X.data_[1] - v) < 1e-6) return;
    Jump const j = jumpOf(p, family, side, U, X, V{0.0, 0.0});
    if (j.residual < Scan::tolerance && j.speedError < Scan::tolerance) found.push_back(X);
  };
  auto scanLine = [&](double c, double s) {
    V Xa{u - diagonal * c, v - diagonal * s};
    double ga = condition(Xa);
    for (int i = 1; i <= Scan::lineSamples; ++i) {
      double const rho = -diagonal + 2 * diagonal * i / Scan::lineSamples;
      V const Xb{u + rho * c, v + rho * s};
      double const gb = condition(Xb);
      if (std::isfinite(ga) && std::isfinite(gb) && (ga < 0) != (gb < 0)) refineAndKeep(Xa, Xb, ga, gb);
      Xa = Xb;
      ga = gb;
    }
  };
  double const scale = std::fabs(A[0]) + std::fabs(A[1]) + std::fabs(A[2]) + std::fabs(A[3]);
  double const step = std::numbers::pi / Scan::angles;
  std::optional<V> Xa;
  double ga = 0, Ka = 0;
  for (int i = 0; i <= Scan::angles; ++i) {
    double const t = (i + 0.5) * step, c = std::cos(t), s = std::sin(t);
    Along const at = along(c, s);
    double const r = -2 * at.b / at.K;
    V const Xb{u + r * c, v + r * s};
    double const gb = condition(Xb);
    if (Xa && std::isfinite(ga) && std::isfinite(gb) && (ga < 0) != (gb < 0)) refineAndKeep(*Xa, Xb, ga, gb);
    if (i > 0 && (Ka < 0) != (at.K < 0)) {
      // A root of K: bisected, then a whole line where b vanishes too.
      double lo = t - step, hi = t;
      for (int k = 0; k < 60; ++k) {
        double const mid = (lo + hi) / 2;
        ((along(std::cos(mid), std::sin(mid)).K < 0) == (Ka < 0) ? lo : hi) = mid;
      }
      Along const root = along(std::cos(lo), std::sin(lo));
      if (std::fabs(root.b) <= 1e-8 * scale) scanLine(std::cos(lo), std::sin(lo));
    }
    Xa = Xb;
    ga = gb;
    Ka = at.K;
  }
  return found;
}

TEST(SecBifExtension, OnRandomLawsTheMapGivesTheNearestRootOfADenseScan) {
  std::mt19937_64 rng(2024);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::vector<Params> laws = {locitest::withViscosity(quadtest::dukeFlux(-1, 0.001, 0.25))};
  for (int k = 0; k < 5; ++k) laws.push_back(quadtest::randomParams(rng));
  constexpr double agreement = 1e-6;
  std::size_t mapped = 0, lineStates = 0;
  for (Params const& law : laws) {
    SCOPED_TRACE(testing::Message() << "law " << (&law - laws.data()));
    Fixture f;
    locitest::setParams(f.s.law, law);
    // Sources: random states, and states of the secondary-bifurcation
    // lines, whose loci hold a whole line.
    std::vector<std::pair<VecMat::DVec<2>, VecMat::DVec<2>>> sources;
    for (int k = 0; k < 5; ++k) sources.push_back({{1.5 * unit(rng), 1.5 * unit(rng)}, {unit(rng), unit(rng)}});
    {
      quadtest::StreamCapture err(std::cerr);
      f.secBif.make();
    }
    std::vector<Curve<2>> curves;
    f.extension.sourceCurves(curves);
    for (Curve<2> const& c : curves) {
      auto const& q = c.points();
      if (q.size() < 2) continue;
      for (std::size_t i : {std::size_t{1}, q.size() / 2}) {
        sources.push_back({q[i], {q[i + 1].data_[0] - q[i - 1].data_[0], q[i + 1].data_[1] - q[i - 1].data_[1]}});
        ++lineStates;
      }
    }
    Grid<2> const& box = f.s.grid;
    double const diagonal = std::hypot(box.upper()[0] - box.lower()[0], box.upper()[1] - box.lower()[1]);
    auto inBox = [&](VecMat::DVec<2> const& X, double margin) {
      for (std::size_t i = 0; i < 2; ++i)
        if (!(X.data_[i] >= box.lower()[i] + margin && X.data_[i] <= box.upper()[i] - margin)) return false;
      return true;
    };
    for (Family family : {Family::Slow, Family::Fast})
      for (CharacteristicSide side : {CharacteristicSide::Left, CharacteristicSide::Right})
        for (auto const& [U, T] : sources) {
          std::vector<VecMat::DVec<2>> const scanned = scannedCandidates(law, family, side, U, diagonal);
          for (SignsChoice signs : {SignsChoice::Any, SignsChoice::Same, SignsChoice::Opposite}) {
            SCOPED_TRACE(testing::Message()
                         << "family " << static_cast<int>(family) << " side " << static_cast<int>(side) << " signs "
                         << static_cast<int>(signs) << " U (" << U.data_[0] << ", " << U.data_[1] << ")");
            auto const X = ExtensionMap(f.s.law, box, family, side, signs)(ExtensionMap::Vec{U.data_[0], U.data_[1]},
                                                                           ExtensionMap::Vec{T.data_[0], T.data_[1]});
            // The nearest scanned candidate that the choice keeps with a margin.
            double nearest = std::numeric_limits<double>::infinity();
            for (VecMat::DVec<2> const& Y : scanned) {
              double const dot = (Y.data_[0] - U.data_[0]) * T.data_[0] + (Y.data_[1] - U.data_[1]) * T.data_[1];
              double const margin = agreement * std::hypot(T.data_[0], T.data_[1]);
              if (!inBox(Y, agreement)) continue;
              if (signs == SignsChoice::Same && !(dot > margin)) continue;
              if (signs == SignsChoice::Opposite && !(dot < -margin)) continue;
              nearest = std::min(nearest, std::hypot(Y.data_[0] - U.data_[0], Y.data_[1] - U.data_[1]));
            }
            if (!X) {
              EXPECT_EQ(nearest, std::numeric_limits<double>::infinity())
                  << "the scan has a candidate at " << nearest;
              continue;
            }
            ++mapped;
            VecMat::DVec<2> const P{(*X)[0], (*X)[1]};
            Jump const j = jumpOf(law, family, side, U, P, T);
            EXPECT_LE(j.residual, 1e-9);
            EXPECT_LE(j.speedError, 1e-9);
            EXPECT_TRUE(inBox(P, 0.0));
            if (signs == SignsChoice::Same) {
              EXPECT_GT(j.along, 0.0);
            }
            if (signs == SignsChoice::Opposite) {
              EXPECT_LT(j.along, 0.0);
            }
            EXPECT_LE(std::hypot(P.data_[0] - U.data_[0], P.data_[1] - U.data_[1]), nearest + agreement);
          }
        }
  }
  EXPECT_GT(mapped, 300u);
  EXPECT_GT(lineStates, 30u);
}

// F = (u^2 / 2, v^2 / 2): the Hugoniot locus of U = (u, v) is the lines
// u' = u and v' = v and the line u' - v' = v - u; with u < v the slow speed
// is u and the fast v.  The extension point is (u, 2u - v) where the shock
// speed is u and (2v - u, v) where it is v, whichever the side.
TEST(SecBifExtension, TheUncoupledBurgersFluxExtendsByReflection) {
  locitest::Settings s;
  locitest::setParams(s.law, locitest::withViscosity({1, 0, 0, 0, 0, 0, 0, 1, 0, 0}));
  struct Case {
    Family family;
    CharacteristicSide side;
    bool speedU;  // the shock speed is u (else v)
  };
  Case const cases[] = {{Family::Slow, CharacteristicSide::Left, true},
                        {Family::Fast, CharacteristicSide::Left, false},
                        {Family::Slow, CharacteristicSide::Right, false},
                        {Family::Fast, CharacteristicSide::Right, true}};
  for (Case const& k : cases)
    for (auto const& [u, v] : {std::pair{-0.5, 0.3}, std::pair{0.4, 0.9}, std::pair{-1.2, -0.7}}) {
      SCOPED_TRACE(testing::Message() << "family " << static_cast<int>(k.family) << " side "
                                      << static_cast<int>(k.side) << " U (" << u << ", " << v << ")");
      ExtensionMap const map(s.law, s.grid, k.family, k.side, SignsChoice::Any);
      auto const image = map(ExtensionMap::Vec{u, v}, ExtensionMap::Vec{1.0, 0.0});
      ASSERT_TRUE(image.has_value());
      EXPECT_NEAR((*image)[0], k.speedU ? u : 2 * v - u, 1e-9);
      EXPECT_NEAR((*image)[1], k.speedU ? 2 * u - v : v, 1e-9);
    }
}

TEST(SecBifExtension, NoMapNoSourceOrAStateOffTheNumbersGiveNoPoints) {
  Fixture f;
  Curve<2> source;
  source.points() = {VecMat::DVec<2>{0.1, 0.2}, VecMat::DVec<2>{0.2, 0.3}};
  ExtensionCurve unmapped(source);
  unmapped.make();
  EXPECT_TRUE(unmapped.curve().points().empty());
  ExtensionMap const map(f.s.law, f.s.grid, Family::Slow, CharacteristicSide::Left, SignsChoice::Any);
  ExtensionCurve empty(Curve<2>(), map);
  empty.make();
  EXPECT_TRUE(empty.curve().points().empty());
  double const nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(map(ExtensionMap::Vec{nan, 0.0}, ExtensionMap::Vec{1.0, 0.0}).has_value());
  EXPECT_FALSE(
      map(ExtensionMap::Vec{0.0, std::numeric_limits<double>::infinity()}, ExtensionMap::Vec{1.0, 0.0}).has_value());
}

}  // namespace
