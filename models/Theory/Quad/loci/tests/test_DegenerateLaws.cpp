// The closed-form loci on the laws where part of the quadratic form
// vanishes or the normal forms meet their boundaries, made by the model
// inside the host over the model's own box, as the command-line host makes
// them: the Duke and Unbounded triples with a = 0, b = 0, c = 0 and
// 4a = 3b^2, a1 = a2 = 0, b1 = c1 = b2 = c2 = 0, homogeneous and decoupled
// fluxes, each with B = I and a non-identity B.  For every locus: every
// stored value finite, every point on its conditions (from the flux alone),
// every in-box branch of a fine-grid zero set of its defining function found,
// and the inflection locus's two forms agreeing family by family.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "framework/model/IOControl.h"
#include "framework/model/Nerin.h"
#include "loci/tests/LocusChecks.h"
#include "model/QuadModel.h"
#include "model/QuadModelResults.h"
#include "tests/LociTestSupport.h"

namespace {

using namespace locuscheck;

struct Law {
  std::string name;
  quadtest::Flux10 flux;
};

std::vector<Law> const& degenerateFluxes() {
  static std::vector<Law> const table = {
      {"Duke a = 0", quadtest::dukeFlux(0, -1, 0.1)},
      {"Duke b = 0", quadtest::dukeFlux(3, 0, 0.1)},
      {"Duke c = 0", quadtest::dukeFlux(3, -1, 0)},
      {"Duke a = b = 0", quadtest::dukeFlux(0, 0, 0.1)},
      {"Duke 4a = 3b^2 (3, 2, 0.25)", quadtest::dukeFlux(3, 2, 0.25)},
      {"Duke 4a = 3b^2 (0.75, 1, 0.1)", quadtest::dukeFlux(0.75, 1, 0.1)},
      {"Duke 4a = 3b^2 (0.75, -1, 0.001)", quadtest::dukeFlux(0.75, -1, 0.001)},
      {"Duke (1, 0, 0.001)", quadtest::dukeFlux(1, 0, 0.001)},
      {"Duke (3, -1, 0.001)", quadtest::dukeFlux(3, -1, 0.001)},
      {"Unbounded a = 0", quadtest::unboundedFlux(0, -0.5, 0.05)},
      {"Unbounded b = 0", quadtest::unboundedFlux(3, 0, 0.1)},
      {"Unbounded c = 0", quadtest::unboundedFlux(3, -0.5, 0)},
      {"Unbounded a = b = 0", quadtest::unboundedFlux(0, 0, 0.1)},
      {"Unbounded 4a = 3b^2", quadtest::unboundedFlux(0.75, 1, 0.1)},
      {"a1 = a2 = 0", {0, 0.5, -1, 0.2, 0.3, 0, 0.8, 0.4, -0.1, 0.6}},
      {"b1 = c1 = b2 = c2 = 0", {1, 0, 0, 0, 1, 0, 0, 0, -1, 0}},
      {"b1 = c1 = b2 = c2 = 0, coupled", {1, 0, 0, 0, 0.5, 0.3, 0, 0, 0.2, 1}},
      {"decoupled Burgers", {1, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
      {"homogeneous", {0.7, -0.4, 0.9, 0, 0, 0.3, 0.8, -0.6, 0, 0}},
      {"symmetric Jacobian", {1, 0.5, -1, 0, 2.0 / 3, 0.5, -1, 0.3, 2.0 / 3, 0.4 / 3}},
  };
  return table;
}

std::array<std::array<double, 4>, 2> const viscosities = {{{1, 0, 0, 1}, locitest::skewViscosity}};

// The model, its host and results, with a law set.
struct Made {
  explicit Made(Params const& p) : host(model, io), results(host, model.law()) {
    locitest::setParams(model.law(), p);
  }
  FineGrid grid(std::size_t nodes) const {
    Grid<2> const& g = const_cast<Nerin&>(host).gridValues().grid();
    return {{g.lower()[0], g.lower()[1]}, {g.upper()[0], g.upper()[1]}, nodes};
  }
  // The host's step over the box, diagonal / N.
  double step() const {
    FineGrid const g = grid(2);
    return std::hypot(g.upper.u - g.lower.u, g.upper.v - g.lower.v) /
           static_cast<double>(const_cast<Nerin&>(host).scales().n());
  }

  QuadModel model;
  IOControl io;
  Nerin host;
  QuadModelResults results;
};

constexpr std::size_t fineNodes = 301;
// Relative residual of a stored point's conditions.
constexpr double residualTolerance = 1e-9;

double jacobianScale(Params const& p, double u, double v) {
  auto const J = quadtest::jacobian(p, u, v);
  return 1 + std::fabs(J[0]) + std::fabs(J[1]) + std::fabs(J[2]) + std::fabs(J[3]);
}

// Real distinct eigenvalues, clearly: the resultant's sign changes there
// are real inflection states (elsewhere they may be complex ones).
bool strictlyHyperbolic(Params const& p, double u, double v) {
  double const sc = jacobianScale(p, u, v);
  return disc(p, u, v) > 1e-6 * sc * sc;
}

// The inflection resultant where it is above its rounding (Hadamard's bound
// of the Sylvester matrix times resultantNoise), 0 elsewhere: on degenerate
// laws it can vanish to high order, and its rounding must not count as sign
// changes.
constexpr double resultantNoise = 1e-9;
double resolvedResultant(Params const& p, double u, double v) {
  auto const f = inflectionForms(p, u, v);
  double bound = 1;
  auto const rowNorm = [](Form const& g) {
    double sum = 0;
    for (double x : g) sum += x * x;
    return std::sqrt(sum);
  };
  bound *= std::pow(rowNorm(f[0]), static_cast<double>(f[1].size() - 1)) *
           std::pow(rowNorm(f[1]), static_cast<double>(f[0].size() - 1));
  double const r = resultant(f[0], f[1]);
  return std::fabs(r) > resultantNoise * bound ? r : 0.0;
}

// DF a multiple of I: every direction is an eigenvector, and the families
// are not defined.
bool umbilic(Params const& p, Point const& z) {
  auto const J = quadtest::jacobian(p, z.u, z.v);
  double const sc = jacobianScale(p, z.u, z.v);
  return std::hypot(J[0] - J[3], J[1], J[2]) <= 1e-9 * sc;
}

// Distance within which a zero-set point counts as found: the fine grid's
// interpolation and a chord's sagitta at the host's step.
double coverTolerance(FineGrid const& g, double step) { return 2 * std::hypot(g.step(0), g.step(1)) + 0.1 * step; }

template <class Curves>
std::size_t nonFinite(Curves const& curves) {
  std::size_t n = 0;
  for (auto const& curve : curves)
    for (auto const& q : curve) {
      for (double x : q.coords.data_) n += std::isfinite(x) ? 0 : 1;
      n += std::isfinite(q.shockSpeed) ? 0 : 1;
    }
  return n;
}

std::string traceOf(Law const& law, std::array<double, 4> const& b) {
  std::ostringstream os;
  os << law.name << ", B = (" << b[0] << ", " << b[1] << ", " << b[2] << ", " << b[3] << ")";
  return os.str();
}

TEST(DegenerateLaws, InflectionIsFiniteOnItsConditionsCompleteAndAgreesWithItsClassifiedForm) {
  for (Law const& law : degenerateFluxes())
    for (auto const& b : viscosities) {
      SCOPED_TRACE(traceOf(law, b));
      Params const p = locitest::withViscosity(law.flux, b);
      Made m(p);
      QuadUnclassifiedInflection& unclassified = m.results.modelUnclassifiedInflection();
      unclassified.make();

      std::size_t bad = 0, infinite = 0;
      for (auto const& curve : unclassified.plCurve())
        for (ConsPoint<3> const& q : curve) {
          double const u = q.coords_[0], v = q.coords_[1], phi = std::numbers::pi * q.coords_[2];
          if (!std::isfinite(u) || !std::isfinite(v) || !std::isfinite(phi)) {
            ++infinite;
            continue;
          }
          double const sc = jacobianScale(p, u, v);
          if (!(inflectionResidual(p, u, v, phi) <= residualTolerance) || disc(p, u, v) < -1e-9 * sc * sc) ++bad;
        }
      EXPECT_EQ(infinite, 0u);
      EXPECT_EQ(bad, 0u);

      FineGrid const grid = m.grid(fineNodes);
      auto const curves = polylines(unclassified.plCurve(), [](ConsPoint<3> const& q) {
        return Point{q.coords_[0], q.coords_[1]};
      });
      std::vector<Point> zeros;
      for (Point const &z : zeroSet(
               grid, [&](double u, double v) { return resolvedResultant(p, u, v); },
               [&](double u, double v) { return strictlyHyperbolic(p, u, v); }))
        if (!umbilic(p, z)) zeros.push_back(z);
      double const tolerance = coverTolerance(grid, m.step());
      Point example{};
      EXPECT_EQ(missed(zeros, curves, tolerance, &example), 0u)
          << "of " << zeros.size() << ", e.g. (" << example.u << ", " << example.v << ")";

      for (Family family : {Family::Slow, Family::Fast}) {
        std::size_t const k = family == Family::Fast ? 1 : 0;
        SCOPED_TRACE(k);
        m.host.settings().inflectionFamily.value() = family;
        QuadInflection& classified = m.results.modelInflection();
        classified.make();
        EXPECT_EQ(nonFinite(classified.plCurve()), 0u);
        auto const comps = polylines(classified.plCurve(), [](ClassInflPoint<2> const& q) {
          return Point{q.coords[0], q.coords[1]};
        });
        // Each classified point is an inflection point near the unclassified
        // curves, and each unclassified point of the family lies on the
        // classified ones (a family's curve stops within a step of where the
        // family changes).
        std::size_t off = 0, lost = 0;
        for (auto const& comp : classified.plCurve())
          for (ClassInflPoint<2> const& q : comp) {
            double const u = q.coords[0], v = q.coords[1], phi = std::numbers::pi * q.coords[2];
            bool const on = inflectionResidual(p, u, v, phi) <= residualTolerance;
            off += on && distanceTo(curves, {u, v}) <= m.step() ? 0 : 1;
          }
        for (auto const& curve : unclassified.plCurve())
          for (ConsPoint<3> const& q : curve) {
            double const phi = std::numbers::pi * q.coords_[2];
            if (familyOfDirection(p, q.coords_[0], q.coords_[1], phi) != k) continue;
            lost += distanceTo(comps, {q.coords_[0], q.coords_[1]}) <= m.step() + tolerance ? 0 : 1;
          }
        EXPECT_EQ(off, 0u);
        EXPECT_EQ(lost, 0u);
      }
    }
}

TEST(DegenerateLaws, CoincidenceIsFiniteOnItsConditionsAndComplete) {
  for (Law const& law : degenerateFluxes())
    for (auto const& b : viscosities) {
      SCOPED_TRACE(traceOf(law, b));
      Params const p = locitest::withViscosity(law.flux, b);
      Made m(p);
      QuadCoincidence& locus = m.results.modelCoincidence();
      locus.make();
      EXPECT_EQ(nonFinite(locus.plCurve()), 0u);
      auto curves = polylines(locus.plCurve(), [](ClassPoint<2> const& q) {
        return Point{q.coords[0], q.coords[1]};
      });
      for (ClassPoint<2> const& q : locus.isolatedCoincidencePoints())
        curves.push_back({Point{q.coords[0], q.coords[1]}});
      std::size_t bad = 0;
      for (auto const& curve : locus.plCurve())
        for (ClassPoint<2> const& q : curve) {
          auto const r = locitest::coincidenceResiduals(p, q.coords[0], q.coords[1], q.shockSpeed);
          if (!(std::fabs(r.first) <= residualTolerance && std::fabs(r.second) <= residualTolerance)) ++bad;
        }
      EXPECT_EQ(bad, 0u);
      FineGrid const grid = m.grid(fineNodes);
      auto const zeros = zeroSet(grid, [&](double u, double v) { return disc(p, u, v); });
      // The grid form (laws whose eigen-lines meet in one state) is a cell
      // of the host's grid from the zero set.
      double const cell = std::hypot(grid.upper.u - grid.lower.u, grid.upper.v - grid.lower.v) /
                          static_cast<double>(Nerin::gridPoints - 1);
      Point example{};
      EXPECT_EQ(missed(zeros, curves, coverTolerance(grid, m.step()) + cell, &example), 0u)
          << "of " << zeros.size() << ", e.g. (" << example.u << ", " << example.v << ")";
    }
}

TEST(DegenerateLaws, BogdanovTakensIsFiniteOnItsConditionsAndComplete) {
  for (Law const& law : degenerateFluxes())
    for (auto const& b : viscosities) {
      SCOPED_TRACE(traceOf(law, b));
      Params const p = locitest::withViscosity(law.flux, b);
      Made m(p);
      QuadBogdanovTakens& locus = m.results.modelBogdanovTakens();
      locus.make();
      EXPECT_EQ(nonFinite(locus.plCurve()), 0u);
      auto const curves = polylines(locus.plCurve(), [](ClassPoint<2> const& q) {
        return Point{q.coords[0], q.coords[1]};
      });
      std::size_t bad = 0;
      for (auto const& curve : locus.plCurve())
        for (ClassPoint<2> const& q : curve) {
          auto const r = locitest::bogdanovTakensResiduals(p, q.coords[0], q.coords[1], q.shockSpeed);
          if (!(std::fabs(r.first) <= residualTolerance && std::fabs(r.second) <= residualTolerance)) ++bad;
        }
      EXPECT_EQ(bad, 0u);
      FineGrid const grid = m.grid(fineNodes);
      double const cell = std::hypot(grid.upper.u - grid.lower.u, grid.upper.v - grid.lower.v) /
                          static_cast<double>(Nerin::gridPoints - 1);
      auto const zeros = zeroSet(grid, [&](double u, double v) { return bogdanovTakensProduct(p, u, v); });
      Point example{};
      EXPECT_EQ(missed(zeros, curves, coverTolerance(grid, m.step()) + cell, &example), 0u)
          << "of " << zeros.size() << ", e.g. (" << example.u << ", " << example.v << ")";
    }
}

}  // namespace

// A law whose closed forms overflow is not sampled: each locus says so and
// stores no point.
TEST(DegenerateLaws, HugeCoefficientsAreRefusedWithAWarningAndNoPoint) {
  Params const p =
      locitest::withViscosity({1e300, -1e300, 1e300, 0, 1e300, 1e300, 1e300, -1e300, 0, 1e300}, {1, -5, 5, 1});
  Made m(p);
  testing::internal::CaptureStderr();
  m.results.modelUnclassifiedInflection().make();
  m.results.modelCoincidence().make();
  m.results.modelBogdanovTakens().make();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "WARNING: QuadUnclassifiedInflection::make(): the flux coefficients are too large to sample the "
            "inflection locus; it is left empty\n"
            "WARNING: QuadCoincidence::make(): the flux coefficients are too large to sample the coincidence "
            "locus; it is left empty\n"
            "WARNING: QuadBogdanovTakens::make(): the flux coefficients are too large to sample the "
            "Bogdanov-Takens locus; it is left empty\n");
  std::size_t points = 0;
  for (auto const& c : m.results.modelUnclassifiedInflection().plCurve()) points += c.size();
  for (auto const& c : m.results.modelCoincidence().plCurve()) points += c.size();
  for (auto const& c : m.results.modelBogdanovTakens().plCurve()) points += c.size();
  EXPECT_EQ(points, 0u);
  EXPECT_TRUE(m.results.modelCoincidence().isolatedCoincidencePoints().empty());
}

// The repros of the degenerate laws, by what the mathematics gives.
TEST(DegenerateLaws, InflectionReprosGiveTheTrueLocus) {
  struct Row {
    char const* name;
    quadtest::Flux10 flux;
    // A state of the locus in the box, or none (the locus is empty).
    bool empty;
    Point on;
  };
  Row const rows[] = {
      // DF = [[u, 1], [-1, 0]]: real eigenvalues for |u| >= 2, where
      // lambda'(u) does not vanish.
      {"F = (u^2/2 + v, -u)", {1, 0, 0, 0, 1, 0, 0, 0, -1, 0}, true, {}},
      // Both families genuinely nonlinear off the line u = v of DF = u I.
      {"decoupled Burgers", {1, 0, 0, 0, 0, 0, 0, 1, 0, 0}, true, {}},
      // DF = [[u, v + c], [v - c, u]]: l . D2F(r, r) / (l . r) = 2v + c
      // vanishes only inside the strip |v| < c of complex eigenvalues.
      {"Duke (1, 0, 0.001)", quadtest::dukeFlux(1, 0, 0.001), true, {}},
      // On v = 0.1, r0 = (1, 0) is an eigenvector and D2F(r0, r0) = 0.
      {"Duke (0, 0, 0.1)", quadtest::dukeFlux(0, 0, 0.1), false, {1.5, 0.1}},
      {"Duke (0, 0, 0.1), u < 0", quadtest::dukeFlux(0, 0, 0.1), false, {-1.5, 0.1}},
      // D2F(r0, r0) = 0 for r0 = (1, -1) (4a = 3b^2); r0 is an eigenvector on
      // u + v = 1/4.
      {"Duke (3, 2, 0.25)", quadtest::dukeFlux(3, 2, 0.25), false, {-1.0, 1.25}},
  };
  for (Row const& row : rows) {
    SCOPED_TRACE(row.name);
    Made m(locitest::withViscosity(row.flux));
    testing::internal::CaptureStderr();
    QuadUnclassifiedInflection& locus = m.results.modelUnclassifiedInflection();
    locus.make();
    std::string const err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("WARNING: QuadUnclassifiedInflection"), std::string::npos) << err;
    auto const curves = polylines(locus.plCurve(), [](ConsPoint<3> const& q) {
      return Point{q.coords_[0], q.coords_[1]};
    });
    std::size_t points = 0;
    for (Polyline const& c : curves) points += c.size();
    if (row.empty)
      EXPECT_EQ(points, 0u);
    else
      EXPECT_LE(distanceTo(curves, row.on), 1e-9);
  }
}

// Families linearly degenerate at every state: F = (u^2/2, v), where
// r = (0, 1) is an eigenvector of DF = [[u, 0], [0, 1]] everywhere, of the
// constant eigenvalue 1 (the other family, lambda = u along (1, 0), is
// genuinely nonlinear); the linear flux with DF = [[2, 1], [1, 2]], both of
// whose families are, along the directions pi/4 and 3 pi/4.
TEST(DegenerateLaws, AFamilyLinearlyDegenerateEverywhereIsSaidAndLeftOut) {
  struct Row {
    quadtest::Flux10 flux;
    char const* warnings;
  };
  Row const rows[] = {
      {{1, 0, 0, 0, 0, 0, 0, 0, 0, 1},
       "WARNING: QuadUnclassifiedInflection::make(): every state is an inflection state of the family of "
       "direction 1.5708; the locus is left without it\n"},
      {{0, 0, 0, 2, 1, 0, 0, 0, 1, 2},
       "WARNING: QuadUnclassifiedInflection::make(): every state is an inflection state of the family of "
       "direction 0.785398; the locus is left without it\n"
       "WARNING: QuadUnclassifiedInflection::make(): every state is an inflection state of the family of "
       "direction 2.35619; the locus is left without it\n"},
  };
  for (Row const& row : rows) {
    Made m(locitest::withViscosity(row.flux));
    testing::internal::CaptureStderr();
    QuadUnclassifiedInflection& locus = m.results.modelUnclassifiedInflection();
    locus.make();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), row.warnings);
    std::size_t points = 0;
    for (auto const& c : locus.plCurve()) points += c.size();
    EXPECT_EQ(points, 0u);
  }
}
