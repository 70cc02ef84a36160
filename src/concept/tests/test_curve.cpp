// Curve<2>: the piecewise-linear parametrisation over [0, 1] checked against
// its definition, the refused derivative request, the exact text form, read
// back (non-finite coordinates too), failed, partial and truncated reads that
// keep the old points, distrusted counts, and the always-on checks of
// evaluation.
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "concept/Curve.h"

namespace {

using VecMat::DVec;
using First = VecMat::FixedMatrix<double, 2, 1>;
using Second = VecMat::FixedVector<VecMat::FixedMatrix<double, 1, 1>, 2>;

static_assert(std::is_base_of_v<Jet<1, 2>, Curve<2>>);
static_assert(std::is_base_of_v<Insertable, Curve<2>>);
static_assert(std::is_base_of_v<Extractable, Curve<2>>);
static_assert(std::is_nothrow_move_constructible_v<Curve<2>>);

Curve<2> curveOf(std::vector<DVec<2>> const& points) {
  Curve<2> c;
  c.points() = points;
  return c;
}

DVec<2> at(Curve<2> const& c, double p) {
  DVec<2> value;
  c.evaluate(value, DVec<1>(p));
  return value;
}

std::string written(Curve<2> const& c, int precision = 6) {
  std::ostringstream os;
  os << std::setprecision(precision) << c;
  return os.str();
}

// A curve with a point that must not survive a read.
Curve<2> stale() { return curveOf({DVec<2>{-7.0, -7.0}, DVec<2>{-8.0, -8.0}, DVec<2>{-9.0, -9.0}}); }

// ---------------------------------------------------------------------------
// Evaluation

TEST(CurveEvaluateTest, ThreePointCurve) {
  Curve<2> const c = curveOf({DVec<2>{0.0, 0.0}, DVec<2>{1.0, 0.0}, DVec<2>{1.0, 1.0}});
  struct Case {
    double p;
    DVec<2> expected;
  };
  std::vector<Case> const cases{
      {0.0, DVec<2>{0.0, 0.0}},  {0.25, DVec<2>{0.5, 0.0}},   {0.5, DVec<2>{1.0, 0.0}},
      {0.75, DVec<2>{1.0, 0.5}}, {0.125, DVec<2>{0.25, 0.0}}, {1.0, DVec<2>{1.0, 1.0}},
  };
  for (Case const& k : cases) {
    SCOPED_TRACE(k.p);
    EXPECT_EQ(at(c, k.p), k.expected);
  }
}

TEST(CurveEvaluateTest, TwoArgumentFormEqualsTheValueOfTheFullForm) {
  Curve<2> const c = curveOf({DVec<2>{0.0, 1.0}, DVec<2>{2.0, -1.0}, DVec<2>{3.0, 5.0}, DVec<2>{-1.0, 0.5}});
  for (double p : {0.0, 0.1, 1.0 / 3.0, 0.5, 0.9, 1.0}) {
    DVec<2> full;
    First first;
    Second second;
    c.evaluate(full, first, second, DVec<1>(p), 0);
    EXPECT_EQ(at(c, p), full) << p;
  }
}

// Points of an irregular closed-form polyline.
std::vector<DVec<2>> irregularPoints(std::size_t n) {
  std::vector<DVec<2>> points;
  for (std::size_t k = 0; k < n; ++k) {
    double const t = static_cast<double>(k);
    points.push_back(DVec<2>{std::cos(1.7 * t) + 0.1 * t * t, std::sin(0.3 + 2.9 * t)});
  }
  return points;
}

TEST(CurveEvaluateTest, VerticesMidpointsAndSegmentVelocity) {
  for (std::size_t n : {2u, 3u, 5u, 17u}) {
    SCOPED_TRACE(n);
    std::vector<DVec<2>> const P = irregularPoints(n);
    Curve<2> const c = curveOf(P);
    double const steps = static_cast<double>(n - 1);
    double const h = 1e-6;
    for (std::size_t k = 0; k + 1 < n; ++k) {
      double const p0 = static_cast<double>(k) / steps;
      double const p1 = static_cast<double>(k + 1) / steps;
      // c(k / (n - 1)) = P_k
      DVec<2> const v = at(c, p0);
      EXPECT_NEAR(v[0], P[k][0], 1e-14);
      EXPECT_NEAR(v[1], P[k][1], 1e-14);
      // the midpoint of the parameter interval is the midpoint of the segment
      DVec<2> const mid = at(c, 0.5 * (p0 + p1));
      EXPECT_NEAR(mid[0], 0.5 * (P[k][0] + P[k + 1][0]), 1e-13);
      EXPECT_NEAR(mid[1], 0.5 * (P[k][1] + P[k + 1][1]), 1e-13);
      // inside a segment dc/dp = (n - 1) (P_{k+1} - P_k), by central differences
      for (double frac : {0.25, 0.5, 0.75}) {
        double const p = p0 + frac * (p1 - p0);
        DVec<2> const plus = at(c, p + h);
        DVec<2> const minus = at(c, p - h);
        for (std::size_t j = 0; j < 2; ++j) {
          double const fd = (plus[j] - minus[j]) / (2.0 * h);
          double const exact = steps * (P[k + 1][j] - P[k][j]);
          EXPECT_NEAR(fd, exact, 1e-7 * (1.0 + std::abs(exact))) << "segment " << k << " frac " << frac;
        }
      }
    }
    // the end of the parameter range is the last point, and the curve runs
    // into it continuously
    EXPECT_EQ(at(c, 1.0), P[n - 1]);
    DVec<2> const nearEnd = at(c, std::nextafter(1.0, 0.0));
    EXPECT_NEAR(nearEnd[0], P[n - 1][0], 1e-13);
    EXPECT_NEAR(nearEnd[1], P[n - 1][1], 1e-13);
  }
}

TEST(CurveEvaluateTest, ContinuousAcrossVertices) {
  std::vector<DVec<2>> const P = irregularPoints(9);
  Curve<2> const c = curveOf(P);
  for (std::size_t k = 1; k + 1 < P.size(); ++k) {
    double const p = static_cast<double>(k) / 8.0;
    DVec<2> const below = at(c, std::nextafter(p, 0.0));
    DVec<2> const above = at(c, std::nextafter(p, 1.0));
    EXPECT_NEAR(below[0], P[k][0], 1e-13) << k;
    EXPECT_NEAR(below[1], P[k][1], 1e-13) << k;
    EXPECT_NEAR(above[0], P[k][0], 1e-13) << k;
    EXPECT_NEAR(above[1], P[k][1], 1e-13) << k;
  }
}

TEST(CurveEvaluateTest, DerivativeRequestWritesTheValueThenThrows) {
  Curve<2> const c = curveOf({DVec<2>{0.0, 0.0}, DVec<2>{1.0, 0.0}, DVec<2>{1.0, 1.0}});
  for (unsigned int order : {1u, 2u}) {
    SCOPED_TRACE(order);
    DVec<2> value(-1.0);
    First first(42.0);
    Second second(VecMat::FixedMatrix<double, 1, 1>(43.0));
    try {
      c.evaluate(value, first, second, DVec<1>(0.25), order);
      ADD_FAILURE() << "no exception";
    } catch (std::logic_error const& e) {
      EXPECT_STREQ(e.what(), "not implemented");
    }
    EXPECT_EQ(value, (DVec<2>{0.5, 0.0}));
    EXPECT_EQ(first, First(42.0));
    EXPECT_EQ(second, Second(VecMat::FixedMatrix<double, 1, 1>(43.0)));
  }
}

class CurveEvaluateDeathTest : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(CurveEvaluateDeathTest, ParameterOutsideTheUnitInterval) {
  Curve<2> const c = curveOf({DVec<2>{0.0, 0.0}, DVec<2>{1.0, 0.0}});
  for (double p : {-0.1, std::nextafter(0.0, -1.0), std::nextafter(1.0, 2.0), 1.5,
                   std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(p);
    EXPECT_DEATH(at(c, p), "check failed: 0\\. <= p and p <= 1\\.: curve parameter outside \\[0, 1\\]");
  }
}

TEST_F(CurveEvaluateDeathTest, FewerThanTwoPoints) {
  Curve<2> const empty;
  EXPECT_DEATH(at(empty, 0.5), "check failed: isize >= 2: a curve needs at least two points");
  Curve<2> const one = curveOf({DVec<2>{1.0, 2.0}});
  EXPECT_DEATH(at(one, 0.0), "check failed: isize >= 2: a curve needs at least two points");
  EXPECT_DEATH(at(one, 1.0), "check failed: isize >= 2: a curve needs at least two points");
}

// ---------------------------------------------------------------------------
// Text form

TEST(CurveTextTest, SearchStringIsOneProcessWideText) {
  Curve<2> const a;
  Curve<2> const b = curveOf({DVec<2>{1.0, 1.0}});
  EXPECT_EQ(a.search_string(), "Curve");
  EXPECT_EQ(&a.search_string(), &b.search_string());
}

TEST(CurveTextTest, ExactText) {
  Curve<2> const c = curveOf({DVec<2>{0.0, 0.0}, DVec<2>{1.0, 0.0}, DVec<2>{1.0, 1.0}});
  EXPECT_EQ(written(c), "Curve\nCurve Size: 3\nCurve Points:\n0 0\n1 0\n1 1\n");
  EXPECT_EQ(written(Curve<2>()), "Curve\nCurve Size: 0\nCurve Points:\n");
  EXPECT_EQ(written(curveOf({DVec<2>{-0.5, 1e-20}, DVec<2>{1.0 / 3.0, 2.5}}), 17),
            "Curve\nCurve Size: 2\nCurve Points:\n-0.5 9.9999999999999995e-21\n0.33333333333333331 2.5\n");
  // through the Insertable table as well
  std::ostringstream os;
  static_cast<Insertable const&>(c).insert(os);
  EXPECT_EQ(os.str(), written(c));
}

TEST(CurveTextTest, ReadsBackWhatItWrites) {
  for (std::size_t n : {0u, 1u, 3u, 50u}) {
    SCOPED_TRACE(n);
    std::vector<DVec<2>> points = irregularPoints(n);
    if (n > 0) points[0] = DVec<2>{-1e-300, 6.02214076e23};
    Curve<2> const c = curveOf(points);
    std::istringstream is(written(c, 17));
    Curve<2> back = stale();
    is >> back;
    EXPECT_FALSE(is.fail());
    EXPECT_EQ(back.points(), points);
  }
}

TEST(CurveTextTest, ReadsAfterOtherTextAndOnlyTheCountedPoints) {
  std::istringstream is("# a header line\nCurve\nCurve Size: 2\nCurve Points:\n1.5 2.5\n-3 4\n5 6\nafter\n");
  Curve<2> c = stale();
  is >> c;
  ASSERT_FALSE(is.fail());
  EXPECT_EQ(c.points(), (std::vector<DVec<2>>{DVec<2>{1.5, 2.5}, DVec<2>{-3.0, 4.0}}));
  // the stream stands at the start of the next line
  std::string next;
  std::getline(is, next);
  EXPECT_EQ(next, "5 6");
}

TEST(CurveTextTest, NonFiniteCoordinatesReadBack) {
  double const nan = std::numeric_limits<double>::quiet_NaN();
  double const inf = std::numeric_limits<double>::infinity();
  Curve<2> const c = curveOf({DVec<2>{nan, -nan}, DVec<2>{inf, -inf}, DVec<2>{-0.0, 1.5}});
  std::string const text = written(c, 17);
  EXPECT_EQ(text, "Curve\nCurve Size: 3\nCurve Points:\nnan -nan\ninf -inf\n-0 1.5\n");
  std::istringstream is(text);
  Curve<2> back = stale();
  is >> back;
  ASSERT_FALSE(is.fail());
  ASSERT_EQ(back.points().size(), 3u);
  // NaN compares unequal to itself: the text written again is the test.
  EXPECT_EQ(written(back, 17), text);
  EXPECT_TRUE(std::isnan(back.points()[0][0]) && !std::signbit(back.points()[0][0]));
  EXPECT_TRUE(std::isnan(back.points()[0][1]) && std::signbit(back.points()[0][1]));
  EXPECT_EQ(back.points()[1], (DVec<2>{inf, -inf}));
}

struct ReadCase {
  char const* name;
  char const* input;
  bool fails;                   // and the points before the read are kept
  bool bad;                     // bad set as well (a missing label)
  std::vector<DVec<2>> points;  // after a read that does not fail
};

class CurveReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(CurveReadTest, StateAndPoints) {
  ReadCase const& k = GetParam();
  std::istringstream is(k.input);
  Curve<2> c = stale();
  std::vector<DVec<2>> const before = c.points();
  is >> c;
  EXPECT_EQ(is.fail(), k.fails);
  EXPECT_EQ(is.bad(), k.bad);
  EXPECT_EQ(c.points(), k.fails ? before : k.points);
}

// A failed read keeps the points the curve had, however far it got: the
// last six cases once kept the points read before the failure.
INSTANTIATE_TEST_SUITE_P(
    Cases, CurveReadTest,
    ::testing::Values(
        ReadCase{"Complete",
                 "Curve\nCurve Size: 2\nCurve Points:\n1 2\n3 4\n",
                 false,
                 false,
                 {DVec<2>{1.0, 2.0}, DVec<2>{3.0, 4.0}}},
        ReadCase{"LastLineWithoutNewline",
                 "Curve\nCurve Size: 2\nCurve Points:\n1 2\n3 4",
                 false,
                 false,
                 {DVec<2>{1.0, 2.0}, DVec<2>{3.0, 4.0}}},
        ReadCase{"RestOfAPointLineIsSkipped",
                 "Curve\nCurve Size: 2\nCurve Points:\n1 2 # first\n3 4\t\n",
                 false,
                 false,
                 {DVec<2>{1.0, 2.0}, DVec<2>{3.0, 4.0}}},
        ReadCase{"NonFinite",
                 "Curve\nCurve Size: 2\nCurve Points:\ninf -inf\n-INF +Inf\n",
                 false,
                 false,
                 {DVec<2>{HUGE_VAL, -HUGE_VAL}, DVec<2>{-HUGE_VAL, HUGE_VAL}}},
        ReadCase{"Empty", "Curve\nCurve Size: 0\nCurve Points:\n", false, false, {}},
        ReadCase{"NoCurveText", "Line\nSize: 2\nPoints:\n1 2\n3 4\n", true, true, {}},
        ReadCase{"MissingSizeLabel", "Curve\nCurve Points:\n1 2\n3 4\n", true, true, {}},
        ReadCase{"CountNotANumber", "Curve\nCurve Size: two\nCurve Points:\n1 2\n3 4\n", true, false, {}},
        ReadCase{"CountMissing", "Curve\nCurve Size: \nCurve Points:\n1 2\n3 4\n", true, false, {}},
        ReadCase{"NegativeCount", "Curve\nCurve Size: -1\nCurve Points:\n1 2\n3 4\n", true, false, {}},
        ReadCase{"CountAboveTheLimit", "Curve\nCurve Size: 100000001\nCurve Points:\n1 2\n", true, false, {}},
        ReadCase{
            "CountOverflows", "Curve\nCurve Size: 99999999999999999999999\nCurve Points:\n1 2\n", true, false, {}},
        ReadCase{"MissingPointsLabel", "Curve\nCurve Size: 2\n1 2\n3 4\n", true, true, {}},
        ReadCase{"ListEndsEarly", "Curve\nCurve Size: 5\nCurve Points:\n1 2\n3 4\n", true, false, {}},
        ReadCase{"ListEndsInsideAPoint", "Curve\nCurve Size: 3\nCurve Points:\n1 2\n3 4\n5", true, false, {}},
        ReadCase{"BadNumberInAPoint", "Curve\nCurve Size: 3\nCurve Points:\n1 2\n3 x\n5 6\n", true, false, {}},
        ReadCase{"BadFirstPoint", "Curve\nCurve Size: 3\nCurve Points:\nx 2\n3 4\n5 6\n", true, false, {}},
        ReadCase{"BadNonFiniteWord", "Curve\nCurve Size: 2\nCurve Points:\n1 2\nin 4\n", true, false, {}}),
    [](::testing::TestParamInfo<ReadCase> const& info) { return std::string(info.param.name); });

TEST(CurveTruncationTest, EveryTruncationOfATextFailsAndKeepsThePoints) {
  // The last number has one digit, so that only the whole text, with or
  // without its final newline, holds the three points.
  std::string const text = "Curve\nCurve Size: 3\nCurve Points:\n0.5 -1\n1e-3 2\n7 8\n";
  std::vector<DVec<2>> const points{DVec<2>{0.5, -1.0}, DVec<2>{1e-3, 2.0}, DVec<2>{7.0, 8.0}};
  for (std::size_t length = 0; length <= text.size(); ++length) {
    SCOPED_TRACE(length);
    std::istringstream is(text.substr(0, length));
    Curve<2> c = stale();
    std::vector<DVec<2>> const before = c.points();
    is >> c;
    bool const whole = length + 1 >= text.size();
    EXPECT_EQ(is.fail(), !whole);
    EXPECT_EQ(c.points(), whole ? points : before);
  }
}

TEST(CurveSequenceTest, AStreamOfCurvesReadsEachOnceThenFails) {
  // The headings of a third read stand only behind the position: a search
  // that wrapped would read the first curve again, and a read loop would
  // never end.
  std::string const text =
      "Curve\nCurve Size: 1\nCurve Points:\n1 2\n"
      "Curve\nCurve Size: 2\nCurve Points:\n3 4\n5 6\n";
  std::istringstream is(text);
  std::vector<std::vector<DVec<2>>> read;
  Curve<2> c;
  while (read.size() < 5 && is >> c) read.push_back(c.points());
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0], (std::vector<DVec<2>>{DVec<2>{1.0, 2.0}}));
  EXPECT_EQ(read[1], (std::vector<DVec<2>>{DVec<2>{3.0, 4.0}, DVec<2>{5.0, 6.0}}));
  EXPECT_EQ(c.points(), read[1]);
}

TEST(CurveReadLimitTest, AnnouncedCountBeyondTheDataStoresNothing) {
  // No final newline: a search for it wraps to the first one in the text,
  // before the point, so a reader that searched for it would read the point
  // again for each of the hundred million announced.
  std::string const looping = "Curve Curve Size: 100000000 Curve Points:\n1 2";
  ASSERT_EQ(looping.size(), 45u);
  // The largest count accepted, with three points behind it.
  std::ostringstream three;
  three << "Curve\nCurve Size: " << Curve<2>::max_points << "\nCurve Points:\n1 2\n3 4\n5 6\n";
  for (std::string const& text : {looping, three.str()}) {
    SCOPED_TRACE(text);
    std::istringstream is(text);
    Curve<2> c;
    is >> c;
    EXPECT_TRUE(is.fail());
    // The looping text's size heading stands behind its first newline: it
    // fails as a missing heading (bad set); the other runs out of points.
    EXPECT_EQ(is.bad(), text == looping);
    EXPECT_TRUE(c.points().empty());
    EXPECT_EQ(c.points().capacity(), 0u);

    std::istringstream again(text);
    Curve<2> kept = stale();
    std::vector<DVec<2>> const before = kept.points();
    again >> kept;
    EXPECT_TRUE(again.fail());
    EXPECT_EQ(kept.points(), before);
  }
}

TEST(CurveReadLimitTest, RefusedCountLeavesCapacity) {
  for (char const* count : {"-1", "-18446744073709551615", "18446744073709551615", "100000001"}) {
    SCOPED_TRACE(count);
    std::istringstream is(std::string("Curve\nCurve Size: ") + count + "\nCurve Points:\n1 2\n");
    Curve<2> c;
    is >> c;
    EXPECT_TRUE(is.fail());
    EXPECT_TRUE(c.points().empty());
    EXPECT_EQ(c.points().capacity(), 0u);
  }
}

// ---------------------------------------------------------------------------
// Ownership

TEST(CurveMoveTest, MoveTakesThePoints) {
  std::vector<DVec<2>> const points{DVec<2>{0.0, 0.0}, DVec<2>{2.0, 2.0}};
  Curve<2> a = curveOf(points);
  Curve<2> b(std::move(a));
  EXPECT_EQ(b.points(), points);
  EXPECT_EQ(at(b, 0.5), (DVec<2>{1.0, 1.0}));
  Curve<2> c;
  c = std::move(b);
  EXPECT_EQ(c.points(), points);
}

}  // namespace
