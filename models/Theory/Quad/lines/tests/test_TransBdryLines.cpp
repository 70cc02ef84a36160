// The transitional boundary lines: which viscous angles get a line, the
// transitional conditions of every sampled pair computed from the flux
// alone (Rankine-Hugoniot along r, the midpoint on the eigen-line of r,
// U+ sonic with the shock speed, the angle a zero of r_perp . B^-1 D2F(r, r)),
// the clipping to the box, the edge systems on hand-set angle values
// (singular systems, ties, a pair kept by its U-), the drawing and the
// stored copy.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "lines/QuadTransBdryLines.h"
#include "results/JSONTable.h"
#include "results/Table.h"
#include "space/SpaceType.h"
#include "tests/LociTestSupport.h"

namespace {

using locitest::Params;

struct Fixture {
  explicit Fixture(Params const& p, QuadTransitionalRegion r = QuadTransitionalRegion::All, unsigned long n = 10)
      : settings(n),
        box(VecMat::DVec<2>{-1.0, -1.0}, VecMat::DVec<2>{1.0, 1.0}),
        region(r),
        lines(settings.law, settings.scales, box, settings.sense, settings.projection, settings.attributes, region) {
    locitest::setParams(settings.law, p);
  }
  locitest::Settings settings;
  Boundary<2> box;
  QuadTransitionalRegion region;
  QuadTransBdryLines lines;
};

Params defaultLaw() { return locitest::withViscosity(quadtest::dukeFlux(-1, 0.001, 0.25)); }
Params oneAngleLaw() { return locitest::withViscosity(quadtest::dukeFlux(3, -1, 0.001)); }

// r_perp . B^-1 q(r), q(r) = D2F(r, r), relative to |q|.
double viscousForm(Params const& p, double theta) {
  double const c = std::cos(theta), s = std::sin(theta);
  double const q0 = p[0] * c * c + 2 * p[1] * c * s + p[2] * s * s;
  double const q1 = p[5] * c * c + 2 * p[6] * c * s + p[7] * s * s;
  double const det = p[10] * p[13] - p[11] * p[12];
  double const y0 = (p[13] * q0 - p[11] * q1) / det, y1 = (-p[12] * q0 + p[10] * q1) / det;
  return (-s * y0 + c * y1) / (1 + std::hypot(y0, y1));
}

struct PairResiduals {
  double parallel, midpointOnEigenLine, rankineHugoniot, sonicPlus;
};

// The transitional conditions of the pair (U-, U+) for the direction theta.
PairResiduals pairResiduals(Params const& p, std::array<double, 4> const& x, double theta) {
  double const c = std::cos(theta), s = std::sin(theta);
  double const du = x[2] - x[0], dv = x[3] - x[1];
  double const mu = (x[0] + x[2]) / 2, mv = (x[1] + x[3]) / 2;
  auto const J = quadtest::jacobian(p, mu, mv);
  double const Jr0 = J[0] * c + J[1] * s, Jr1 = J[2] * c + J[3] * s;
  double const sigma = c * Jr0 + s * Jr1;
  auto const Fm = quadtest::flux(p, x[0], x[1]);
  auto const Fp = quadtest::flux(p, x[2], x[3]);
  auto const Jp = quadtest::jacobian(p, x[2], x[3]);
  double const sc = 1 + std::hypot(x[0], x[1]) + std::hypot(x[2], x[3]) + std::fabs(sigma);
  double const rh = std::hypot(Fp[0] - Fm[0] - sigma * du, Fp[1] - Fm[1] - sigma * dv);
  double const det = (Jp[0] - sigma) * (Jp[3] - sigma) - Jp[1] * Jp[2];
  return {(-s * du + c * dv) / sc, (-s * Jr0 + c * Jr1) / sc, rh / (sc * sc), det / (sc * sc)};
}

std::array<double, 4> coordsOf(ConsPoint<4> const& p) {
  return {p.coords_.data_[0], p.coords_.data_[1], p.coords_.data_[2], p.coords_.data_[3]};
}

bool finite(std::array<double, 4> const& x) {
  for (double v : x)
    if (!std::isfinite(v)) return false;
  return true;
}

TEST(TransBdryLinesSelection, RegionAndAngleCountChooseTheLines) {
  struct Case {
    char const* name;
    Params law;
    QuadTransitionalRegion region;
    std::vector<int> angleIndices;  // the viscous angles that get a line, in order
  };
  std::vector<Case> const cases = {
      {"one angle, T1", oneAngleLaw(), QuadTransitionalRegion::T1, {}},
      {"one angle, T0", oneAngleLaw(), QuadTransitionalRegion::T0, {0}},
      {"one angle, All", oneAngleLaw(), QuadTransitionalRegion::All, {0}},
      {"three angles, All", defaultLaw(), QuadTransitionalRegion::All, {0, 1, 2}},
      {"three angles, T2", defaultLaw(), QuadTransitionalRegion::T2, {2}},
      {"three angles, T1", defaultLaw(), QuadTransitionalRegion::T1, {1}},
  };
  for (Case const& k : cases) {
    SCOPED_TRACE(k.name);
    Fixture f(k.law, k.region);
    f.lines.make();
    std::vector<double> angles;
    for (auto const& a : f.lines.viscAngles()) angles.push_back(a.phi());
    ASSERT_EQ(f.lines.lines().size(), k.angleIndices.size());
    auto line = f.lines.lines().begin();
    for (int index : k.angleIndices) {
      ASSERT_LT(static_cast<std::size_t>(index), angles.size());
      // The line belongs to that angle: its jumps point along it.
      for (ConsPoint<4> const& p : *line)
        EXPECT_NEAR(pairResiduals(k.law, coordsOf(p), angles[index]).parallel, 0, 1e-12);
      ++line;
    }
    if (k.angleIndices.empty()) {
      EXPECT_TRUE(f.lines.plCurve().empty());
      EXPECT_TRUE(f.lines.classification().changePointList_.empty());
      EXPECT_TRUE(f.lines.markers().points().empty());
    } else {
      EXPECT_FALSE(f.lines.plCurve().empty());
    }
  }
}

TEST(TransBdryLinesPoints, EveryPairIsATransitionalShockAndTheEndsTouchTheBox) {
  std::mt19937_64 rng(110);
  std::vector<Params> laws = {
      defaultLaw(), oneAngleLaw(),
      locitest::withViscosity(quadtest::unboundedFlux(3, -0.5, 0.05), locitest::skewViscosity)};
  for (int k = 0; k < 6; ++k) laws.push_back(quadtest::randomParams(rng));
  int checkedLines = 0;
  for (Params const& law : laws)
    for (unsigned long n : {10ul, 23ul}) {
      Fixture f(law, QuadTransitionalRegion::All, n);
      f.lines.make();
      std::vector<double> angles;
      for (auto const& a : f.lines.viscAngles()) angles.push_back(a.phi());
      for (double theta : angles) EXPECT_NEAR(viscousForm(law, theta), 0, 1e-9);
      // A line whose family misses the box is left out: a line belongs to the
      // viscous angle its jumps point along.
      for (auto const& line : f.lines.lines()) {
        SCOPED_TRACE(testing::Message() << "law " << (&law - laws.data()) << " N = " << n);
        std::array<double, 4> const x0 = coordsOf(line.front());
        double theta = angles.front();
        for (double a : angles)
          if (std::fabs(pairResiduals(law, x0, a).parallel) < std::fabs(pairResiduals(law, x0, theta).parallel))
            theta = a;
        ASSERT_EQ(line.size(), 2 * n);
        std::array<double, 4> const first = coordsOf(line.front()), last = coordsOf(line.back());
        if (!finite(first) || !finite(last)) continue;
        ++checkedLines;
        for (ConsPoint<4> const& p : line) {
          PairResiduals const r = pairResiduals(law, coordsOf(p), theta);
          EXPECT_NEAR(r.parallel, 0, 1e-9);
          EXPECT_NEAR(r.midpointOnEigenLine, 0, 1e-9);
          EXPECT_NEAR(r.rankineHugoniot, 0, 1e-9);
          EXPECT_NEAR(r.sonicPlus, 0, 1e-9);
        }
        double const tol = 1e-9;
        auto touches = [&](std::array<double, 4> const& x) {
          auto in = [&](double u, double v) { return std::fabs(u) <= 1 + tol && std::fabs(v) <= 1 + tol; };
          auto onEdgeLine = [&](double u, double v) {
            return std::fabs(std::fabs(u) - 1) <= tol || std::fabs(std::fabs(v) - 1) <= tol;
          };
          return (in(x[0], x[1]) || in(x[2], x[3])) && (onEdgeLine(x[0], x[1]) || onEdgeLine(x[2], x[3]));
        };
        EXPECT_TRUE(touches(first));
        EXPECT_TRUE(touches(last));
      }
    }
  EXPECT_GE(checkedLines, 8);
}

TEST(TransBdryLinesPoints, UMinusIsNotSonicInGeneral) {
  Params const law = defaultLaw();
  Fixture f(law);
  f.lines.make();
  ASSERT_FALSE(f.lines.lines().empty());
  auto const& line = f.lines.lines().front();
  std::array<double, 4> const x = coordsOf(line.front());
  std::array<double, 4> const swapped = {x[2], x[3], x[0], x[1]};
  double const theta = f.lines.viscAngles().front().phi() + std::numbers::pi;  // the same line, jump reversed
  EXPECT_GT(std::fabs(pairResiduals(law, swapped, theta).sonicPlus), 1e-6);
}

// Hand-set angle values: r = (1, 0), eigen-line direction (-B, A) = (0, 1),
// so U+- = (x0 +- w/2, y0 + t), in the box [-1, 1]^2.
struct EdgeCase {
  char const* name;
  std::array<double, 6> values;  // c, s, A, B, x0, y0
  std::array<double, 3> constraint;
  int singular;
  std::vector<std::array<double, 2>> kept;
};

TEST(TransBdryLinesEdges, EdgeSystemsKeepPairsWithAStateInTheBox) {
  std::vector<EdgeCase> const cases = {
      // t = 0: U- = (-1, 0) with U+ = (2, 0) outside is kept (w = 3).
      {"U- inside", {1, 0, 1, 0, 0.5, 0}, {0, 1, 0}, 4, {{-3, 0}, {1, 0}, {3, 0}, {-1, 0}}},
      // w = 0: only the y edges give pairs.
      {"w fixed", {1, 0, 1, 0, 0, 0}, {1, 0, 0}, 4, {{0, -1}, {0, 1}, {0, -1}, {0, 1}}},
      // above the box: every state has v = 5.
      {"missed", {1, 0, 1, 0, 0, 5}, {0, 1, 0}, 4, {}},
      // a constraint with no unknowns: every system singular, nothing kept.
      {"all singular", {1, 0, 1, 0, 0, 0}, {0, 0, 1}, 8, {}},
  };
  for (EdgeCase const& k : cases) {
    SCOPED_TRACE(k.name);
    Fixture f(defaultLaw());
    f.lines.angleValues() = k.values;
    testing::internal::CaptureStderr();
    f.lines.find_boundary_intersections(k.constraint[0], k.constraint[1], k.constraint[2]);
    std::string const err = testing::internal::GetCapturedStderr();
    std::string const warning = "WARNING: solve(A, b, x): matrix is singular; matrix A = ";
    int count = 0;
    for (std::size_t at = err.find(warning); at != std::string::npos; at = err.find(warning, at + 1)) ++count;
    EXPECT_EQ(count, k.singular);
    ASSERT_EQ(f.lines.intersections().size(), k.kept.size());
    for (std::size_t i = 0; i < k.kept.size(); ++i) {
      EXPECT_DOUBLE_EQ(f.lines.intersections()[i].data_[0], k.kept[i][0]);
      EXPECT_DOUBLE_EQ(f.lines.intersections()[i].data_[1], k.kept[i][1]);
    }
  }
}

TEST(TransBdryLinesEdges, LineRunsFromSmallestToLargestWAndTiesKeepTheEarliest) {
  struct Case {
    char const* name;
    std::array<double, 6> values;
    std::array<double, 3> constraint;
    std::array<double, 2> from, to;
  };
  std::vector<Case> const cases = {
      {"spread in w", {1, 0, 1, 0, 0.5, 0}, {0, 1, 0}, {-3, 0}, {3, 0}},
      {"all w equal: the first found", {1, 0, 1, 0, 0, 0}, {1, 0, 0}, {0, -1}, {0, -1}},
  };
  for (Case const& k : cases) {
    SCOPED_TRACE(k.name);
    Fixture f(defaultLaw(), QuadTransitionalRegion::All, 4);
    f.lines.angleValues() = k.values;
    testing::internal::CaptureStderr();
    f.lines.find_boundary_intersections(k.constraint[0], k.constraint[1], k.constraint[2]);
    testing::internal::GetCapturedStderr();
    auto const ends = f.lines.lineEnds();
    EXPECT_EQ(ends[0].data_[0], k.from[0]);
    EXPECT_EQ(ends[0].data_[1], k.from[1]);
    EXPECT_EQ(ends[1].data_[0], k.to[0]);
    EXPECT_EQ(ends[1].data_[1], k.to[1]);
  }

  // Samples: U+- = (0.5 +- w/2, t), from w = -3 to w = 3 in 8 equal steps.
  Fixture f(defaultLaw(), QuadTransitionalRegion::All, 4);
  f.lines.angleValues() = {1, 0, 1, 0, 0.5, 0};
  auto const line = f.lines.make_transBdry_line(VecMat::DVec<2>{-3.0, 0.0}, VecMat::DVec<2>{3.0, 0.0});
  ASSERT_EQ(line.size(), 8u);
  int i = 0;
  for (ConsPoint<4> const& p : line) {
    double const w = -3 + 6.0 * i++ / 7;
    std::array<double, 4> const x = coordsOf(p);
    EXPECT_NEAR(x[0], 0.5 - w / 2, 1e-14);
    EXPECT_NEAR(x[2], 0.5 + w / 2, 1e-14);
    EXPECT_EQ(x[1], 0);
    EXPECT_EQ(x[3], 0);
  }
  // A single kept pair: 2N copies of it.
  auto const same = f.lines.make_transBdry_line(VecMat::DVec<2>{0.0, -1.0}, VecMat::DVec<2>{0.0, -1.0});
  ASSERT_EQ(same.size(), 8u);
  for (ConsPoint<4> const& p : same) EXPECT_EQ(coordsOf(p), (std::array<double, 4>{0.5, -1, 0.5, -1}));
}

TEST(TransBdryLinesEdges, ABoxTheFamilyMissesGivesNoLine) {
  Fixture f(defaultLaw());
  f.box = Boundary<2>(VecMat::DVec<2>{100.0, 100.0}, VecMat::DVec<2>{100.0, 100.0});
  f.lines.make();
  EXPECT_EQ(f.lines.viscAngles().size(), 3u);
  EXPECT_TRUE(f.lines.lines().empty());
  EXPECT_TRUE(f.lines.plCurve().empty());
  EXPECT_TRUE(f.lines.markers().points().empty());
}

grafon::Space const stateSpace("Quad state space: (u, v)-space", 2);
grafon::Space const unmappedWaveMan("transitional test wave manifold without a map", 3);

TEST(TransBdryLinesGeometry, CurveSceneAndMarkersBySidesAndAttributes) {
  struct Case {
    char const* name;
    Sense sense;
    Projection projection;
    bool markers;
    std::size_t polylinesPerLine;
    std::size_t members;
  };
  std::vector<Case> const cases = {
      {"both sides with markers", Sense::Forward, Projection::Both, true, 2, 2},
      {"both sides, markers off", Sense::Forward, Projection::Both, false, 2, 1},
      {"left only", Sense::Forward, Projection::Left, true, 1, 2},
      {"neither side", Sense::Unset, Projection::Left, true, 0, 1},
  };
  for (Case const& k : cases) {
    SCOPED_TRACE(k.name);
    Fixture f(defaultLaw());
    f.settings.sense = k.sense;
    f.settings.projection = k.projection;
    f.settings.attributes.set(CurveAttributes::markers, k.markers);
    f.lines.make();
    grafon::Scene const scene = locitest::sceneOf(f.lines.geomObj(stateSpace));
    ASSERT_EQ(scene.size(), k.members);
    grafon::Scene const curves = locitest::sceneOf(scene.members().front());
    EXPECT_EQ(curves.size(), k.polylinesPerLine * f.lines.plCurve().size());
  }
  Fixture f(defaultLaw());
  f.lines.make();
  try {
    f.lines.geomObj(unmappedWaveMan);
    ADD_FAILURE() << "no exception";
  } catch (std::logic_error const& e) {
    EXPECT_EQ(std::string(e.what()),
              "ShockPointMap for spaceName 'transitional test wave manifold without a map' is not enrolled\n");
  }
}

TEST(TransBdryLinesGeometry, AMappedWaveManifoldWritesEveryVertexThroughItsMap) {
  grafon::Space const mapped("transitional test mapped wave manifold", 3);
  SpaceType::enrollShockPointMap(mapped.name(),
                                 [](ClassShockPoint<2> const& p, std::span<double> out, ConsLaw<2> const&) {
                                   out[0] = p.coords.data_[0] + p.coords.data_[2];
                                   out[1] = p.coords.data_[1] - p.coords.data_[3];
                                   out[2] = p.shockSpeed;
                                 });
  Fixture f(defaultLaw());
  f.settings.attributes.set(CurveAttributes::markers, true);
  f.lines.make();
  grafon::Scene const scene = locitest::sceneOf(f.lines.geomObj(mapped));
  ASSERT_EQ(scene.size(), 1u);  // neither side: no markers
  grafon::Scene const curves = locitest::sceneOf(scene.members().front());
  ASSERT_EQ(curves.size(), f.lines.plCurve().size());
  auto comp = f.lines.plCurve().begin();
  for (grafon::GeomObj const& member : curves.members()) {
    grafon::Polyline const polyline = locitest::polylineOf(member);
    std::size_t i = 0;
    for (ClassShockPoint<2> const& p : *comp) {
      EXPECT_EQ(polyline.vertex(i)[0], p.coords.data_[0] + p.coords.data_[2]);
      EXPECT_EQ(polyline.vertex(i)[1], p.coords.data_[1] - p.coords.data_[3]);
      EXPECT_EQ(polyline.vertex(i)[2], p.shockSpeed);
      ++i;
    }
    ++comp;
  }
}

TEST(TransBdryLinesStore, CopyUnderTheNameWithItsOwnCurves) {
  Fixture f(defaultLaw());
  f.lines.make();
  std::size_t const json = JSONTable::table().size();
  std::size_t const tables = Table<GeomRepresentable>::tableList().size();
  f.lines.store(false);
  EXPECT_EQ(JSONTable::table().size(), json);
  f.lines.store(true);
  ASSERT_EQ(JSONTable::table().size(), json + 1);
  ASSERT_EQ(Table<GeomRepresentable>::tableList().size(), tables + 1);
  EXPECT_EQ(JSONTable::table().back().label(), "Transitional Boundary Lines");
  nlohmann::json const& value = JSONTable::table().back().value();
  ASSERT_EQ(value.size(), 1u);
  EXPECT_TRUE(value.at("classif_").contains("actual_sense_"));
  EXPECT_EQ(value.at("classif_").at("classif_").at("plCurve_").size(), f.lines.plCurve().size());
  EXPECT_EQ(Table<GeomRepresentable>::tableList().back().first, "Transitional Boundary Lines");

  auto const copy =
      std::dynamic_pointer_cast<QuadTransBdryLines>(Table<GeomRepresentable>::tableList().back().second);
  ASSERT_NE(copy, nullptr);
  std::size_t const stored = copy->plCurve().size();
  f.region = QuadTransitionalRegion::T2;
  f.lines.make();
  EXPECT_EQ(&copy->correspondence().curves(), &copy->plCurve());
  EXPECT_EQ(copy->correspondence().curves().size(), stored);
  EXPECT_EQ(&f.lines.correspondence().curves(), &f.lines.plCurve());
  EXPECT_EQ(f.lines.name(), "Transitional Boundary Lines");
}

}  // namespace

namespace {

// The family of an angle written from the flux alone: r = (cos, sin), the
// midpoint M on the eigen-line of r (r_perp . DF(M) r = 0), U+- = M +- (w/2) r;
// det(DF(U+) - sigma I) with sigma = r . DF(M) r is w times a function
// linear in (w, t), whose zero line is the family.  Pairs are
// (U-.x, U-.y, U+.x, U+.y).
struct IndependentFamily {
  IndependentFamily(Params const& p, double theta) : law(p), c(std::cos(theta)), s(std::sin(theta)) {
    auto g = [&](double u, double v) {
      auto const J = quadtest::jacobian(law, u, v);
      return -s * (J[0] * c + J[1] * s) + c * (J[2] * c + J[3] * s);
    };
    double const g0 = g(0, 0), gu = g(1, 0) - g0, gv = g(0, 1) - g0;
    double const gg = gu * gu + gv * gv;
    m0 = {-g0 * gu / gg, -g0 * gv / gg};
    d = {-gv / std::sqrt(gg), gu / std::sqrt(gg)};
    double const p0 = reduced(1, 0), pw = reduced(2, 0) - p0, pt = reduced(1, 1) - p0;
    linearity = reduced(-0.7, 1.9) - (p0 + pw * (-1.7) + pt * 1.9);
    linearity /= 1 + std::fabs(p0) + std::fabs(pw) + std::fabs(pt);
    // psi0 + psiw w + psit t = 0 with psi0 = p0 - pw (the value at w = 0).
    double const psi0 = p0 - pw, nn = pw * pw + pt * pt;
    base = {-psi0 * pw / nn, -psi0 * pt / nn};
    along = {-pt / std::sqrt(nn), pw / std::sqrt(nn)};
  }
  std::array<double, 4> pair(double w, double t) const {
    double const mu = m0[0] + t * d[0], mv = m0[1] + t * d[1];
    return {mu - w / 2 * c, mv - w / 2 * s, mu + w / 2 * c, mv + w / 2 * s};
  }
  // det(DF(U+) - sigma I) / w.
  double reduced(double w, double t) const {
    std::array<double, 4> const x = pair(w, t);
    auto const Jm = quadtest::jacobian(law, (x[0] + x[2]) / 2, (x[1] + x[3]) / 2);
    double const sigma = c * (Jm[0] * c + Jm[1] * s) + s * (Jm[2] * c + Jm[3] * s);
    auto const J = quadtest::jacobian(law, x[2], x[3]);
    return ((J[0] - sigma) * (J[3] - sigma) - J[1] * J[2]) / w;
  }
  // The pair at tau along the zero line, with its w.
  std::array<double, 4> at(double tau, double& w) const {
    w = base[0] + tau * along[0];
    return pair(w, base[1] + tau * along[1]);
  }
  // The tau interval where the state at coordinates (first, first + 1) lies
  // in [lo, hi]^2; empty when lower > upper.
  std::array<double, 2> inBox(std::size_t first, double lo, double hi) const {
    double w0 = 0, w1 = 0;
    std::array<double, 4> const x0 = at(0, w0), x1 = at(1, w1);
    std::array<double, 2> range = {-INFINITY, INFINITY};
    for (std::size_t i = first; i < first + 2; ++i) {
      double const slope = x1[i] - x0[i];
      if (slope == 0) {
        if (x0[i] < lo || x0[i] > hi) range = {INFINITY, -INFINITY};
        continue;
      }
      double a = (lo - x0[i]) / slope, b = (hi - x0[i]) / slope;
      if (a > b) std::swap(a, b);
      range = {std::max(range[0], a), std::min(range[1], b)};
    }
    return range;
  }

  Params law;
  double c, s;
  std::array<double, 2> m0{}, d{}, base{}, along{};
  double linearity = 0;
};

}  // namespace

// Where a family's pairs have a state in the box is the union of two tau
// intervals (U- in the box, U+ in the box); the line runs over their hull,
// from the pair of smaller w to that of larger w, and an angle whose family
// misses the box has no line.  Ends solved on an edge land there only to
// rounding, which must not drop them.
TEST(TransBdryLinesEnds, EveryLineSpansTheWholeRangeWithAStateInTheBox) {
  std::mt19937_64 rng(190);
  struct Case {
    std::string name;
    Params law;
  };
  std::vector<Case> cases = {
      {"default law", defaultLaw()},
      {"one angle", oneAngleLaw()},
      {"unbounded, skew viscosity",
       locitest::withViscosity(quadtest::unboundedFlux(3, -0.5, 0.05), locitest::skewViscosity)}};
  std::uniform_real_distribution<double> unit(-1.0, 1.0), near(-0.3, 0.3);
  for (int k = 0; k < 40; ++k) {
    Params p{};
    for (int i = 0; i < 10; ++i) p[i] = unit(rng);
    p[10] = 1 + near(rng), p[11] = near(rng), p[12] = near(rng), p[13] = 1 + near(rng);
    cases.push_back({"random law " + std::to_string(k), p});
  }
  int lines = 0, meetingTheBox = 0;
  for (Case const& k : cases) {
    SCOPED_TRACE(k.name);
    Fixture f(k.law, QuadTransitionalRegion::All, 10);
    f.lines.make();
    auto line = f.lines.lines().begin();
    std::size_t angleIndex = 0;
    for (auto const& angle : f.lines.viscAngles()) {
      if (angleIndex++ == 3) break;
      IndependentFamily const family(k.law, angle.phi());
      ASSERT_NEAR(family.linearity, 0, 1e-9);
      std::array<double, 2> const minus = family.inBox(0, -1, 1), plus = family.inBox(2, -1, 1);
      bool const hasMinus = minus[0] <= minus[1], hasPlus = plus[0] <= plus[1];
      if (!hasMinus && !hasPlus) continue;
      ++meetingTheBox;
      double const lo = std::min(hasMinus ? minus[0] : INFINITY, hasPlus ? plus[0] : INFINITY);
      double const hi = std::max(hasMinus ? minus[1] : -INFINITY, hasPlus ? plus[1] : -INFINITY);
      double wLo = 0, wHi = 0;
      std::array<double, 4> endLo = family.at(lo, wLo), endHi = family.at(hi, wHi);
      if (wHi < wLo) std::swap(endLo, endHi);
      ASSERT_NE(line, f.lines.lines().end()) << "no line for angle " << angle.phi();
      std::array<double, 4> const first = coordsOf(line->front()), last = coordsOf(line->back());
      for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(first[i], endLo[i], 1e-8) << "angle " << angle.phi() << " first end, coordinate " << i;
        EXPECT_NEAR(last[i], endHi[i], 1e-8) << "angle " << angle.phi() << " last end, coordinate " << i;
      }
      ++line;
      ++lines;
    }
    EXPECT_EQ(line, f.lines.lines().end()) << "a line for no angle";
  }
  EXPECT_GE(lines, 40);
  EXPECT_EQ(lines, meetingTheBox);
}
