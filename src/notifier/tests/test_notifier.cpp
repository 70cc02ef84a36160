// Notifier<T>: the text form, the read rule, the constructors and the ids.
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "enum/QuadParamsMode.h"
#include "enum/QuadTransitionalRegion.h"
#include "framework/settings/CurveAttributes.h"
#include "framework/settings/Projection.h"
#include "framework/settings/Sense.h"
#include "notifier/Notifier.h"
#include "numerics/vecmat/FixedVector.h"

namespace {

using Values = std::vector<double>;

// Goes through operator<< rather than insert(), so each case also checks that the stream operator
// gives the full text form, trailing newline included.
template <class T>
std::string textOf(Notifier<T> const& notifier) {
  std::ostringstream os;
  os << notifier;  // through Insertable
  return os.str();
}

// Returns whatever the extraction left unread, leading blanks included, so a case can pin exactly
// where reading stopped.
std::string restOf(std::istream& is) {
  is.clear();
  return std::string((std::istreambuf_iterator<char>(is)), std::istreambuf_iterator<char>());
}

// With one value the count is left out ("Single: 2.5"). Any other size puts the count first, so an
// empty notifier prints just "Empty: 0".
TEST(NotifierText, CountAndValuesUnlessOneValue) {
  Values duke{-1, 0.001, 0.25};
  Values viscosity{1, 0, 0, 1};
  Values one{2.5};
  Values none;
  EXPECT_EQ(textOf(Notifier<double>("Duke Flux Params", duke.data(), 3, {"a", "b", "c"})),
            "Duke Flux Params: 3 -1 0.001 0.25\n");
  EXPECT_EQ(textOf(Notifier<double>("Viscosity Params", viscosity.data(), 4, {})), "Viscosity Params: 4 1 0 0 1\n");
  EXPECT_EQ(textOf(Notifier<double>("Single", one.data(), 1, {})), "Single: 2.5\n");
  EXPECT_EQ(textOf(Notifier<double>("Empty", none.data(), 0, {})), "Empty: 0\n");
}

// insert() formats with the stream's own precision (10 gives 0.3333333333) and leaves flags and
// precision as it found them. A default stream gives six significant digits, so 1234567 becomes
// 1.23457e+06.
TEST(NotifierText, UsesAndKeepsTheStreamFormat) {
  Values v{1.0 / 3, 1234567.0};
  Notifier<double> n("N", v.data(), 2, {});
  std::ostringstream os;
  os << std::setprecision(10);
  auto const flags = os.flags();
  n.insert(os);
  EXPECT_EQ(os.str(), "N: 2 0.3333333333 1234567\n");
  EXPECT_EQ(os.flags(), flags);
  EXPECT_EQ(os.precision(), 10);

  std::ostringstream plain;
  n.insert(plain);
  EXPECT_EQ(plain.str(), "N: 2 0.333333 1.23457e+06\n");
}

// An enumeration name is the prefix plus the description: an empty prefix gives "Transitional
// Region". CurveAttributes 0x15 prints as the five bits 10101. Each DVec<3> is flattened to its
// three numbers after the count.
TEST(NotifierText, ValuesOfEveryKind) {
  QuadTransitionalRegion region = QuadTransitionalRegion::T0;
  EXPECT_EQ(textOf(Notifier<QuadTransitionalRegion>(&region, 1, {}, "")), "Transitional Region: T0\n");

  Projection projection = Projection::Both;
  EXPECT_EQ(textOf(Notifier<Projection>(&projection, 1, {}, "Trans. Boundary Lines ")),
            "Trans. Boundary Lines Projection: Both\n");

  std::vector<Sense> senses{Sense::Forward, Sense::Backward};
  EXPECT_EQ(textOf(Notifier<Sense>(senses.data(), 2, {}, "Pair ")), "Pair Sense: 2 Forward Backward\n");

  CurveAttributes attributes(0x15);
  EXPECT_EQ(textOf(Notifier<CurveAttributes>("Attributes", &attributes, 1, CurveAttributes::names())),
            "Attributes: 10101\n");

  std::vector<VecMat::DVec<3>> corners{{0.0, -3.0, -5.0}, {3.5, 3.0, 5.0}};
  EXPECT_EQ(textOf(Notifier<VecMat::DVec<3>>("WorkArea", corners.data(), 2, {"lower", "upper"})),
            "WorkArea: 2 0 -3 -5 3.5 3 5\n");

  // A single string follows ": " verbatim, so its own leading blanks survive into the text form.
  std::string info = "  two blanks";
  EXPECT_EQ(textOf(Notifier<std::string>("Info", &info)), "Info:   two blanks\n");
}

struct ReadCase {
  std::uint64_t size;
  Values before;
  std::string text;
  Values after;
  bool fails;
  std::string rest;  // what stays unread
};

// Above one value a count n comes first, then min(n, size) values are read. "5 1 2 3 4 5" stops
// after three and leaves " 4 5", while "2 1 2" leaves the third value at 9. A bad number fails,
// writes 0 into that element and stops there, so "3 1 x 3" gives {1, 0, 9}. A size of one reads no
// count, and a size of zero reads nothing.
TEST(NotifierRead, CountFirstAndNeverMoreValuesThanHeld) {
  const std::vector<ReadCase> cases{
      {3, {7, 8, 9}, "3 -1 0.001 0.25", {-1, 0.001, 0.25}, false, ""},
      {3, {7, 8, 9}, "5 1 2 3 4 5", {1, 2, 3}, false, " 4 5"},
      {3, {7, 8, 9}, "2 1 2", {1, 2, 9}, false, ""},
      {3, {7, 8, 9}, "2 1 2 x", {1, 2, 9}, false, " x"},
      {3, {7, 8, 9}, "0 1 2 3", {7, 8, 9}, false, "1 2 3"},
      {3, {7, 8, 9}, "x", {7, 8, 9}, true, "x"},
      {3, {7, 8, 9}, "3 1 x 3", {1, 0, 9}, true, "x 3"},
      {3, {7, 8, 9}, "3 1", {1, 8, 9}, true, ""},
      {3, {7, 8, 9}, "", {7, 8, 9}, true, ""},
      // exactly one character after the count is skipped, whatever it is
      {3, {7, 8, 9}, "3-1 0.001 0.25", {1, 0.001, 0.25}, false, ""},
      {3, {7, 8, 9}, "3  1 2 3", {1, 2, 3}, false, ""},
      // one value: no count
      {1, {7}, "2 5", {2}, false, " 5"},
      {1, {7}, " 4.5e-3", {4.5e-3}, false, ""},
      {1, {7}, "abc", {0}, true, "abc"},
      // no value: nothing read
      {0, {}, "2 5", {}, false, "2 5"},
  };
  // Each case builds a fresh notifier over its own copy of the values, so `after` checks the
  // caller's storage the notifier writes through.
  for (ReadCase const& c : cases) {
    SCOPED_TRACE("size " + std::to_string(c.size) + ", text '" + c.text + "'");
    Values values = c.before;
    Notifier<double> n("N", values.data(), c.size, {});
    std::istringstream is(c.text);
    is >> n;  // through Extractable
    EXPECT_EQ(is.fail(), c.fails);
    EXPECT_EQ(values, c.after);
    EXPECT_EQ(restOf(is), c.rest);
  }
}

// A value is read by name in any case or by its index, with leading blanks skipped: " 3" and "aLL"
// both give All.
TEST(NotifierRead, EnumerationsByNameInAnyCaseOrByIndex) {
  QuadTransitionalRegion region = QuadTransitionalRegion::T0;
  Notifier<QuadTransitionalRegion> n(&region, 1, {}, "");
  const std::vector<std::pair<std::string, QuadTransitionalRegion>> cases{
      {" t1", QuadTransitionalRegion::T1},  {"T2", QuadTransitionalRegion::T2}, {" 3", QuadTransitionalRegion::All},
      {"aLL", QuadTransitionalRegion::All}, {"0", QuadTransitionalRegion::T0},
  };
  for (auto const& [text, expected] : cases) {
    SCOPED_TRACE(text);
    std::istringstream is(text);
    n.extract(is);
    EXPECT_FALSE(is.fail());
    EXPECT_EQ(region, expected);
  }

  // A word that is neither name nor index fails and keeps the value; so does
  // every later element.
  std::vector<QuadParamsMode> modes{QuadParamsMode::General, QuadParamsMode::General, QuadParamsMode::General};
  // The count 3 is read and then "duke" is accepted. "7" is neither a name nor an index, so
  // reading fails there and the next two elements keep General, although "unbounded" follows.
  Notifier<QuadParamsMode> list(modes.data(), 3, {}, "List ");
  std::istringstream is(" 3 duke 7 unbounded");
  list.extract(is);
  EXPECT_TRUE(is.fail());
  EXPECT_EQ(modes,
            (std::vector<QuadParamsMode>{QuadParamsMode::Duke, QuadParamsMode::General, QuadParamsMode::General}));
}

// A single string takes the rest of the line, leading blanks included. The newline is consumed but
// not stored, so what stays begins at "next line".
TEST(NotifierRead, StringsTakeTheRestOfTheLineWhenSingle) {
  std::string info = "old";
  Notifier<std::string> n("Info", &info);
  std::istringstream is("  two blanks first\nnext line");
  n.extract(is);
  EXPECT_EQ(info, "  two blanks first");
  EXPECT_EQ(restOf(is), "next line");

  // Several strings: a count, then one word each.
  std::vector<std::string> words{"a", "b", "c"};
  Notifier<std::string> list("Words", words.data(), 3, {});
  std::istringstream is2("2 one two three");
  list.extract(is2);
  EXPECT_EQ(words, (std::vector<std::string>{"one", "two", "c"}));
  EXPECT_EQ(restOf(is2), " three");
}

TEST(NotifierRead, VectorsAndCurveAttributes) {
  std::vector<VecMat::DVec<3>> corners(2);
  Notifier<VecMat::DVec<3>> area("WorkArea", corners.data(), 2, {});
  std::istringstream is("2 0 -3 -5 3.5 3 5");
  area.extract(is);
  EXPECT_EQ(corners[0], (VecMat::DVec<3>{0.0, -3.0, -5.0}));
  EXPECT_EQ(corners[1], (VecMat::DVec<3>{3.5, 3.0, 5.0}));

  CurveAttributes attributes;
  Notifier<CurveAttributes> n("Attributes", &attributes, 1, {});
  std::istringstream bits(" 01001");
  n.extract(bits);
  // The bit string " 01001" is read with its leading blank skipped and gives 0x9.
  EXPECT_EQ(attributes.to_ulong(), 0x9u);
}

// The text after the colon of the text form, read back, restores the values.
TEST(NotifierRead, TextFormReadsBackToTheSameValues) {
  Values flux{0.5, -1, 2e-7, 3.25, 0, 1e10, -0.125, 7, 8, 9};
  Values copy(10, 42.0);
  Notifier<double> source("Flux Params", flux.data(), 10, {});
  Notifier<double> target("Flux Params", copy.data(), 10, {});
  std::string text = textOf(source);
  // The text after the colon starts with the blank and the count, which is exactly what extract()
  // expects.
  std::istringstream is(text.substr(text.find(':') + 1));
  target.extract(is);
  EXPECT_EQ(copy, flux);  // all exact in six significant digits
  EXPECT_EQ(textOf(target), text);

  std::vector<QuadParamsMode> modes{QuadParamsMode::Unbounded, QuadParamsMode::General};
  std::vector<QuadParamsMode> modesCopy{QuadParamsMode::Duke, QuadParamsMode::Duke};
  Notifier<QuadParamsMode> m(modes.data(), 2, {}, "");
  Notifier<QuadParamsMode> mCopy(modesCopy.data(), 2, {}, "");
  text = textOf(m);
  std::istringstream is2(text.substr(text.find(':') + 1));
  mCopy.extract(is2);
  EXPECT_EQ(modesCopy, modes);
}

// search_string() is the same object as name(), not a copy. values() views the caller's array, so
// the data pointers match. A new notifier has no subscribers.
TEST(NotifierConstruction, NamesViewAndBounds) {
  Values v{1, 2, 3};
  Notifier<double> n("Duke Flux Params", v.data(), 3, {"a", "b", "c"});
  EXPECT_EQ(n.name(), "Duke Flux Params");
  EXPECT_EQ(n.search_string(), "Duke Flux Params");
  EXPECT_EQ(&n.search_string(), &n.name());
  EXPECT_EQ(n.publisherId(), "Notifier of Duke Flux Params");
  EXPECT_EQ(n.elementNames(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(n.size(), 3u);
  EXPECT_EQ(n.values().data(), v.data());
  EXPECT_EQ(n.values().size(), 3u);
  // The bounds of a double notifier are std::numeric_limits<double>::min() and max().
  EXPECT_EQ(n.lower(), 2.2250738585072014e-308);
  EXPECT_EQ(n.upper(), 1.7976931348623157e+308);
  EXPECT_TRUE(n.subscribers().empty());

  QuadParamsMode mode = QuadParamsMode::Duke;
  // The name is the empty prefix plus the description whether or not element names are given. Both
  // bounds of this enumeration come out as General.
  Notifier<QuadParamsMode> described(&mode, 1, {"Parameters Mode"}, "");
  EXPECT_EQ(described.name(), "Parameters Mode");
  EXPECT_EQ(described.lower(), QuadParamsMode::General);
  EXPECT_EQ(described.upper(), QuadParamsMode::General);

  Sense sense = Sense::Forward;
  EXPECT_EQ(Notifier<Sense>(&sense, 1, {}, "Sec. Bif. ").name(), "Sec. Bif. Sense");

  CurveAttributes attributes(0);
  Notifier<CurveAttributes> a("A", &attributes, 1, {});
  // The CurveAttributes bounds are 0x1f, all five bits set, whatever the held value is. DVec
  // bounds are default-constructed, and a string notifier's lower bound is the empty string.
  EXPECT_EQ(a.lower(), CurveAttributes(0x1f));
  EXPECT_EQ(a.upper(), CurveAttributes(0x1f));

  std::string text;
  Notifier<std::string> info("Info", &text);
  EXPECT_EQ(info.size(), 1u);
  EXPECT_TRUE(info.elementNames().empty());
  EXPECT_EQ(info.lower(), "");

  VecMat::DVec<3> corner{1.0, 2.0, 3.0};
  Notifier<VecMat::DVec<3>> c("C", &corner, 1, {});
  EXPECT_EQ(c.lower(), VecMat::DVec<3>{});
  EXPECT_EQ(c.upper(), VecMat::DVec<3>{});
}

// The enumeration's text form throws std::out_of_range for a value missing from its name table
// instead of printing a number.
TEST(NotifierText, EnumerationOutsideItsTableRaises) {
  auto bad = static_cast<QuadParamsMode>(7);
  Notifier<QuadParamsMode> n(&bad, 1, {}, "");
  std::ostringstream os;
  EXPECT_THROW(n.insert(os), std::out_of_range);
}

}  // namespace
