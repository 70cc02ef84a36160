// The inflection loci: the closed form against the inflection conditions
// (r an eigenvector of DF with l . D2F(r, r) = 0) computed from the flux,
// the sampling of each gap between kept angles, remaking after a law
// change, the classified locus made from a fresh unclassified one, the
// stored JSON forms and the traces.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include <tessik/Debug.h>
#include "loci/QuadInflection.h"
#include "loci/tests/LocusChecks.h"
#include "results/JSONTable.h"
#include "results/Table.h"
#include "tests/LociTestSupport.h"

namespace {

using locitest::Params;
using locitest::Settings;

struct Unclassified {
  explicit Unclassified(Settings& s)
      : grid1(VecMat::DVec<1>{0.0}, VecMat::DVec<1>{1.0}, VecMat::UVec<1>{11ul}),
        locus(s.law, s.scales, s.gridValues, grid1, s.sense, s.projection, s.mode) {}
  Grid<1> grid1;
  QuadUnclassifiedInflection locus;
};

// Residuals of the inflection conditions at (u, v) for direction angle phi:
// r^T_perp DF r = 0 and (DF - mu I) q(r) = 0 with q(r) = D2F(r, r) and mu
// the other eigenvalue tr DF - r^T DF r.
std::array<double, 3> inflectionResiduals(Params const& p, double u, double v, double phi) {
  auto const J = quadtest::jacobian(p, u, v);
  double const c = std::cos(phi), s = std::sin(phi);
  double const q0 = p[0] * c * c + 2 * p[1] * c * s + p[2] * s * s;
  double const q1 = p[5] * c * c + 2 * p[6] * c * s + p[7] * s * s;
  double const Jr0 = J[0] * c + J[1] * s, Jr1 = J[2] * c + J[3] * s;
  double const lambda = c * Jr0 + s * Jr1, mu = J[0] + J[3] - lambda;
  double const sc = locitest::scaleOf(u, v, lambda);
  double const qs = 1 + std::hypot(q0, q1);
  return {(-s * Jr0 + c * Jr1) / sc, ((J[0] - mu) * q0 + J[1] * q1) / (sc * qs),
          (J[2] * q0 + (J[3] - mu) * q1) / (sc * qs)};
}

struct Law {
  char const* name;
  Params params;
};

std::vector<Law> laws() {
  std::mt19937_64 rng(106);
  return {{"default", locitest::withViscosity(quadtest::dukeFlux(-1, 0.001, 0.25))},
          {"duke", locitest::withViscosity(quadtest::dukeFlux(3, -1, 0.001))},
          {"unbounded", locitest::withViscosity(quadtest::unboundedFlux(3, -0.5, 0.05), locitest::skewViscosity)},
          {"random", quadtest::randomParams(rng)},
          {"random", quadtest::randomParams(rng)}};
}

// The curves of one gap between kept angles lie in it, run in increasing
// angle and hold its base samples phi = lo + i h, i = 1 .. n - 1, whose
// inflection state lies in the box.
TEST(InflectionClosedForm, EachGapHoldsItsBaseSamplesOnTheLocus) {
  for (Law const& law : laws())
    for (unsigned long n : {10ul, 37ul}) {
      SCOPED_TRACE(testing::Message() << law.name << " N = " << n);
      Settings s(n);
      locitest::setParams(s.law, law.params);
      Unclassified u(s);
      u.locus.make();
      auto const& angles = u.locus.angles();
      ASSERT_GE(angles.size(), 2u);
      EXPECT_GE(u.locus.plCurve().size(), angles.size() - 1);
      double const h = 0.1 * std::numbers::pi / static_cast<double>(n);
      std::vector<double> stored;
      for (auto const& curve : u.locus.plCurve()) {
        if (curve.empty()) continue;
        double const t0 = curve.front().coords_.data_[2] * std::numbers::pi;
        auto gap = angles.begin();
        while (std::next(gap) != angles.end() && std::next(gap)->phi() <= t0 &&
               std::next(std::next(gap)) != angles.end())
          ++gap;
        double const lo = gap->phi(), hi = std::next(gap)->phi();
        double previous = -1;
        for (ConsPoint<3> const& p : curve) {
          double const t = p.coords_.data_[2];
          EXPECT_GT(t, previous);
          EXPECT_GE(t * std::numbers::pi, lo);
          EXPECT_LE(t * std::numbers::pi, hi);
          previous = t;
          stored.push_back(t * std::numbers::pi);
          auto const r =
              inflectionResiduals(law.params, p.coords_.data_[0], p.coords_.data_[1], t * std::numbers::pi);
          for (double x : r) EXPECT_NEAR(x, 0.0, 1e-9) << "at phi/pi = " << t;
        }
      }
      std::size_t missing = 0;
      for (auto a = angles.begin(), b = std::next(a); b != angles.end(); ++a, ++b) {
        double const gapCount = std::floor((b->phi() - a->phi()) / h);
        for (double i = 1; i < gapCount; ++i) {
          double const phi = (a->phi() + i * h) / std::numbers::pi * std::numbers::pi;
          locuscheck::Point const at = locuscheck::inflectionPointOf(law.params, phi);
          if (!(std::fabs(at.u) <= s.grid.upper()[0] && std::fabs(at.v) <= s.grid.upper()[1])) continue;
          bool found = false;
          for (double x : stored) found = found || std::fabs(x - phi) <= 1e-15;
          if (!found) ++missing;
        }
      }
      EXPECT_EQ(missing, 0u);
    }
}

TEST(InflectionClosedForm, DefaultLawAtTenSamplesIsSixCurvesOfTheirBaseSamplesAndEnds) {
  Settings s(10);
  Unclassified u(s);
  u.locus.make();
  ASSERT_EQ(u.locus.plCurve().size(), 6u);
  // The 15 base samples and the two ends of each gap, none of which is a
  // pole of the default law.
  for (auto const& curve : u.locus.plCurve()) EXPECT_GE(curve.size(), 17u);
}

TEST(InflectionClosedForm, MakeRebuildsFromTheCurrentLaw) {
  Settings s(10);
  Unclassified u(s);
  u.locus.make();
  auto const first = u.locus.plCurve();
  u.locus.make();
  EXPECT_EQ(u.locus.plCurve().size(), first.size());
  EXPECT_EQ(u.locus.plCurve().front().size(), first.front().size());
  EXPECT_EQ(u.locus.plCurve().front().front().coords_, first.front().front().coords_);

  Params const p = locitest::withViscosity(quadtest::unboundedFlux(3, -0.5, 0.05));
  locitest::setParams(s.law, p);
  u.locus.make();
  ASSERT_GE(u.locus.plCurve().size(), u.locus.angles().size() - 1);
  for (auto const& curve : u.locus.plCurve())
    for (ConsPoint<3> const& q : curve)
      for (double x :
           inflectionResiduals(p, q.coords_.data_[0], q.coords_.data_[1], q.coords_.data_[2] * std::numbers::pi))
        EXPECT_NEAR(x, 0.0, 1e-9);
}

TEST(InflectionClassified, MakeRunsTheUnclassifiedMakeFirstAndClassifiesItsCurves) {
  Settings s(10);
  Unclassified u(s);
  QuadInflection locus(u.locus, s.law, s.scales, s.family, s.sense, s.attributes, s.projection, s.interval);
  locus.make();
  ASSERT_FALSE(u.locus.plCurve().empty());
  std::size_t unclassified = 0, classified = 0;
  for (auto const& c : u.locus.plCurve()) unclassified += c.size();
  for (auto const& c : locus.plCurve()) classified += c.size();
  // The unclassified points of the slow family are classified (those at a
  // coincidence point, where both speeds are one, may count as either);
  // each change adds one shared point.
  Params const p = locitest::paramsOf(s.law);
  std::size_t slow = 0, either = 0;
  for (auto const& c : u.locus.plCurve())
    for (ConsPoint<3> const& q : c) {
      auto const J = quadtest::jacobian(p, q.coords_.data_[0], q.coords_.data_[1]);
      double const phi = q.coords_.data_[2] * std::numbers::pi, co = std::cos(phi), si = std::sin(phi);
      double const own = co * (J[0] * co + J[1] * si) + si * (J[2] * co + J[3] * si);
      double const mid = (J[0] + J[3]) / 2;
      if (std::fabs(own - mid) <= 1e-9 * (1 + std::fabs(mid)))
        ++either;
      else if (own < mid)
        ++slow;
    }
  EXPECT_LT(slow, unclassified);
  std::size_t const own = classified - 2 * locus.classification().changePointList_.size();
  EXPECT_GE(own, slow);
  EXPECT_LE(own, slow + either);
  EXPECT_EQ(locus.markers().points().size(), locus.classification().changePointList_.size());
  ASSERT_EQ(locus.rhCurve().size(), locus.plCurve().size());
  auto rh = locus.rhCurve().begin();
  for (auto const& comp : locus.plCurve()) {
    ASSERT_EQ(rh->size(), comp.size());
    auto q = rh->begin();
    for (ClassInflPoint<2> const& p : comp) {
      EXPECT_EQ(q->coords.data_[0], p.coords.data_[0]);
      EXPECT_EQ(q->coords.data_[3], p.coords.data_[1]);
      EXPECT_EQ(q->shockSpeed, p.shockSpeed);
      ++q;
    }
    ++rh;
  }
  EXPECT_EQ(locus.name(), "Inflection");
  EXPECT_EQ(u.locus.name(), "Unclassified Inflection");
}

TEST(InflectionClassified, StoreTrueAddsTheClassificationJson) {
  Settings s(10);
  Unclassified u(s);
  QuadInflection locus(u.locus, s.law, s.scales, s.family, s.sense, s.attributes, s.projection, s.interval);
  locus.make();
  std::size_t const json = JSONTable::table().size(), tables = Table<GeomRepresentable>::tableList().size();
  locus.store(false);
  EXPECT_EQ(JSONTable::table().size(), json);
  EXPECT_EQ(Table<GeomRepresentable>::tableList().size(), tables);
  locus.store(true);
  locus.store(true);
  ASSERT_EQ(JSONTable::table().size(), json + 2);
  ASSERT_EQ(Table<GeomRepresentable>::tableList().size(), tables + 2);
  for (std::size_t k : {json, json + 1}) {
    EXPECT_EQ(JSONTable::table()[k].label(), "Inflection");
    nlohmann::json const& value = JSONTable::table()[k].value();
    ASSERT_EQ(value.size(), 1u);
    // The locus's own object around the classification's.
    ASSERT_EQ(value.at("classif_").size(), 1u);
    EXPECT_EQ(value.at("classif_").at("classif_").at("plCurve_").size(), locus.plCurve().size());
  }
  EXPECT_EQ(Table<GeomRepresentable>::tableList().back().first, "Inflection");
}

TEST(InflectionTrace, HoopyDoopyLinesOnlyWhenTheNameIsSet) {
  Settings s(2);
  Unclassified u(s);
  testing::internal::CaptureStderr();
  u.locus.make();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  Debug::add("HoopyDoopy", "");
  testing::internal::CaptureStderr();
  u.locus.make();
  std::string const text = testing::internal::GetCapturedStderr();
  Debug::remove("HoopyDoopy");
  EXPECT_NE(text.find("loop: curr->phi, next->phi = 0 0.523224\n"), std::string::npos) << text;
  EXPECT_NE(text.find("sonicConstCoeff, sonicCoeff, kappa = "), std::string::npos) << text;
  EXPECT_NE(text.find("phi, c, s, u, v = 0.314159 0.951057 0.309017 "), std::string::npos) << text;
}

}  // namespace
