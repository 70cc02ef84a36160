// Completeness of the closed-form loci: on a table of laws (named ones and
// random ones with a fixed seed), every in-box branch of a fine-grid zero
// set of the locus' defining function, computed here from the flux alone,
// lies on the stored curves; in the box consecutive stored points are within
// the tracer's step (no segment joins across a pole); the classified
// inflection locus holds only points of its family and its change points lie
// on the locus.  The defining functions are those of LocusChecks.h.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <functional>
#include <limits>
#include <list>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "loci/QuadBogdanovTakens.h"
#include "loci/QuadCoincidence.h"
#include "loci/QuadInflection.h"
#include "loci/tests/LocusChecks.h"
#include "tests/LociTestSupport.h"

namespace {

using locitest::Params;
using locitest::Settings;
using namespace locuscheck;

constexpr double half = 2.0;  // the box [-2, 2]^2
constexpr unsigned long samples = 100;
constexpr unsigned long fineNodes = 401;  // the reference grid
constexpr double fineStep = 2 * half / (fineNodes - 1);
constexpr double hmax = 2 * half * std::numbers::sqrt2 / samples;  // the tracer's step over the box

bool inBox(Point const& p) { return std::fabs(p.u) <= half && std::fabs(p.v) <= half; }

FineGrid const referenceGrid{{-half, -half}, {half, half}, fineNodes};

// The longest segment of the curves with an end in the box.
double longestInBoxSegment(std::vector<Polyline> const& curves) {
  double longest = 0;
  for (Polyline const& c : curves)
    for (std::size_t k = 1; k < c.size(); ++k)
      if (inBox(c[k]) || inBox(c[k - 1]))
        longest = std::max(longest, std::hypot(c[k].u - c[k - 1].u, c[k].v - c[k - 1].v));
  return longest;
}

// DF symmetric (a2 = b1, b2 = c1, d2 = e1), DF = (0.1 u + 0.4 v - 0.4/3) I
// at the umbilic point (0, 2/3): the plane of the Jacobian's parts passes
// through the apex.
quadtest::Flux10 const symmetricFlux = {1, 0.5, -1, 0, 2.0 / 3, 0.5, -1, 0.3, 2.0 / 3, 0.4 / 3};
VecMat::DVec<2> const symmetricUmbilic{0.0, 2.0 / 3};
// No linear terms: every locus is made of rays from the origin.
quadtest::Flux10 const homogeneousFlux = {0.7, -0.4, 0.9, 0, 0, 0.3, 0.8, -0.6, 0, 0};

struct Law {
  std::string name;
  Params params;
  // The plane of the Jacobian's parts passes through the apex: the
  // coincidence and Bogdanov-Takens loci are the grid form, whose points are
  // a cell of the 41 x 41 grid apart.
  bool throughApex = false;
};

constexpr double gridCell = 2 * half * std::numbers::sqrt2 / 40;

std::vector<Law> laws() {
  std::vector<Law> table = {
      {"default", locitest::withViscosity(quadtest::dukeFlux(-1, 0.001, 0.25))},
      {"duke (3, -1, 0.001)", locitest::withViscosity(quadtest::dukeFlux(3, -1, 0.001))},
      {"unbounded (3, -0.5, 0.05)", locitest::withViscosity(quadtest::unboundedFlux(3, -0.5, 0.05))},
      {"unbounded (-1, 0.2, 0.1)", locitest::withViscosity(quadtest::unboundedFlux(-1, 0.2, 0.1))},
      {"unbounded, skew viscosity",
       locitest::withViscosity(quadtest::unboundedFlux(3, -0.5, 0.05), locitest::skewViscosity)},
      {"coincidence repro",
       locitest::withViscosity({0.21, 0.94, 0.57, 0.58, -0.89, -0.26, -0.83, -0.61, -0.57, 0.72})},
      {"symmetric Jacobian", locitest::withViscosity(symmetricFlux), true},
      {"homogeneous", locitest::withViscosity(homogeneousFlux, locitest::skewViscosity), true},
  };
  std::mt19937_64 rng(19);
  for (int k = 0; k < 8; ++k) table.push_back({"random " + std::to_string(k), quadtest::randomParams(rng)});
  return table;
}

// Tolerance of a zero-set point's distance to the stored curves: the
// interpolation error of the fine grid and the chords' sagitta.
constexpr double coverTolerance = 2 * fineStep;
// The step in the box, with rounding.
constexpr double stepTolerance = hmax * (1 + 1e-9);

struct Made {
  explicit Made(Params const& p)
      : s(samples, 1e-6, 41, half), grid1(VecMat::DVec<1>{0.0}, VecMat::DVec<1>{1.0}, VecMat::UVec<1>{11ul}) {
    locitest::setParams(s.law, p);
  }
  Settings s;
  Grid<1> grid1;
};

TEST(LociCompleteness, CoincidenceCoversTheZeroSetOfTheDiscriminant) {
  for (Law const& law : laws()) {
    SCOPED_TRACE(law.name);
    Made m(law.params);
    QuadCoincidence locus(m.s.law, m.s.scales, m.s.gridValues, m.s.attributes, m.s.projection, m.s.interval,
                          m.s.mode);
    locus.make();
    auto curves = polylines(locus.plCurve(), [](ClassPoint<2> const& q) { return Point{q.coords[0], q.coords[1]}; });
    for (ClassPoint<2> const& q : locus.isolatedCoincidencePoints())
      curves.push_back({Point{q.coords[0], q.coords[1]}});
    auto const zeros = zeroSet(referenceGrid, [&](double u, double v) { return disc(law.params, u, v); });
    Point example{};
    EXPECT_EQ(missed(zeros, curves, coverTolerance, &example), 0u)
        << "of " << zeros.size() << ", e.g. (" << example.u << ", " << example.v << ")";
    EXPECT_LE(longestInBoxSegment(curves), law.throughApex ? gridCell : stepTolerance);
  }
}

TEST(LociCompleteness, BogdanovTakensCoversTheZeroSetOfItsProduct) {
  std::vector<Law> table = laws();
  for (Law const& law : table) {
    SCOPED_TRACE(law.name);
    Made m(law.params);
    QuadBogdanovTakens locus(m.s.law, m.s.scales, m.s.gridValues, m.s.sense, m.s.attributes, m.s.projection,
                             m.s.interval, m.s.mode);
    locus.make();
    auto const curves = polylines(locus.plCurve(), [](ClassPoint<2> const& q) {
      return Point{q.coords[0], q.coords[1]};
    });
    auto const zeros =
        zeroSet(referenceGrid, [&](double u, double v) { return bogdanovTakensProduct(law.params, u, v); });
    Point example{};
    EXPECT_EQ(missed(zeros, curves, coverTolerance, &example), 0u)
        << "of " << zeros.size() << ", e.g. (" << example.u << ", " << example.v << ")";
    EXPECT_LE(longestInBoxSegment(curves), law.throughApex ? gridCell : stepTolerance);
  }
}

TEST(LociCompleteness, InflectionCoversTheZeroSetOfTheResultantFamilyByFamily) {
  for (Law const& law : laws()) {
    SCOPED_TRACE(law.name);
    Made m(law.params);
    QuadUnclassifiedInflection unclassified(m.s.law, m.s.scales, m.s.gridValues, m.grid1, m.s.sense, m.s.projection,
                                            m.s.mode);
    unclassified.make();
    auto const curves = polylines(unclassified.plCurve(), [](ConsPoint<3> const& q) {
      return Point{q.coords_[0], q.coords_[1]};
    });
    auto const zeros =
        zeroSet(referenceGrid, [&](double u, double v) { return inflectionResultant(law.params, u, v); });
    Point example{};
    EXPECT_EQ(missed(zeros, curves, coverTolerance, &example), 0u)
        << "of " << zeros.size() << ", e.g. (" << example.u << ", " << example.v << ")";
    EXPECT_LE(longestInBoxSegment(curves), stepTolerance);

    for (Family family : {Family::Slow, Family::Fast}) {
      std::size_t const k = family == Family::Fast ? 1 : 0;
      SCOPED_TRACE(k);
      QuadInflection locus(unclassified, m.s.law, m.s.scales, family, m.s.sense, m.s.attributes, m.s.projection,
                           m.s.interval);
      locus.make();
      auto const comps = polylines(locus.plCurve(), [](ClassInflPoint<2> const& q) {
        return Point{q.coords[0], q.coords[1]};
      });
      // A family's locus stops within a step of where the family changes.
      EXPECT_EQ(missed(ofFamily(law.params, zeros, k), comps, coverTolerance + hmax, &example), 0u)
          << "e.g. (" << example.u << ", " << example.v << ")";
      std::size_t wrong = 0;
      for (auto const& comp : locus.plCurve())
        for (ClassInflPoint<2> const& q : comp) {
          double const phi = std::numbers::pi * q.coords[2];
          std::size_t const of = familyOfDirection(law.params, q.coords[0], q.coords[1], phi);
          if (of != k && of != bothFamilies) ++wrong;
        }
      EXPECT_EQ(wrong, 0u);
      for (ClassInflPoint<2> const& q : locus.classification().changePointList_)
        EXPECT_LE(inflectionResidual(law.params, q.coords[0], q.coords[1], std::numbers::pi * q.coords[2]), 1e-9)
            << q.coords[0] << " " << q.coords[1];
    }
  }
}

// The repros: the points and branches the earlier sampling and degenerate
// rule lost.
TEST(LociRepros, CoincidenceOfARandomLawIsItsCurveNotTheOrigin) {
  Made m(locitest::withViscosity({0.21, 0.94, 0.57, 0.58, -0.89, -0.26, -0.83, -0.61, -0.57, 0.72}));
  m.s.scales.scales().front() = VecMat::DVec<2>(1.0, 0.0);
  QuadCoincidence locus(m.s.law, m.s.scales, m.s.gridValues, m.s.attributes, m.s.projection, m.s.interval, m.s.mode);
  locus.make();
  EXPECT_TRUE(locus.isolatedCoincidencePoints().empty());
  std::size_t inside = 0;
  for (auto const& curve : locus.plCurve())
    for (ClassPoint<2> const& q : curve) inside += inBox({q.coords[0], q.coords[1]}) ? 1 : 0;
  EXPECT_GT(inside, 100u);
}

TEST(LociRepros, SymmetricJacobianHasItsUmbilicPointAndInflectionLinesThroughIt) {
  Params const p = locitest::withViscosity(symmetricFlux);
  Made m(p);
  QuadCoincidence coincidence(m.s.law, m.s.scales, m.s.gridValues, m.s.attributes, m.s.projection, m.s.interval,
                              m.s.mode);
  coincidence.make();
  EXPECT_TRUE(coincidence.plCurve().empty());
  ASSERT_EQ(coincidence.isolatedCoincidencePoints().size(), 1u);
  ClassPoint<2> const& umbilic = coincidence.isolatedCoincidencePoints().front();
  auto const J = quadtest::jacobian(p, umbilic.coords[0], umbilic.coords[1]);
  EXPECT_NEAR(J[1], 0.0, 1e-12);  // DF a multiple of I
  EXPECT_NEAR(J[2], 0.0, 1e-12);
  EXPECT_NEAR(J[0] - J[3], 0.0, 1e-12);
  EXPECT_NEAR(umbilic.shockSpeed, J[0], 1e-12);
  EXPECT_NEAR(umbilic.coords[0], symmetricUmbilic[0], 1e-12);
  EXPECT_NEAR(umbilic.coords[1], symmetricUmbilic[1], 1e-12);

  QuadUnclassifiedInflection inflection(m.s.law, m.s.scales, m.s.gridValues, m.grid1, m.s.sense, m.s.projection,
                                        m.s.mode);
  inflection.make();
  std::size_t lines = 0;
  for (auto const& curve : inflection.plCurve()) {
    if (curve.size() < 50) continue;
    ++lines;
    // Each curve is straight, through the umbilic point.
    double const du = curve.back().coords_[0] - symmetricUmbilic[0],
                 dv = curve.back().coords_[1] - symmetricUmbilic[1];
    for (ConsPoint<3> const& q : curve)
      EXPECT_NEAR((q.coords_[0] - symmetricUmbilic[0]) * dv - (q.coords_[1] - symmetricUmbilic[1]) * du, 0.0, 1e-9);
  }
  EXPECT_GE(lines, 2u);
}

TEST(LociRepros, HomogeneousFluxInflectionIsRaysFromTheOrigin) {
  Made m(locitest::withViscosity(homogeneousFlux));
  QuadUnclassifiedInflection inflection(m.s.law, m.s.scales, m.s.gridValues, m.grid1, m.s.sense, m.s.projection,
                                        m.s.mode);
  inflection.make();
  std::size_t lines = 0;
  for (auto const& curve : inflection.plCurve()) {
    if (curve.empty()) continue;
    ++lines;
    double const du = curve.back().coords_[0], dv = curve.back().coords_[1];
    for (ConsPoint<3> const& q : curve) EXPECT_NEAR(q.coords_[0] * dv - q.coords_[1] * du, 0.0, 1e-9);
  }
  EXPECT_GE(lines, 1u);
}

TEST(LociRepros, DukeInflectionDiagonalCrossesTheBox) {
  Made m(locitest::withViscosity(quadtest::dukeFlux(3, -1, 0.001)));
  QuadUnclassifiedInflection inflection(m.s.law, m.s.scales, m.s.gridValues, m.grid1, m.s.sense, m.s.projection,
                                        m.s.mode);
  inflection.make();
  // The branch along u = v lives within 0.003 of phi = pi/2; on it the box's
  // diagonal is drawn from corner to corner.
  double lowest = 0, highest = 0;
  for (auto const& curve : inflection.plCurve())
    for (ConsPoint<3> const& q : curve)
      if (inBox({q.coords_[0], q.coords_[1]}) && std::fabs(q.coords_[0] - q.coords_[1]) < 0.01) {
        lowest = std::min(lowest, q.coords_[0]);
        highest = std::max(highest, q.coords_[0]);
      }
  EXPECT_LT(lowest, -half + hmax);
  EXPECT_GT(highest, half - hmax);
}

TEST(LociRepros, BogdanovTakensPiecesNextToThePolesAreDrawn) {
  Settings s(samples, 1e-6, 41, 3.0);
  locitest::setParams(s.law, locitest::withViscosity(quadtest::unboundedFlux(3, -0.5, 0.05)));
  QuadBogdanovTakens locus(s.law, s.scales, s.gridValues, s.sense, s.attributes, s.projection, s.interval, s.mode);
  locus.make();
  auto const curves = polylines(locus.plCurve(), [](ClassPoint<2> const& q) {
    return Point{q.coords[0], q.coords[1]};
  });
  for (Point const& p : {Point{0.695, 1.987}, Point{1.050, 3.0}, Point{-0.905, 1.207}, Point{-2.0, 2.667}})
    EXPECT_LE(distanceTo(curves, p), 0.01) << p.u << " " << p.v;
}

}  // namespace
