// The double-sonic lines: which angles get a line, the conditions of every
// sampled pair computed from the flux alone (det M_r = 0 at the angle, the
// pair mirrored about P on the line, Rankine-Hugoniot, and both states
// sonic with the shock speed), the clipping failure, and the classified
// locus with its stored copy.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "lines/QuadDoubleSonic.h"
#include "results/JSONTable.h"
#include "results/Table.h"
#include "tests/LociTestSupport.h"

namespace {

using locitest::Params;

// Holds every object the two loci are built from; since `unclassified` and `doubleSonic` are
// declared after `box`, `label`, `left`, `right`, `flag` and `number`, those are initialised
// before the loci are built. The tests later assign `box`, `left` and `right` and expect `make()`
// to see the new values.
struct Fixture {
  explicit Fixture(Params const& p, QuadDoubleSonicLineLabel l = QuadDoubleSonicLineLabel::All, unsigned long n = 10)
      : settings(n),
        box(VecMat::DVec<2>{-1.0, -1.0}, VecMat::DVec<2>{1.0, 1.0}),
        label(l),
        unclassified(settings.law, settings.scales, settings.grid, settings.grid, settings.mode, flag, number, box,
                     left, right, settings.sense, settings.projection, label),
        doubleSonic(unclassified, settings.law, settings.scales, left, right, settings.sense, settings.projection,
                    settings.attributes) {
    // Runs in the constructor body, after both loci are built, so the flux parameters only need to
    // be in place by the time `make()` is called.
    locitest::setParams(settings.law, p);
  }
  locitest::Settings settings;
  Boundary<2> box;
  QuadDoubleSonicLineLabel label;
  Family left = Family::Slow;
  Family right = Family::Fast;
  bool flag = false;
  double number = 0;
  QuadUnclassifiedDoubleSonic unclassified;
  QuadDoubleSonic doubleSonic;
};

// With this law the first test expects no double-sonic angle at all.
Params defaultLaw() { return locitest::withViscosity(quadtest::dukeFlux(-1, 0.001, 0.25)); }
// With this law the first test expects exactly two angles, records 0 and 1.
Params twoAngleLaw() { return locitest::withViscosity(quadtest::dukeFlux(3, -1, 0.001)); }

// det M_r, M_r the derivative of DF along r = (cos phi, sin phi), relative to
// the size of M_r.
double detM(Params const& p, double c, double s) {
  // Each entry is linear in (c, s), built from p[0..2] and p[5..7]; at c = 1, s = 0 the matrix is
  // [[p0, p1], [p5, p6]].
  double const m00 = p[0] * c + p[1] * s, m01 = p[1] * c + p[2] * s;
  double const m10 = p[5] * c + p[6] * s, m11 = p[6] * c + p[7] * s;
  double const size = m00 * m00 + m01 * m01 + m10 * m10 + m11 * m11;
  // Dividing by the squared entries makes the value scale-free so one absolute tolerance fits
  // every law; the 1e-300 keeps an all-zero matrix from dividing by zero.
  return (m00 * m11 - m01 * m10) / (1e-300 + size);
}

// The first two coordinates are the left state and the last two the right state.
std::array<double, 4> coordsOf(ConsPoint<4> const& q) {
  return {q.coords_.data_[0], q.coords_.data_[1], q.coords_.data_[2], q.coords_.data_[3]};
}

TEST(DoubleSonicLines, LabelAndAngleCountChooseTheLines) {
  struct Case {
    char const* name;
    Params law;
    QuadDoubleSonicLineLabel label;
    std::size_t records;
    std::vector<std::size_t> recordIndices;
  };
  std::vector<Case> const cases = {
      {"no angle, All", defaultLaw(), QuadDoubleSonicLineLabel::All, 0, {}},
      {"no angle, D0", defaultLaw(), QuadDoubleSonicLineLabel::D0, 0, {}},
      {"two angles, All", twoAngleLaw(), QuadDoubleSonicLineLabel::All, 2, {0, 1}},
      {"two angles, D1", twoAngleLaw(), QuadDoubleSonicLineLabel::D1, 2, {1}},
      {"two angles, D0", twoAngleLaw(), QuadDoubleSonicLineLabel::D0, 2, {0}},
  };
  for (Case const& k : cases) {
    SCOPED_TRACE(k.name);
    Fixture fx(k.law, k.label);
    fx.unclassified.make();
    // One record per angle where det M_r vanishes; the label does not change how many records are
    // made.
    ASSERT_EQ(fx.unclassified.lineRecords().size(), k.records);
    for (auto const& r : fx.unclassified.lineRecords()) EXPECT_NEAR(detM(k.law, r[0], r[1]), 0, 1e-12);
    // Only the lines the label selects are sampled: D0 keeps record 0, D1 record 1, All both.
    ASSERT_EQ(fx.unclassified.plCurve().size(), k.recordIndices.size());
    auto line = fx.unclassified.plCurve().begin();
    for (std::size_t index : k.recordIndices) {
      auto const& r = fx.unclassified.lineRecords()[index];
      // The default fixture asks for 10 samples, and each line holds 20 points, twice that number.
      ASSERT_EQ(line->size(), 20u);
      std::array<double, 4> const x = coordsOf(line->front());
      // Record fields 0, 1 and 4 are cos, sin and offset d, so the left state satisfies s·u − c·v
      // = d, meaning it lies on the line through the angle.
      EXPECT_NEAR(r[1] * x[0] - r[0] * x[1], r[4], 1e-14);
      ++line;
    }
  }
}

TEST(DoubleSonicLines, EveryPairIsAShockSonicAtBothStates) {
  // A fixed seed keeps the eight random laws the same on every run.
  std::mt19937_64 rng(112);
  std::vector<Params> laws = {twoAngleLaw(), locitest::withViscosity(quadtest::unboundedFlux(3, -0.5, 0.05))};
  for (int k = 0; k < 8; ++k) laws.push_back(quadtest::randomParams(rng));
  int checked = 0;
  for (Params const& law : laws) {
    SCOPED_TRACE(testing::Message() << "law " << (&law - laws.data()));
    Fixture fx(law, QuadDoubleSonicLineLabel::All, 6);
    // Random laws may miss the box, and their clipping warnings would only clutter the output.
    testing::internal::CaptureStderr();
    fx.unclassified.make();
    testing::internal::GetCapturedStderr();
    auto record = fx.unclassified.lineRecords().begin();
    for (auto const& line : fx.unclassified.plCurve()) {
      // Records and lines are walked in step, one record per line, since the label is All.
      auto const [c, s, Px, Py, d] = *record++;
      // An empty line is a clipping failure and has no pairs to check.
      if (line.empty()) continue;
      ASSERT_EQ(line.size(), 12u);
      for (ConsPoint<4> const& q : line) {
        std::array<double, 4> const x = coordsOf(q);
        // Samples that ran off to infinity are skipped and are not counted.
        if (!std::isfinite(x[0]) || !std::isfinite(x[2])) continue;
        ++checked;
        // Tolerances grow with the size of the states so large coordinates don't fail on rounding.
        double const sc = 1 + std::hypot(x[0], x[1]) + std::hypot(x[2], x[3]);
        // The midpoint of the pair is P, so the two states are mirror images about P.
        EXPECT_NEAR((x[0] + x[2]) / 2 - Px, 0, 1e-12 * sc);
        EXPECT_NEAR((x[1] + x[3]) / 2 - Py, 0, 1e-12 * sc);
        EXPECT_NEAR(s * x[0] - c * x[1] - d, 0, 1e-12 * sc);
        auto const Jm = quadtest::jacobian(law, (x[0] + x[2]) / 2, (x[1] + x[3]) / 2);
        // sigma = rᵀ DF(P) r, the directional derivative at the midpoint, used as the shock speed.
        double const sigma = c * (Jm[0] * c + Jm[1] * s) + s * (Jm[2] * c + Jm[3] * s);
        double const ss = sc + std::fabs(sigma);
        auto const F1 = quadtest::flux(law, x[0], x[1]), F2 = quadtest::flux(law, x[2], x[3]);
        // Rankine-Hugoniot: F(X') − F(X) = sigma (X' − X), checked as a vector norm.
        EXPECT_NEAR(std::hypot(F2[0] - F1[0] - sigma * (x[2] - x[0]), F2[1] - F1[1] - sigma * (x[3] - x[1])), 0,
                    1e-9 * ss * ss);
        for (std::size_t first : {0u, 2u}) {
          auto const J = quadtest::jacobian(law, x[first], x[first + 1]);
          // det(DF − sigma I) = 0 at each state, so sigma is a characteristic speed at both ends.
          EXPECT_NEAR((J[0] - sigma) * (J[3] - sigma) - J[1] * J[2], 0, 1e-9 * ss * ss);
        }
      }
    }
  }
  // 24 is two full lines of 12, so the test cannot pass having checked nearly nothing.
  EXPECT_GE(checked, 24);
}

TEST(DoubleSonicLines, AClippingFailureWarnsAndLeavesEmptyLines) {
  Fixture fx(twoAngleLaw());
  // A box far from the origin that, per the expected warnings, neither line meets.
  fx.box = Boundary<2>(VecMat::DVec<2>{50.0, 60.0}, VecMat::DVec<2>{50.5, 60.5});
  testing::internal::CaptureStderr();
  fx.unclassified.make();
  std::string const err = testing::internal::GetCapturedStderr();
  // The exception's type name comes from `typeid`, whose text depends on the compiler, so it is
  // built here rather than written out.
  std::string const warning = std::string("WARNING: QuadUnclassifiedDoubleSonic::makeLine(): ") +
                              typeid(std::domain_error).name() + ": line does not meet rectangle\n";
  // One warning per angle, two in all.
  EXPECT_EQ(err, warning + warning);
  // A failed line still takes its slot, left empty, so lines stay in step with records.
  ASSERT_EQ(fx.unclassified.plCurve().size(), 2u);
  for (auto const& line : fx.unclassified.plCurve()) EXPECT_TRUE(line.empty());
  testing::internal::CaptureStderr();
  // Making the classified locus remakes the lines, so the same two warnings appear again.
  fx.doubleSonic.make();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), warning + warning);
  EXPECT_TRUE(fx.doubleSonic.plCurve().empty());
}

TEST(DoubleSonicClassified, MakeRemakesTheLinesAndStoreKeepsItsOwnCurves) {
  Fixture fx(twoAngleLaw());
  // Making the classified locus also fills the unclassified lines it reads.
  fx.doubleSonic.make();
  EXPECT_EQ(fx.unclassified.plCurve().size(), 2u);
  EXPECT_FALSE(fx.doubleSonic.plCurve().empty());
  EXPECT_EQ(fx.doubleSonic.sense(), fx.settings.sense);
  std::size_t const json = JSONTable::table().size();
  // Storing with false must leave the JSON table untouched.
  fx.doubleSonic.store(false);
  EXPECT_EQ(JSONTable::table().size(), json);
  fx.doubleSonic.store(true);
  ASSERT_EQ(JSONTable::table().size(), json + 1);
  EXPECT_EQ(JSONTable::table().back().label(), "Double Sonic");
  nlohmann::json const& value = JSONTable::table().back().value();
  ASSERT_EQ(value.size(), 1u);
  for (char const* key : {"actual_leftFamily_", "actual_rightFamily_", "actual_sense_", "classif_"})
    EXPECT_TRUE(value.at("classif_").contains(key)) << key;
  // The stored copy must be a `QuadDoubleSonic` whose correspondence points at the copy's own
  // curve rather than the fixture's.
  auto const copy = std::dynamic_pointer_cast<QuadDoubleSonic>(Table<GeomRepresentable>::tableList().back().second);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(&copy->correspondence().curves(), &copy->plCurve());
  EXPECT_EQ(copy->name(), "Double Sonic");
  EXPECT_EQ(fx.unclassified.name(), "Unclassified Double Sonic");
}

// The family whose characteristic speed at state (u, v) is sonic for sigma,
// from the eigenvalues of DF written here: 0 slow, 1 fast, -1 both (a
// coincidence to within tol).
int sonicFamily(Params const& p, double u, double v, double sigma, double tol) {
  auto const J = quadtest::jacobian(p, u, v);
  double const tr = J[0] + J[3], disc = (J[0] - J[3]) * (J[0] - J[3]) + 4 * J[1] * J[2];
  // A negative discriminant, meaning complex eigenvalues, is clamped to 0 and treated as a double
  // root tr/2.
  double const root = std::sqrt(std::fmax(disc, 0.0));
  double const slow = std::fabs((tr - root) / 2 - sigma), fast = std::fabs((tr + root) / 2 - sigma);
  // E.g. J = diag(1, 3): tr = 4, root = 2, eigenvalues 1 and 3; for sigma = 3, slow = 2 and fast =
  // 0, giving family 1.
  if (std::fabs(slow - fast) <= tol) return -1;
  return slow < fast ? 0 : 1;
}

double rhSpeed(Params const& p, std::array<double, 4> const& x) {
  auto const F1 = quadtest::flux(p, x[0], x[1]);
  auto const F2 = quadtest::flux(p, x[2], x[3]);
  double const du = x[2] - x[0], dv = x[3] - x[1];
  // The least-squares sigma for F2 − F1 ≈ sigma (X2 − X1), i.e. the flux jump projected on the
  // state jump.
  return ((F2[0] - F1[0]) * du + (F2[1] - F1[1]) * dv) / (du * du + dv * dv);
}

// The lines hold pairs of every family combination (each line is mirrored
// about P, so (X, X') and (X', X) both appear); the classification keeps
// exactly the pairs sonic in the left family at the left state and in the
// right family at the right state.
TEST(DoubleSonicClassified, ThePairsKeptAreThoseOfTheLeftAndRightFamilies) {
  struct Case {
    Family left, right;
  };
  std::vector<Case> const cases = {
      {Family::Slow, Family::Fast}, {Family::Fast, Family::Slow}, {Family::Slow, Family::Slow}};
  Params const law = twoAngleLaw();
  for (Case const& k : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(k.left) << " " << static_cast<int>(k.right));
    // 100 samples per line give enough pairs of each family combination.
    Fixture fx(law, QuadDoubleSonicLineLabel::All, 100);
    fx.left = k.left;
    fx.right = k.right;
    fx.doubleSonic.make();
    // The same tolerance decides a tie between the families, and a tie matches either family.
    double const tol = 1e-9;
    auto matches = [&](std::array<double, 4> const& x) {
      double const sigma = rhSpeed(law, x);
      int const l = sonicFamily(law, x[0], x[1], sigma, tol);
      int const r = sonicFamily(law, x[2], x[3], sigma, tol);
      return (l == -1 || l == static_cast<int>(k.left)) && (r == -1 || r == static_cast<int>(k.right));
    };
    std::size_t kept = 0, samples = 0;
    for (auto const& line : fx.unclassified.plCurve())
      for (ConsPoint<4> const& q : line) {
        ++samples;
        std::array<double, 4> const x = coordsOf(q);
        if (!matches(x)) continue;
        ++kept;
        bool found = false;
        for (auto const& comp : fx.doubleSonic.plCurve())
          for (ClassShockPoint<2> const& p : comp) found = found || p.coords == q.coords_;
        EXPECT_TRUE(found) << "a pair of the families left out";
      }
    // Some sampled pairs must be dropped: the mirrored order of a kept pair has its families
    // swapped.
    EXPECT_LT(kept, samples);
    // With equal families no pair may qualify, so a nonzero count is required only when they
    // differ.
    if (k.left != k.right) {
      EXPECT_GT(kept, 0u);
    }
    // The converse check: every classified point must itself have the chosen families.
    for (auto const& comp : fx.doubleSonic.plCurve())
      for (ClassShockPoint<2> const& p : comp) {
        std::array<double, 4> const x = {p.coords[0], p.coords[1], p.coords[2], p.coords[3]};
        EXPECT_TRUE(matches(x)) << "a pair of other families kept";
      }
  }
}

}  // namespace
