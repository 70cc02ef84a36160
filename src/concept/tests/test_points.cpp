// Contour points and classified points: defaults, exact one-line text forms,
// read-back at full precision and of nan, -nan, inf and -inf, failed reads,
// the signs text that never writes blank, and the exact JSON forms.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "concept/ClassInflPoint.h"
#include "concept/ClassPoint.h"
#include "concept/ClassShockPoint.h"
#include "concept/ConsPoint.h"

namespace {

using VecMat::DVec;
using VecMat::UVec;

// Writes the value through its operator<< at the given precision. The default of 6 is the stream's
// own default, so text(x) gives the plain form. At 17 digits every double is written closely
// enough to read back exactly.
template <class T>
std::string text(T const& value, int precision = 6) {
  std::ostringstream os;
  os << std::setprecision(precision) << value;
  return os.str();
}

// Equal, or both NaN with the same sign bit (which decides "nan" or "-nan").
bool same(double a, double b) {
  // NaN never compares equal, even to itself, so == cannot check a read-back NaN. Two NaNs count
  // as the same only when their sign bits agree, so nan and -nan stay apart.
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b) && std::signbit(a) == std::signbit(b);
  return a == b;
}

double const nan = std::numeric_limits<double>::quiet_NaN();
double const inf = std::numeric_limits<double>::infinity();
// The four values that have no decimal form, in their written order.
double const nonFinite[] = {nan, -nan, inf, -inf};
// The texts the tests expect for the values of nonFinite, index for index, at any precision.
std::string const nonFiniteText[] = {"nan", "-nan", "inf", "-inf"};

// Concatenates piece the given number of times. A count of zero or less gives the empty string, as
// with repeat(" 0", K - 1) for K = 1.
std::string repeat(std::string const& piece, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) result += piece;
  return result;
}

// ---------------------------------------------------------------------------
// ConsPoint<N>

TEST(ConsPointTest, DefaultIsAllZero) {
  // Checks that a default point of each size has zero coordinates, soln, dir and cube components.
  ConsPoint<2> const p2;
  EXPECT_EQ(p2.coords_, (DVec<2>{0.0, 0.0}));
  EXPECT_EQ(p2.soln(), 0u);
  EXPECT_EQ(p2.dir(), 0);
  EXPECT_EQ(p2.cube(), (UVec<2>{0ul, 0ul}));
  ConsPoint<3> const p3;
  EXPECT_EQ(p3.coords_, DVec<3>(0.0));
  EXPECT_EQ(p3.cube(), UVec<3>(0ul));
  ConsPoint<4> const p4;
  EXPECT_EQ(p4.coords_, DVec<4>(0.0));
  EXPECT_EQ(p4.soln(), 0u);
  EXPECT_EQ(p4.dir(), 0);
  EXPECT_EQ(p4.cube(), UVec<4>(0ul));
}

TEST(ConsPointTest, TextFormIsTabSeparatedFields) {
  // The line is coords, tab, soln, tab, dir, tab, cube. Coordinates and cube components are
  // separated by single spaces; for example, (0.5, -1.25), 3, -2, (4, 17) gives "0.5
  // -1.25\t3\t-2\t4 17".
  EXPECT_EQ(text(ConsPoint<2>()), "0 0\t0\t0\t0 0");
  EXPECT_EQ(text(ConsPoint<2>(DVec<2>{0.5, -1.25}, 3, -2, UVec<2>{4ul, 17ul})), "0.5 -1.25\t3\t-2\t4 17");
  EXPECT_EQ(text(ConsPoint<3>(DVec<3>{1.0, 2.0, 3.0}, 1, 3, UVec<3>{5ul, 6ul, 7ul})), "1 2 3\t1\t3\t5 6 7");
  // Precision applies only to the doubles: 1/3 at 17 digits is 0.33333333333333331. The largest
  // uint64 soln is still written in full as 18446744073709551615.
  EXPECT_EQ(
      text(ConsPoint<2>(DVec<2>{1.0 / 3.0, 2.0}, std::numeric_limits<std::uint64_t>::max(), 1, UVec<2>{0ul, 0ul}),
           17),
      "0.33333333333333331 2\t18446744073709551615\t1\t0 0");
}

TEST(ConsPointTest, ReadsBackWhatItWrites) {
  // The values are a default point, a tiny and a huge coordinate, and nextafter(1, 2), which needs
  // all 17 digits to differ from 1.
  std::vector<ConsPoint<2>> const points{
      ConsPoint<2>(),
      ConsPoint<2>(DVec<2>{0.1, -2.0 / 3.0}, 1, -1, UVec<2>{10ul, 20ul}),
      ConsPoint<2>(DVec<2>{-1e-300, 6.02214076e23}, 2, 2, UVec<2>{4095ul, 0ul}),
      ConsPoint<2>(DVec<2>{std::nextafter(1.0, 2.0), 0.0}, 0, 0, UVec<2>{1ul, 1ul}),
  };
  for (ConsPoint<2> const& p : points) {
    std::string const written = text(p, 17);
    SCOPED_TRACE(written);
    std::istringstream is(written);
    // Starts from all 9s, so any field the read did not set would still show 9.
    ConsPoint<2> back(DVec<2>{9.0, 9.0}, 9, 9, UVec<2>{9ul, 9ul});
    is >> back;
    ASSERT_FALSE(is.fail());
    EXPECT_EQ(back.coords_, p.coords_);
    EXPECT_EQ(back.soln(), p.soln());
    EXPECT_EQ(back.dir(), p.dir());
    EXPECT_EQ(back.cube(), p.cube());
  }

  // Four dimensions check that the read fills vectors of every component.
  ConsPoint<4> const p4(DVec<4>{0.1, 0.2, 0.3, 0.4}, 5, -4, UVec<4>{1ul, 2ul, 3ul, 4ul});
  std::istringstream is(text(p4, 17));
  ConsPoint<4> back;
  is >> back;
  ASSERT_FALSE(is.fail());
  EXPECT_EQ(back.coords_, p4.coords_);
  EXPECT_EQ(back.soln(), 5u);
  EXPECT_EQ(back.dir(), -4);
  EXPECT_EQ(back.cube(), p4.cube());
}

TEST(ConsPointTest, NonFiniteCoordinatesReadBack) {
  // All 16 ordered pairs of the four non-finite values, each written at 17 digits and read back.
  for (double x : nonFinite) {
    for (double y : nonFinite) {
      ConsPoint<2> const p(DVec<2>{x, y}, 4, -1, UVec<2>{2ul, 3ul});
      std::string const written = text(p, 17);
      SCOPED_TRACE(written);
      std::istringstream is(written);
      ConsPoint<2> back(DVec<2>{9.0, 9.0}, 9, 9, UVec<2>{9ul, 9ul});
      is >> back;
      ASSERT_FALSE(is.fail());
      EXPECT_TRUE(same(back.coords_[0], x));
      EXPECT_TRUE(same(back.coords_[1], y));
      EXPECT_EQ(back.soln(), 4u);
      EXPECT_EQ(back.dir(), -1);
      EXPECT_EQ(back.cube(), (UVec<2>{2ul, 3ul}));
    }
  }
  // At the default precision, -nan and inf are written as those words.
  EXPECT_EQ(text(ConsPoint<2>(DVec<2>{-nan, inf}, 1, 0, UVec<2>{0ul, 1ul})), "-nan inf\t1\t0\t0 1");
}

TEST(ConsPointTest, ReadingIsWhitespaceSeparated) {
  // Spaces, tabs and newlines are interchangeable between fields on reading, and runs of them
  // count as one.
  std::istringstream is("  1.5\n2.5   7 -3\t\t8\n9");
  ConsPoint<2> p;
  is >> p;
  ASSERT_FALSE(is.fail());
  EXPECT_EQ(p.coords_, (DVec<2>{1.5, 2.5}));
  EXPECT_EQ(p.soln(), 7u);
  EXPECT_EQ(p.dir(), -3);
  EXPECT_EQ(p.cube(), (UVec<2>{8ul, 9ul}));
}

// Each case fails at one field, and the expected values trace what happens to it. A bad coordinate
// reads as 0, while a negative soln fails with soln left at 9. A bad dir or a negative cube
// component reads as 0. Input that ends early leaves the field it ran out on and every later field
// at 9.
TEST(ConsPointTest, FailedReadsSetFailAndKeepLaterFields) {
  struct Case {
    char const* input;
    DVec<2> coords;  // expected after the read
    std::uint64_t soln;
    int dir;
    UVec<2> cube;
  };
  // The point starts as (9 9, 9, 9, 9 9); a failure leaves later fields so.
  std::vector<Case> const cases{
      {"x 2\t3\t4\t5 6", DVec<2>{0.0, 9.0}, 9, 9, UVec<2>{9ul, 9ul}},
      {"1 2\t-3\t4\t5 6", DVec<2>{1.0, 2.0}, 9, 9, UVec<2>{9ul, 9ul}},
      {"1 2\t3\tdown\t5 6", DVec<2>{1.0, 2.0}, 3, 0, UVec<2>{9ul, 9ul}},
      {"1 2\t3\t4\t-5 6", DVec<2>{1.0, 2.0}, 3, 4, UVec<2>{0ul, 9ul}},
      {"1 2\t3\t4\t5", DVec<2>{1.0, 2.0}, 3, 4, UVec<2>{5ul, 9ul}},
      {"1 2", DVec<2>{1.0, 2.0}, 9, 9, UVec<2>{9ul, 9ul}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.input);
    std::istringstream is(c.input);
    ConsPoint<2> p(DVec<2>{9.0, 9.0}, 9, 9, UVec<2>{9ul, 9ul});
    is >> p;
    EXPECT_TRUE(is.fail());
    EXPECT_EQ(p.coords_, c.coords);
    EXPECT_EQ(p.soln(), c.soln);
    EXPECT_EQ(p.dir(), c.dir);
    EXPECT_EQ(p.cube(), c.cube);
  }
}

// Only coords_ goes into the JSON. soln, dir and cube are absent even when they are nonzero.
TEST(ConsPointTest, JsonHoldsOnlyTheCoordinates) {
  EXPECT_EQ(nlohmann::json(ConsPoint<2>()).dump(), R"({"coords_":{"data_":[0.0,0.0]}})");
  EXPECT_EQ(nlohmann::json(ConsPoint<2>(DVec<2>{0.5, -2.0}, 3, -1, UVec<2>{1ul, 2ul})).dump(),
            R"({"coords_":{"data_":[0.5,-2.0]}})");
  EXPECT_EQ(nlohmann::json(ConsPoint<4>(DVec<4>{1.0, 2.0, 3.0, 4.0}, 1, 1, UVec<4>(1ul))).dump(),
            R"({"coords_":{"data_":[1.0,2.0,3.0,4.0]}})");
}

// ---------------------------------------------------------------------------
// Classified points: the three types share one shape with K coordinates and
// 2K speeds.

template <class P>
class ClassifiedPointTest : public ::testing::Test {};

// Pairs a point type with its coordinate count K: 2 for ClassPoint<2>, 3 for ClassInflPoint<2> and
// 4 for ClassShockPoint<2>.
template <class P, std::size_t Coordinates>
struct Kind {
  using Point = P;
  static constexpr std::size_t K = Coordinates;
};

using Kinds = ::testing::Types<Kind<ClassPoint<2>, 2>, Kind<ClassInflPoint<2>, 3>, Kind<ClassShockPoint<2>, 4>>;
// Each TYPED_TEST below runs once for each of the three Kinds.
TYPED_TEST_SUITE(ClassifiedPointTest, Kinds);

TYPED_TEST(ClassifiedPointTest, FieldsHaveTheSizesOfTheirKind) {
  using P = typename TypeParam::Point;
  constexpr std::size_t K = TypeParam::K;
  P const p;
  EXPECT_EQ(p.coords.size(), K);
  // Each point has twice as many speeds as coordinates, for example 8 speeds for the 4 coordinates
  // of ClassShockPoint<2>.
  EXPECT_EQ(p.speeds.size(), 2 * K);
}

TYPED_TEST(ClassifiedPointTest, DefaultIsZeroUnknownAndQuestionMarks) {
  using P = typename TypeParam::Point;
  P const p;
  for (double c : p.coords) EXPECT_EQ(c, 0.0);
  EXPECT_EQ(p.shockSpeed, 0.0);
  for (Eigenvalue const& e : p.speeds) {
    EXPECT_EQ(e.re, 0.0);
    EXPECT_EQ(e.im, 0.0);
  }
  // The default type is the value 54, which is written as "Unknown" and which the index text "54"
  // reads back to.
  EXPECT_EQ(static_cast<int>(p.viscSignsType), 54);
  EXPECT_EQ(p.viscSigns, "????");
}

TYPED_TEST(ClassifiedPointTest, DefaultTextForm) {
  using P = typename TypeParam::Point;
  constexpr int K = static_cast<int>(TypeParam::K);
  std::string const coords = "0" + repeat(" 0", K - 1);
  std::string const name54 = EnumIO<ViscSignsType>::enum_names().at(54);
  EXPECT_EQ(text(P()), coords + "\t0\t" + name54 + "\t????" + repeat(" 0", 2 * K));
}

TEST(ClassifiedPointTextTest, DefaultShockPointLine) {
  // The same form spelled out for the 4 coordinates and 8 speeds of the shock point.
  EXPECT_EQ(text(ClassShockPoint<2>()), "0 0 0 0\t0\tUnknown\t???? 0 0 0 0 0 0 0 0");
}

TEST(ClassifiedPointTextTest, ExactLinesWithValues) {
  ClassPoint<2> p;
  p.coords = DVec<2>{1.5, -2.0};
  p.shockSpeed = 0.25;
  p.viscSignsType = ViscSignsType::SourceSaddle;
  p.viscSigns = "+-";
  p.speeds = {Eigenvalue{1.0, 5.0}, Eigenvalue{-2.0, 6.0}, Eigenvalue{3.5, 7.0}, Eigenvalue{4.0, 8.0}};
  // Only the real parts of the speeds are written.
  EXPECT_EQ(text(p), "1.5 -2\t0.25\tSourceSaddle\t+- 1 -2 3.5 4");

  ClassInflPoint<2> q;
  q.coords = DVec<3>{0.0, 1.0, -3.0};
  q.shockSpeed = -1.0;
  q.viscSignsType = ViscSignsType::Trivial;
  q.viscSigns = "0+";
  // The six speeds get real parts 0, 0.5, 1, 1.5, 2 and 2.5, which are all written in the short
  // form.
  for (std::size_t i = 0; i < q.speeds.size(); ++i) q.speeds[i] = Eigenvalue{0.5 * static_cast<double>(i), 1.0};
  EXPECT_EQ(text(q), "0 1 -3\t-1\tTrivial\t0+ 0 0.5 1 1.5 2 2.5");

  ClassShockPoint<2> s;
  s.coords = DVec<4>{1.0, 2.0, 3.0, 4.0};
  s.shockSpeed = 1.0 / 3.0;
  s.viscSignsType = ViscSignsType::DoubleSonic;
  s.viscSigns = "-+-+";
  s.speeds.fill(Eigenvalue{-0.125, 0.0});
  // At 17 digits, 1/3 takes its full form while -0.125 stays short, since it is exact.
  EXPECT_EQ(text(s, 17), "1 2 3 4\t0.33333333333333331\tDoubleSonic\t-+-+" + repeat(" -0.125", 8));
}

TYPED_TEST(ClassifiedPointTest, ReadsBackAtFullPrecisionAndKeepsImaginaryParts) {
  using P = typename TypeParam::Point;
  P p;
  // The coordinates, a large negative shock speed and fractions such as 2/7 need all 17 digits to
  // come back exactly.
  for (std::size_t i = 0; i < p.coords.size(); ++i) p.coords[i] = 0.1 * static_cast<double>(i + 1) - 1.0 / 3.0;
  p.shockSpeed = -6.02214076e23;
  for (std::size_t i = 0; i < p.speeds.size(); ++i)
    p.speeds[i] = Eigenvalue{std::ldexp(1.0, -1000) * static_cast<double>(i) + 2.0 / 7.0, 11.0};
  p.viscSignsType = ViscSignsType::SpiralSinkCenter;
  p.viscSigns = "--++";

  std::string const written = text(p, 17);
  SCOPED_TRACE(written);
  std::istringstream is(written);
  P back;
  // The imaginary parts start at -42. The read must leave them so, since they are never written.
  back.speeds.fill(Eigenvalue{99.0, -42.0});
  is >> back;
  ASSERT_FALSE(is.fail());
  EXPECT_EQ(back.coords, p.coords);
  EXPECT_EQ(back.shockSpeed, p.shockSpeed);
  EXPECT_EQ(back.viscSignsType, p.viscSignsType);
  EXPECT_EQ(back.viscSigns, p.viscSigns);
  for (std::size_t i = 0; i < p.speeds.size(); ++i) {
    EXPECT_EQ(back.speeds[i].re, p.speeds[i].re) << i;
    EXPECT_EQ(back.speeds[i].im, -42.0) << i;
  }

  // The default line reads back to the defaults.
  std::istringstream defaults(text(P()));
  // Reading the default line into a point that holds other values must overwrite every written
  // field.
  defaults >> back;
  ASSERT_FALSE(defaults.fail());
  EXPECT_EQ(back.coords, decltype(p.coords)(0.0));
  EXPECT_EQ(back.shockSpeed, 0.0);
  EXPECT_EQ(back.viscSignsType, ViscSignsType::Unknown);
  EXPECT_EQ(back.viscSigns, "????");
  for (Eigenvalue const& e : back.speeds) EXPECT_EQ(e.re, 0.0);
}

TYPED_TEST(ClassifiedPointTest, NonFiniteValuesReadBack) {
  using P = typename TypeParam::Point;
  P p;
  // Coordinates cycle through nan, -nan, inf and -inf. The speeds start two places on, at inf.
  for (std::size_t i = 0; i < p.coords.size(); ++i) p.coords[i] = nonFinite[i % 4];
  p.shockSpeed = -nan;
  for (std::size_t i = 0; i < p.speeds.size(); ++i) p.speeds[i] = Eigenvalue{nonFinite[(i + 2) % 4], 0.0};
  p.viscSignsType = ViscSignsType::Infinite;

  std::string const written = text(p, 17);
  SCOPED_TRACE(written);
  std::string expected;
  for (std::size_t i = 0; i < p.coords.size(); ++i) expected += (i > 0 ? " " : "") + nonFiniteText[i % 4];
  expected += "\t-nan\tInfinite\t????";
  for (std::size_t i = 0; i < p.speeds.size(); ++i) expected += " " + nonFiniteText[(i + 2) % 4];
  EXPECT_EQ(written, expected);
  std::istringstream is(written);
  P back;
  is >> back;
  ASSERT_FALSE(is.fail());
  for (std::size_t i = 0; i < p.coords.size(); ++i) EXPECT_TRUE(same(back.coords[i], p.coords[i])) << i;
  EXPECT_TRUE(same(back.shockSpeed, -nan));
  EXPECT_EQ(back.viscSignsType, ViscSignsType::Infinite);
  for (std::size_t i = 0; i < p.speeds.size(); ++i) EXPECT_TRUE(same(back.speeds[i].re, p.speeds[i].re)) << i;
  // Writing the read-back point again gives the same line, so nothing is lost in the round trip.
  EXPECT_EQ(text(back, 17), written);
}

TYPED_TEST(ClassifiedPointTest, SignsTextNeverWritesBlank) {
  using P = typename TypeParam::Point;
  constexpr int K = static_cast<int>(TypeParam::K);
  for (std::string const signs : {"", " ", "\t", "  \n ", "+ -", "+-\n", " +-"}) {
    SCOPED_TRACE("'" + signs + "'");
    P p;
    p.viscSigns = signs;
    p.viscSignsType = ViscSignsType::SaddleSaddle;
    p.speeds.fill(Eigenvalue{2.5, 0.0});
    std::string const written = text(p);
    EXPECT_EQ(written, "0" + repeat(" 0", K - 1) + "\t0\tSaddleSaddle\t????" + repeat(" 2.5", 2 * K));

    // ... so that every field reads back in its place.
    std::istringstream is(written);
    P back;
    is >> back;
    ASSERT_FALSE(is.fail());
    EXPECT_EQ(back.viscSignsType, ViscSignsType::SaddleSaddle);
    EXPECT_EQ(back.viscSigns, "????");
    for (Eigenvalue const& e : back.speeds) EXPECT_EQ(e.re, 2.5);
    // The point itself keeps its text.
    EXPECT_EQ(p.viscSigns, signs);
  }
}

// The type field takes a name in any letter case or a decimal index, as the cases show: 7 for
// SourceSaddle, 54 for Unknown and 0 for Trivial.
TEST(ClassifiedPointReadTest, TypeReadsByNameInAnyCaseOrByIndex) {
  struct Case {
    char const* typeText;
    ViscSignsType expected;
  };
  std::vector<Case> const cases{
      {"SourceSaddle", ViscSignsType::SourceSaddle},
      {"sourcesaddle", ViscSignsType::SourceSaddle},
      {"INFINITE", ViscSignsType::Infinite},
      {"7", ViscSignsType::SourceSaddle},
      {"54", ViscSignsType::Unknown},
      {"0", ViscSignsType::Trivial},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.typeText);
    // Each case is a whole ClassPoint<2> line with the type text as its third field.
    std::istringstream is(std::string("1 2\t3\t") + c.typeText + "\t+- 4 5 6 7");
    ClassPoint<2> p;
    is >> p;
    ASSERT_FALSE(is.fail());
    EXPECT_EQ(p.viscSignsType, c.expected);
    EXPECT_EQ(p.viscSigns, "+-");
    // The last speed reading 7 shows that everything after the type was read too.
    EXPECT_EQ(p.speeds[3].re, 7.0);
  }
}

// fieldsRead is the number of groups read in full before the failing one. For example, "fast"
// fails in the shockSpeed group, so fieldsRead is 1: coords are read, and shockSpeed becomes 0. A
// type of 55, -1, a number with a fraction, a name with extra letters or an unknown name all fail
// at the type.
TEST(ClassifiedPointReadTest, FailedReadsSetFailAndKeepLaterFields) {
  struct Case {
    char const* input;
    int fieldsRead;  // of coords, shockSpeed, type, signs, speeds (5 groups)
  };
  std::vector<Case> const cases{
      {"x 2\t3\tSinkSink\t+- 4 5 6 7", 0},
      {"1 2\tfast\tSinkSink\t+- 4 5 6 7", 1},
      {"1 2\t3\tNoSuchType\t+- 4 5 6 7", 2},
      {"1 2\t3\t55\t+- 4 5 6 7", 2},
      {"1 2\t3\t-1\t+- 4 5 6 7", 2},
      // A whole name or a whole index: no type from the start of a word.
      {"1 2\t3\t7SaddleSaddle\t+- 4 5 6 7", 2},
      {"1 2\t3\t7.5\t+- 4 5 6 7", 2},
      {"1 2\t3\tSinkSinks\t+- 4 5 6 7", 2},
      {"1 2\t3\tSinkSink", 3},
      {"1 2\t3\tSinkSink\t+- 4 5 six 7", 4},
      {"1 2\t3\tSinkSink\t+- 4 5 6", 4},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.input);
    std::istringstream is(c.input);
    ClassPoint<2> p;
    p.coords = DVec<2>{9.0, 9.0};
    p.shockSpeed = 9.0;
    p.viscSignsType = ViscSignsType::Infinite;
    p.viscSigns = "keep";
    p.speeds.fill(Eigenvalue{9.0, 9.0});
    is >> p;
    EXPECT_TRUE(is.fail());
    if (c.fieldsRead > 0) {
      EXPECT_EQ(p.coords, (DVec<2>{1.0, 2.0}));
    }
    // Groups before the failure hold the read values and the failing group shows its failed value.
    // A failed double reads as 0, while groups after it keep their starting value of 9.
    EXPECT_EQ(p.shockSpeed, c.fieldsRead > 1 ? 3.0 : c.fieldsRead == 1 ? 0.0 : 9.0);
    EXPECT_EQ(p.viscSignsType, c.fieldsRead > 2 ? ViscSignsType::SinkSink : ViscSignsType::Infinite);
    EXPECT_EQ(p.viscSigns, c.fieldsRead > 3 ? "+-" : "keep");
    // In both four-group cases, speeds 0 and 1 read 4 and 5 and speed 3 keeps 9. Speed 2 differs
    // between the cases: "six" fails there, while the short line reads 6.
    if (c.fieldsRead < 4) {
      for (Eigenvalue const& e : p.speeds) EXPECT_EQ(e.re, 9.0);
    } else {
      EXPECT_EQ(p.speeds[0].re, 4.0);
      EXPECT_EQ(p.speeds[1].re, 5.0);
      EXPECT_EQ(p.speeds[3].re, 9.0);
    }
    // Reading never touches imaginary parts.
    for (Eigenvalue const& e : p.speeds) EXPECT_EQ(e.im, 9.0);
  }
}

// The keys come out in alphabetical order. The signs are under "signs", the type is written by
// name, and no speeds appear. A NaN or infinite coordinate is dumped by nlohmann as null.
TEST(ClassifiedPointJsonTest, ExactForms) {
  // nlohmann's default object orders its keys.
  EXPECT_EQ(nlohmann::json(ClassPoint<2>()).dump(),
            R"({"coords":{"data_":[0.0,0.0]},"shockSpeed":0.0,"signs":"????","viscSignsType":"Unknown"})");

  ClassInflPoint<2> q;
  q.coords = DVec<3>{1.0, -0.5, 2.0};
  q.shockSpeed = 0.75;
  q.viscSignsType = ViscSignsType::SinkSaddle;
  q.viscSigns = "-+";
  q.speeds.fill(Eigenvalue{3.0, 1.0});
  EXPECT_EQ(nlohmann::json(q).dump(),
            R"({"coords":{"data_":[1.0,-0.5,2.0]},"shockSpeed":0.75,"signs":"-+","viscSignsType":"SinkSaddle"})");

  ClassShockPoint<2> s;
  s.coords = DVec<4>{std::nan(""), 1.0, -std::numeric_limits<double>::infinity(), 0.0};
  EXPECT_EQ(nlohmann::json(s).dump(),
            R"({"coords":{"data_":[null,1.0,null,0.0]},"shockSpeed":0.0,"signs":"????","viscSignsType":"Unknown"})");
}

TYPED_TEST(ClassifiedPointTest, JsonHasExactlyTheFourKeys) {
  using P = typename TypeParam::Point;
  nlohmann::json const j = P();
  std::vector<std::string> keys;
  // items() visits the keys in the object's sorted order, which the expected vector follows.
  for (auto const& item : j.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"coords", "shockSpeed", "signs", "viscSignsType"}));
  EXPECT_EQ(j.at("coords").at("data_").size(), TypeParam::K);
}

// Copy construction and copy assignment each give b its own viscSigns and speeds: later changes to
// a show up in b only after b = a.
TEST(ClassifiedPointCopyTest, CopiesAreIndependent) {
  ClassShockPoint<2> a;
  a.viscSigns = "+-+-";
  a.speeds[7] = Eigenvalue{1.0, 2.0};
  ClassShockPoint<2> b = a;
  a.viscSigns[0] = '-';
  a.speeds[7].re = 5.0;
  EXPECT_EQ(b.viscSigns, "+-+-");
  EXPECT_EQ(b.speeds[7], (Eigenvalue{1.0, 2.0}));
  b = a;
  EXPECT_EQ(b.viscSigns, "--+-");
  EXPECT_EQ(b.speeds[7], (Eigenvalue{5.0, 2.0}));
}

}  // namespace
