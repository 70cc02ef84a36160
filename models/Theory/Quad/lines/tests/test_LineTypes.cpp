// The types along the secondary-bifurcation and transitional boundary
// lines against mathematics: one state of every pair is sonic by
// construction (U+ of a transitional pair, U2 of a secondary bifurcation),
// so one eigenvalue of B^-1 (DF - sigma I) there is exactly 0 and the
// state's kind is that of the other eigenvalue, the trace.  The type of a
// pair is computed here on a fine grid of each line, and the classification
// must change type exactly where that type changes: no change point from
// the rounding of the zero eigenvalue.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <list>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "lines/QuadSecBif.h"
#include "lines/QuadTransBdryLines.h"
#include "tests/LociTestSupport.h"

namespace {

using locitest::Params;

enum Kind { Source, Sink, Saddle, SpiralSource, SpiralSink, Center, Degenerate };

// B^-1 (DF(U) - sigma I) as trace and determinant.
std::pair<double, double> viscousTraceDet(Params const& p, double u, double v, double sigma) {
  auto const J = quadtest::jacobian(p, u, v);
  double const a = J[0] - sigma, b = J[1], c = J[2], d = J[3] - sigma;
  double const detB = p[10] * p[13] - p[11] * p[12];
  double const i00 = p[13] / detB, i01 = -p[11] / detB, i10 = -p[12] / detB, i11 = p[10] / detB;
  double const m00 = i00 * a + i01 * c, m01 = i00 * b + i01 * d, m10 = i10 * a + i11 * c, m11 = i10 * b + i11 * d;
  return {m00 + m11, m00 * m11 - m01 * m10};
}

Kind kindOf(double trace, double det) {
  if (det < 0) return Saddle;
  double const disc = trace * trace - 4 * det;
  if (disc < 0) return trace > 0 ? SpiralSource : trace < 0 ? SpiralSink : Center;
  return trace > 0 ? Source : Sink;
}

// The type of the pair (U1, U2) with U2 sonic: the pair of kinds.
int typeOf(Params const& p, std::array<double, 4> const& x) {
  auto const F1 = quadtest::flux(p, x[0], x[1]);
  auto const F2 = quadtest::flux(p, x[2], x[3]);
  double const du = x[2] - x[0], dv = x[3] - x[1];
  double const sigma = ((F2[0] - F1[0]) * du + (F2[1] - F1[1]) * dv) / (du * du + dv * dv);
  auto const [tr1, det1] = viscousTraceDet(p, x[0], x[1], sigma);
  auto const [tr2, det2] = viscousTraceDet(p, x[2], x[3], sigma);
  (void)det2;  // zero: U2 is sonic
  Kind const sonic = tr2 > 0 ? Source : tr2 < 0 ? Sink : Degenerate;
  return 7 * kindOf(tr1, det1) + sonic;
}

std::array<double, 4> coordsOf(ConsPoint<4> const& q) {
  return {q.coords_.data_[0], q.coords_.data_[1], q.coords_.data_[2], q.coords_.data_[3]};
}

// The type changes along the chord of a line (its pairs are affine in the
// line's parameter) on a grid of n + 1 pairs.
std::size_t typeChanges(Params const& p, std::list<ConsPoint<4>> const& line, std::size_t n) {
  if (line.size() < 2) return 0;
  std::array<double, 4> const a = coordsOf(line.front()), b = coordsOf(line.back());
  std::size_t changes = 0;
  int previous = -1;
  for (std::size_t i = 0; i <= n; ++i) {
    double const lambda = static_cast<double>(i) / static_cast<double>(n);
    std::array<double, 4> x{};
    for (std::size_t k = 0; k < 4; ++k) x[k] = (1 - lambda) * a[k] + lambda * b[k];
    int const type = typeOf(p, x);
    if (previous >= 0 && type != previous) ++changes;
    previous = type;
  }
  return changes;
}

struct Case {
  std::string name;
  Params law;
};

// Three named laws and generic ones: flux coefficients uniform in [-1, 1],
// B = I + uniform(-0.3, 0.3).
std::vector<Case> laws() {
  std::vector<Case> cases = {
      {"default law", locitest::withViscosity(quadtest::dukeFlux(-1, 0.001, 0.25))},
      {"Duke (3, -1, 0.001)", locitest::withViscosity(quadtest::dukeFlux(3, -1, 0.001))},
      {"unbounded, skew viscosity",
       locitest::withViscosity(quadtest::unboundedFlux(3, -0.5, 0.05), locitest::skewViscosity)}};
  std::mt19937_64 rng(191);
  std::uniform_real_distribution<double> unit(-1.0, 1.0), near(-0.3, 0.3);
  for (int k = 0; k < 8; ++k) {
    Params p{};
    for (int i = 0; i < 10; ++i) p[i] = unit(rng);
    p[10] = 1 + near(rng), p[11] = near(rng), p[12] = near(rng), p[13] = 1 + near(rng);
    cases.push_back({"random law " + std::to_string(k), p});
  }
  return cases;
}

std::size_t const fine = 20000;

// For each law: make(settings, box) makes a locus and returns its
// unclassified lines and its classification; the change points must be the
// type changes counted on the fine grids, each line one component more.
template <class Make>
void expectChangesWhereTheTypeChanges(Make const& make) {
  int lines = 0;
  std::size_t changes = 0;
  for (Case const& k : laws()) {
    SCOPED_TRACE(k.name);
    locitest::Settings settings(300);
    locitest::setParams(settings.law, k.law);
    Boundary<2> const box(VecMat::DVec<2>{-1.0, -1.0}, VecMat::DVec<2>{1.0, 1.0});
    auto const [unclassified, classification] = make(settings, box);
    std::size_t expected = 0, nonEmpty = 0;
    for (auto const& line : unclassified) {
      expected += typeChanges(k.law, line, fine);
      nonEmpty += line.empty() ? 0 : 1;
      ++lines;
    }
    EXPECT_EQ(classification.changePointList_.size(), expected);
    EXPECT_EQ(classification.plCurve_.size(), nonEmpty + expected);
    changes += expected;
  }
  EXPECT_GE(lines, 15);
  EXPECT_GE(changes, 10u) << "too few real type changes to tell";
}

using Lines = std::list<std::list<ConsPoint<4>>>;

TEST(LineTypes, TransitionalLinesChangeTypeOnlyWhereTheTypeChanges) {
  expectChangesWhereTheTypeChanges([](locitest::Settings& settings, Boundary<2> const& box) {
    QuadTransitionalRegion region = QuadTransitionalRegion::All;
    QuadTransBdryLines tbl(settings.law, settings.scales, box, settings.sense, settings.projection,
                           settings.attributes, region);
    tbl.make();
    return std::pair<Lines, SecBifClassification>(tbl.lines(), tbl.classification());
  });
}

TEST(LineTypes, SecondaryBifurcationLinesChangeTypeOnlyWhereTheTypeChanges) {
  expectChangesWhereTheTypeChanges([](locitest::Settings& settings, Boundary<2> const& box) {
    QuadSecBifLineLabel const label = QuadSecBifLineLabel::All;
    bool const flag = false;
    double const number = 0;
    QuadUnclassifiedSecBif unclassified(settings.law, settings.scales, settings.grid, settings.grid, settings.mode,
                                        flag, number, box, settings.sense, settings.projection, label);
    QuadSecBif secBif(unclassified, settings.law, settings.scales, settings.sense, settings.projection,
                      settings.attributes);
    secBif.make();
    return std::pair<Lines, SecBifClassification>(unclassified.plCurve(), secBif.classification());
  });
}

}  // namespace
