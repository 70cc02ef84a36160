// The secondary-bifurcation lines: which roots get a line, the conditions
// of every sampled pair computed from the flux alone (U1 on the eigen-line
// of r, the jump along r, Rankine-Hugoniot, and r_perp a left eigenvector of
// DF(U2) for the shock speed), clipping and its failure, the state-space
// drawing by sides, and the classified locus with its stored copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "lines/QuadSecBif.h"
#include "results/JSONTable.h"
#include "results/Table.h"
#include "tests/LociTestSupport.h"

namespace {

using locitest::Params;

struct Fixture {
  explicit Fixture(Params const& p, QuadSecBifLineLabel l = QuadSecBifLineLabel::All, unsigned long n = 10)
      : settings(n),
        box(VecMat::DVec<2>{-1.0, -1.0}, VecMat::DVec<2>{1.0, 1.0}),
        label(l),
        unclassified(settings.law, settings.scales, settings.grid, settings.grid, settings.mode, flag, number, box,
                     settings.sense, settings.projection, label),
        secBif(unclassified, settings.law, settings.scales, settings.sense, settings.projection,
               settings.attributes) {
    locitest::setParams(settings.law, p);
  }
  locitest::Settings settings;
  Boundary<2> box;
  QuadSecBifLineLabel label;
  bool flag = false;
  double number = 0;
  QuadUnclassifiedSecBif unclassified;
  QuadSecBif secBif;
};

Params defaultLaw() { return locitest::withViscosity(quadtest::dukeFlux(-1, 0.001, 0.25)); }
Params oneRootLaw() { return locitest::withViscosity(quadtest::dukeFlux(3, -1, 0.001)); }
// -c1 f^3 + (c2 - 2 b1) f^2 + (2 b2 - a1) f + a2 = 0.6 f^2 + 1: no finite
// slope, but with c1 = 0 the vertical direction is a root: r = (0, 1) gives
// r_perp . D2F(r, r) = -c1 = 0.  Its line is b1 u + e1 = 0, u = -0.5.
Params verticalOnlyLaw() { return locitest::withViscosity({0, 0.2, 0, 0.1, 0.1, 1, 0, 1, 0, 0.2}); }

struct PairResiduals {
  double onEigenLine, parallel, rankineHugoniot, leftEigen0, leftEigen1;
};

// The sec-bif conditions of (U1, U2) with r along U2 - U1.
PairResiduals pairResiduals(Params const& p, std::array<double, 4> const& x) {
  double const du = x[2] - x[0], dv = x[3] - x[1];
  double const len = std::hypot(du, dv);
  double const c = du / len, s = dv / len;
  auto const J1 = quadtest::jacobian(p, x[0], x[1]);
  auto const Jm = quadtest::jacobian(p, (x[0] + x[2]) / 2, (x[1] + x[3]) / 2);
  auto const J2 = quadtest::jacobian(p, x[2], x[3]);
  double const sigma = c * (Jm[0] * c + Jm[1] * s) + s * (Jm[2] * c + Jm[3] * s);
  auto const F1 = quadtest::flux(p, x[0], x[1]);
  auto const F2 = quadtest::flux(p, x[2], x[3]);
  double const sc = 1 + std::hypot(x[0], x[1]) + std::hypot(x[2], x[3]) + std::fabs(sigma);
  double const onLine = -s * (J1[0] * c + J1[1] * s) + c * (J1[2] * c + J1[3] * s);
  double const rh = std::hypot(F2[0] - F1[0] - sigma * du, F2[1] - F1[1] - sigma * dv);
  // r_perp^T (DF(U2) - sigma I), r_perp = (-s, c).
  double const l0 = -s * (J2[0] - sigma) + c * J2[2], l1 = -s * J2[1] + c * (J2[3] - sigma);
  return {onLine / sc, 0.0, rh / (sc * sc), l0 / sc, l1 / sc};
}

// The cubic of the directions (1, f), from the flux coefficients.
double directionCubic(Params const& p, double f) {
  return -p[2] * f * f * f + (p[7] - 2 * p[1]) * f * f + (2 * p[6] - p[0]) * f + p[5];
}

std::array<double, 4> coordsOf(ConsPoint<4> const& q) {
  return {q.coords_.data_[0], q.coords_.data_[1], q.coords_.data_[2], q.coords_.data_[3]};
}

TEST(SecBifLines, LabelAndRootCountChooseTheLines) {
  struct Case {
    char const* name;
    Params law;
    QuadSecBifLineLabel label;
    std::size_t roots;
    std::vector<std::size_t> rootIndices;
  };
  std::vector<Case> const cases = {
      {"three roots, All", defaultLaw(), QuadSecBifLineLabel::All, 3, {0, 1, 2}},
      {"three roots, B2", defaultLaw(), QuadSecBifLineLabel::B2, 3, {2}},
      {"one root, B0", oneRootLaw(), QuadSecBifLineLabel::B0, 1, {0}},
      {"one root, B1", oneRootLaw(), QuadSecBifLineLabel::B1, 1, {}},
      {"one root, B2", oneRootLaw(), QuadSecBifLineLabel::B2, 1, {}},
      {"the vertical root only, All", verticalOnlyLaw(), QuadSecBifLineLabel::All, 1, {0}},
      {"the vertical root only, B1", verticalOnlyLaw(), QuadSecBifLineLabel::B1, 1, {}},
  };
  for (Case const& k : cases) {
    SCOPED_TRACE(k.name);
    Fixture fx(k.law, k.label);
    fx.unclassified.make();
    ASSERT_EQ(fx.unclassified.roots().size(), k.roots);
    for (double f : fx.unclassified.roots()) {
      if (std::isinf(f)) {
        EXPECT_EQ(k.law[2], 0.0) << "the vertical direction is a root only for c1 = 0";
        continue;
      }
      EXPECT_NEAR(directionCubic(k.law, f), 0, 1e-9 * (1 + std::fabs(f * f * f)));
    }
    ASSERT_EQ(fx.unclassified.plCurve().size(), k.rootIndices.size());
    auto line = fx.unclassified.plCurve().begin();
    for (std::size_t index : k.rootIndices) {
      double const f = fx.unclassified.roots()[index];
      ASSERT_FALSE(line->empty());
      std::array<double, 4> const x = coordsOf(line->front());
      // The jump of the line's pairs points along (1, f), or (0, 1).
      if (std::isinf(f)) {
        EXPECT_NEAR(x[0], -0.5, 1e-12);
        EXPECT_NEAR(x[2] - x[0], 0, 1e-12);
      } else {
        EXPECT_NEAR((x[3] - x[1]) - f * (x[2] - x[0]), 0, 1e-9 * (1 + std::fabs(f)) * (1 + std::fabs(x[2] - x[0])));
      }
      ++line;
    }
  }
}

TEST(SecBifLines, EveryPairIsASecondaryBifurcationAndTheFirstStatesSpanTheChord) {
  std::mt19937_64 rng(111);
  std::vector<Params> laws = {defaultLaw(), oneRootLaw(),
                              locitest::withViscosity(quadtest::unboundedFlux(3, -0.5, 0.05))};
  for (int k = 0; k < 6; ++k) laws.push_back(quadtest::randomParams(rng));
  int checked = 0;
  for (Params const& law : laws) {
    SCOPED_TRACE(testing::Message() << "law " << (&law - laws.data()));
    Fixture fx(law, QuadSecBifLineLabel::All, 7);
    testing::internal::CaptureStderr();
    fx.unclassified.make();
    testing::internal::GetCapturedStderr();
    for (auto const& line : fx.unclassified.plCurve()) {
      if (line.empty()) continue;  // missed the box
      ASSERT_EQ(line.size(), 14u);
      std::array<double, 4> const first = coordsOf(line.front()), last = coordsOf(line.back());
      for (auto const& e : {first, last}) {
        bool const onEdge = std::fabs(std::fabs(e[0]) - 1) < 1e-12 || std::fabs(std::fabs(e[1]) - 1) < 1e-12;
        EXPECT_TRUE(onEdge && std::fabs(e[0]) <= 1 && std::fabs(e[1]) <= 1);
      }
      for (ConsPoint<4> const& q : line) {
        std::array<double, 4> const x = coordsOf(q);
        if (!std::isfinite(x[2]) || std::hypot(x[2] - x[0], x[3] - x[1]) < 1e-9) continue;
        ++checked;
        PairResiduals const r = pairResiduals(law, x);
        EXPECT_NEAR(r.onEigenLine, 0, 1e-9);
        EXPECT_NEAR(r.rankineHugoniot, 0, 1e-9);
        EXPECT_NEAR(r.leftEigen0, 0, 1e-9);
        EXPECT_NEAR(r.leftEigen1, 0, 1e-9);
        // First states on the chord from the first end to the last.
        double const cross = (x[0] - first[0]) * (last[1] - first[1]) - (x[1] - first[1]) * (last[0] - first[0]);
        EXPECT_NEAR(cross, 0, 1e-12);
      }
    }
  }
  EXPECT_GE(checked, 60);
}

TEST(SecBifLines, AClippingFailureWarnsAndLeavesAnEmptyLineInItsPlace) {
  Fixture probe(defaultLaw());
  probe.unclassified.make();
  ASSERT_EQ(probe.unclassified.plCurve().size(), 3u);
  // A small box around a state of the first line, away from the others.
  std::array<double, 4> const x = coordsOf(probe.unclassified.plCurve().front().front());
  std::array<double, 4> const y = coordsOf(*std::next(probe.unclassified.plCurve().front().begin(), 10));
  double const u = (x[0] + y[0]) / 2, v = (x[1] + y[1]) / 2, h = 1e-3;
  for (std::size_t k = 1; k < 3; ++k) {
    auto const [Lu, Lv, L0] = probe.unclassified.lineRecords()[k];
    ASSERT_GT(std::fabs(Lu * u + Lv * v + L0) / std::hypot(Lu, Lv), 10 * h);
  }
  Fixture fx(defaultLaw());
  fx.box = Boundary<2>(VecMat::DVec<2>{u - h, v - h}, VecMat::DVec<2>{u + h, v + h});
  testing::internal::CaptureStderr();
  fx.unclassified.make();
  std::string const err = testing::internal::GetCapturedStderr();
  std::string const warning = std::string("WARNING: QuadUnclassifiedSecBif::makeLine(): ") +
                              typeid(std::domain_error).name() + ": line does not meet rectangle\n";
  EXPECT_EQ(err, warning + warning);
  ASSERT_EQ(fx.unclassified.plCurve().size(), 3u);
  auto line = fx.unclassified.plCurve().begin();
  EXPECT_EQ(line->size(), 20u);
  EXPECT_TRUE((++line)->empty());
  EXPECT_TRUE((++line)->empty());
  // The classification skips the empty lines.
  testing::internal::CaptureStderr();
  fx.secBif.make();
  testing::internal::GetCapturedStderr();
  EXPECT_FALSE(fx.secBif.plCurve().empty());
  EXPECT_EQ(fx.unclassified.makeLine(QuadSecBifLineLabel::All).size(), 0u);
}

grafon::Space const stateSpace("Quad state space: (u, v)-space", 2);

TEST(SecBifLines, StateSpaceDrawingBySides) {
  struct Case {
    Sense sense;
    Projection projection;
    std::size_t perLine;
    std::size_t firstCoordinate;
  };
  std::vector<Case> const cases = {{Sense::Both, Projection::Left, 2, 0},
                                   {Sense::Forward, Projection::Left, 1, 0},
                                   {Sense::Forward, Projection::Right, 1, 2},
                                   {Sense::Unset, Projection::Left, 0, 0}};
  for (Case const& k : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(k.sense) << " " << static_cast<int>(k.projection));
    Fixture fx(defaultLaw());
    fx.settings.sense = k.sense;
    fx.settings.projection = k.projection;
    fx.unclassified.make();
    grafon::Scene const scene = locitest::sceneOf(fx.unclassified.geomObj(stateSpace));
    ASSERT_EQ(scene.size(), k.perLine * 3);
    if (k.perLine == 0) continue;
    grafon::Polyline const first = locitest::polylineOf(scene.members().front());
    ConsPoint<4> const& q = fx.unclassified.plCurve().front().front();
    EXPECT_EQ(first.vertex(0)[0], q.coords_.data_[k.firstCoordinate]);
    EXPECT_EQ(first.vertex(0)[1], q.coords_.data_[k.firstCoordinate + 1]);
  }
}

TEST(SecBifClassified, MakeRemakesTheLinesAndStoreKeepsItsOwnCurves) {
  Fixture fx(defaultLaw());
  fx.secBif.make();
  EXPECT_EQ(fx.unclassified.plCurve().size(), 3u);
  EXPECT_FALSE(fx.secBif.plCurve().empty());
  EXPECT_EQ(fx.secBif.name(), "Secondary Bifurcation");
  std::size_t const json = JSONTable::table().size();
  fx.secBif.store(false);
  EXPECT_EQ(JSONTable::table().size(), json);
  fx.secBif.store(true);
  ASSERT_EQ(JSONTable::table().size(), json + 1);
  EXPECT_EQ(JSONTable::table().back().label(), "Secondary Bifurcation");
  nlohmann::json const& value = JSONTable::table().back().value();
  ASSERT_EQ(value.size(), 2u);
  EXPECT_EQ(value.at("unclassifiedSecBif_.plCurve()").size(), 3u);
  EXPECT_EQ(value.at("classif_").at("classif_").at("plCurve_").size(), fx.secBif.plCurve().size());
  auto const copy = std::dynamic_pointer_cast<QuadSecBif>(Table<GeomRepresentable>::tableList().back().second);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(&copy->correspondence().curves(), &copy->plCurve());

  fx.unclassified.store(true);
  EXPECT_EQ(JSONTable::table().back().label(), "Unclassified Secondary Bifurcation");
  EXPECT_EQ(JSONTable::table().back().value().at("plCurve_").size(), 3u);
  EXPECT_EQ(JSONTable::table().back().value().at("plCurve_").at(0).size(), 20u);
}

// Degenerate direction cubics: a2 = 0 makes (1, 0) a root whose partner the
// slope formula of P, Q, R cannot give (0/0), and c1 = 0 makes the vertical
// direction a root the cubic in the slope cannot return.  Every pair stored
// is finite and a secondary bifurcation; a root whose partners are not
// finite (kappa = mu/2) gives an empty line.
TEST(SecBifLines, DegenerateRootsKeepTheirLinesAndTheirTruePartners) {
  struct Case {
    char const* name;
    Params law;
    double slope;      // the direction of the line checked: (1, slope), or vertical when infinite
    bool hasPartners;  // its partners are finite
  };
  // Duke (-1, 0, 0.25): a1 = -1, b2 = 1, a2 = 0; on v = 0.25 the partner is x' = -x/3.
  Params const dukeA2 = locitest::withViscosity(quadtest::dukeFlux(-1, 0, 0.25));
  // c1 = 0: the vertical line b1 u + e1 = 0, u = -0.4.
  Params const noC1 =
      locitest::withViscosity({0.3, 0.5, 0, 0.1, 0.2, -0.4, 0.7, 0.9, 0.1, -0.3}, locitest::skewViscosity);
  // a2 = 0 and a1 = 2 b2: kappa - mu/2 = b2 - a1/2 = 0 along (1, 0).
  Params const noPartner = locitest::withViscosity({2, 0.3, 1, 0, 0.1, 0, 1, 0.5, 0.2, 0});
  std::vector<Case> const cases = {
      {"a2 = 0", dukeA2, 0.0, true}, {"c1 = 0", noC1, INFINITY, true}, {"kappa = mu/2", noPartner, 0.0, false}};
  for (Case const& k : cases) {
    SCOPED_TRACE(k.name);
    Fixture fx(k.law);
    fx.unclassified.make();
    auto const& roots = fx.unclassified.roots();
    auto const found = std::find_if(roots.begin(), roots.end(), [&](double f) {
      return std::isinf(k.slope) ? std::isinf(f) : std::fabs(f - k.slope) < 1e-12;
    });
    ASSERT_NE(found, roots.end());
    auto const line = std::next(fx.unclassified.plCurve().begin(), found - roots.begin());
    for (auto const& other : fx.unclassified.plCurve())
      for (ConsPoint<4> const& q : other)
        for (double x : coordsOf(q)) EXPECT_TRUE(std::isfinite(x));
    if (!k.hasPartners) {
      EXPECT_TRUE(line->empty());
      continue;
    }
    ASSERT_EQ(line->size(), 20u);
    for (ConsPoint<4> const& q : *line) {
      std::array<double, 4> const x = coordsOf(q);
      if (std::isinf(k.slope)) {
        EXPECT_NEAR(x[0], -0.4, 1e-12);
        EXPECT_NEAR(x[2], x[0], 1e-12);
      } else {
        EXPECT_NEAR(x[3], x[1], 1e-12);
      }
      if (k.name == std::string("a2 = 0")) {
        EXPECT_NEAR(x[1], 0.25, 1e-12);
        EXPECT_NEAR(x[2], -x[0] / 3, 1e-12);
      }
      if (std::hypot(x[2] - x[0], x[3] - x[1]) < 1e-9) continue;
      PairResiduals const r = pairResiduals(k.law, x);
      EXPECT_NEAR(r.rankineHugoniot, 0, 1e-12);
      EXPECT_NEAR(r.leftEigen0, 0, 1e-12);
      EXPECT_NEAR(r.leftEigen1, 0, 1e-12);
    }
  }
}

// The secondary-bifurcation correspondence of a pick near the a2 = 0 line:
// the classified pairs are finite, so is the shock speed handed on.
TEST(SecBifClassified, ALineWithA2ZeroIsClassifiedWithFiniteSpeeds) {
  Fixture fx(locitest::withViscosity(quadtest::dukeFlux(-1, 0, 0.25)));
  fx.secBif.make();
  ASSERT_FALSE(fx.secBif.plCurve().empty());
  for (auto const& comp : fx.secBif.plCurve())
    for (ClassShockPoint<2> const& p : comp) {
      EXPECT_TRUE(std::isfinite(p.shockSpeed));
      EXPECT_NE(p.viscSignsType, ViscSignsType::Unknown);
    }
}

}  // namespace
