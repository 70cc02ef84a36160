// Display names of the model's enumerations: the tables, reading by name in
// any letter case or by index, writing, and the JSON form.
#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "enum/BoundarySide.h"
#include "enum/QuadDoubleSonicLineLabel.h"
#include "enum/QuadParamsMode.h"
#include "enum/QuadSecBifLineLabel.h"
#include "enum/QuadTransitionalRegion.h"

namespace {

using Names = std::vector<std::string>;

TEST(EnumNames, TablesAndDescriptions) {
  EXPECT_EQ(EnumIO<BoundarySide>::enum_names(), (Names{"All", "Bottom", "Right", "Top", "Left"}));
  EXPECT_EQ(EnumIO<QuadDoubleSonicLineLabel>::enum_names(), (Names{"D0", "D1", "All"}));
  EXPECT_EQ(EnumIO<QuadParamsMode>::enum_names(), (Names{"General", "Duke", "Unbounded"}));
  EXPECT_EQ(EnumIO<QuadSecBifLineLabel>::enum_names(), (Names{"B0", "B1", "B2", "All"}));
  EXPECT_EQ(EnumIO<QuadTransitionalRegion>::enum_names(), (Names{"T0", "T1", "T2", "All"}));

  EXPECT_EQ(EnumIO<BoundarySide>::description(), "Boundary Side");
  EXPECT_EQ(EnumIO<QuadDoubleSonicLineLabel>::description(), "Double Sonic Line Label");
  EXPECT_EQ(EnumIO<QuadParamsMode>::description(), "Parameters Mode");
  EXPECT_EQ(EnumIO<QuadSecBifLineLabel>::description(), "Sec. Bif. Line Label");
  EXPECT_EQ(EnumIO<QuadTransitionalRegion>::description(), "Transitional Region");

  // One table per process: every call returns the same object.
  EXPECT_EQ(&EnumIO<QuadParamsMode>::enum_names(), &EnumIO<QuadParamsMode>::enum_names());
  EXPECT_EQ(&EnumIO<QuadParamsMode>::description(), &EnumIO<QuadParamsMode>::description());
}

// Reads one value that starts as `start` from `text`.
template <class E>
struct ReadResult {
  E value;
  bool failed;
  std::string rest;
};

template <class E>
ReadResult<E> readFrom(std::string const& text, E start) {
  std::istringstream is(text);
  E value = start;
  is >> value;
  bool const failed = is.fail();
  is.clear();
  std::string rest((std::istreambuf_iterator<char>(is)), std::istreambuf_iterator<char>());
  return {value, failed, rest};
}

struct ReadCase {
  std::string text;
  int start;
  int expected;
  bool fails;
};

template <class E>
void checkReads(std::vector<ReadCase> const& cases) {
  for (ReadCase const& c : cases) {
    SCOPED_TRACE("input '" + c.text + "'");
    ReadResult<E> const r = readFrom(c.text, static_cast<E>(c.start));
    EXPECT_EQ(static_cast<int>(r.value), c.expected);
    EXPECT_EQ(r.failed, c.fails);
  }
}

TEST(EnumNames, ReadsANameInAnyLetterCaseOrAnIndex) {
  checkReads<QuadSecBifLineLabel>({
      {"b2", 0, 2, false},
      {"B2", 0, 2, false},
      {"ALL", 0, 3, false},
      {"all", 0, 3, false},
      {"aLl", 0, 3, false},
      {"3", 0, 3, false},
      {"  \n\t b1", 3, 1, false},
      {"4", 1, 1, true},
      {"-1", 1, 1, true},
      {"B3", 1, 1, true},
      {"", 2, 2, true},
      {"   ", 2, 2, true},
  });
  checkReads<QuadParamsMode>({
      {"duke", 0, 1, false},
      {"GENERAL", 1, 0, false},
      {"unBounded", 0, 2, false},
      {"1x", 0, 1, false},  // the index read stops at the letter
      {"2.5x", 0, 2, false},
      {"x1", 2, 2, true},
      {"Dukes", 0, 0, true},  // a longer word is not a name
      {"99999999999", 0, 0, true},
  });
  // A word that is a name apart from letter case is that name before any index
  // is tried.
  checkReads<QuadDoubleSonicLineLabel>({{"d1", 2, 1, false}, {"D0", 2, 0, false}, {"d2", 0, 0, true}});
}

// The strict reading of settings and point types: the word must be a whole
// name or a whole index; what the lenient reader above takes from the start
// of a longer word fails here and keeps the value.
TEST(EnumNames, WholeWordReadingTakesOnlyWholeNamesAndIndices) {
  struct Case {
    char const* text;
    QuadParamsMode expected;
    bool fails;
  };
  const Case cases[] = {
      {"duke", QuadParamsMode::Duke, false},    {" UNBOUNDED ", QuadParamsMode::Unbounded, false},
      {"0", QuadParamsMode::General, false},    {"002", QuadParamsMode::Unbounded, false},
      {"1x", QuadParamsMode::General, true},    {"2.5x", QuadParamsMode::General, true},
      {"1e400", QuadParamsMode::General, true}, {"0.9", QuadParamsMode::General, true},
      {"3", QuadParamsMode::General, true},     {"-1", QuadParamsMode::General, true},
      {"+1", QuadParamsMode::General, true},    {"1Duke", QuadParamsMode::General, true},
      {"Dukes", QuadParamsMode::General, true}, {"99999999999999999999", QuadParamsMode::General, true},
      {"", QuadParamsMode::General, true},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(std::string("'") + c.text + "'");
    std::istringstream is(c.text);
    QuadParamsMode mode = QuadParamsMode::General;
    readWholeEnum(is, mode);
    EXPECT_EQ(is.fail(), c.fails);
    EXPECT_EQ(mode, c.expected);
  }
  // One word only: the rest stays in the stream.
  std::istringstream is("t2 T1");
  QuadTransitionalRegion region = QuadTransitionalRegion::All;
  readWholeEnum(is, region);
  EXPECT_EQ(region, QuadTransitionalRegion::T2);
  std::string rest;
  std::getline(is, rest);
  EXPECT_EQ(rest, " T1");
}

TEST(EnumNames, ReadingTakesOneWordAndKeepsOtherStreamFlags) {
  ReadResult<QuadTransitionalRegion> const r = readFrom("t1 T2", QuadTransitionalRegion::All);
  EXPECT_EQ(r.value, QuadTransitionalRegion::T1);
  EXPECT_EQ(r.rest, " T2");

  // A failed word at the end of the input keeps the end-of-file flag.
  std::istringstream is("nope");
  QuadTransitionalRegion region = QuadTransitionalRegion::T2;
  is >> region;
  EXPECT_TRUE(is.fail());
  EXPECT_TRUE(is.eof());
  EXPECT_FALSE(is.bad());
  EXPECT_EQ(region, QuadTransitionalRegion::T2);
}

TEST(EnumNames, WritesTheDisplayNameOnly) {
  std::ostringstream os;
  os << QuadTransitionalRegion::All << '|' << QuadSecBifLineLabel::B0 << '|' << BoundarySide::Left;
  EXPECT_EQ(os.str(), "All|B0|Left");
}

TEST(EnumNames, ValuesOutsideTheTableRaiseOutOfRange) {
  for (int bad : {3, 4, -1, std::numeric_limits<int>::min()}) {
    SCOPED_TRACE(bad);
    std::ostringstream os;
    EXPECT_THROW(os << static_cast<QuadParamsMode>(bad), std::out_of_range);
    EXPECT_EQ(os.str(), "");
    nlohmann::json j;
    EXPECT_THROW(to_json(j, static_cast<QuadParamsMode>(bad)), std::out_of_range);
  }
}

TEST(EnumNames, JsonIsTheDisplayNameAsAString) {
  const nlohmann::json all = QuadTransitionalRegion::All;
  EXPECT_EQ(all.dump(), "\"All\"");
  const nlohmann::json list = std::vector<QuadSecBifLineLabel>{QuadSecBifLineLabel::B1, QuadSecBifLineLabel::All};
  EXPECT_EQ(list.dump(), "[\"B1\",\"All\"]");
}

// For every value: written name, its lower-case form and its index all read
// back as that value.
template <class E>
void checkRoundTrips() {
  Names const& names = EnumIO<E>::enum_names();
  for (std::size_t i = 0; i < names.size(); ++i) {
    const E value = static_cast<E>(i);
    std::ostringstream os;
    os << value;
    EXPECT_EQ(os.str(), names[i]);
    std::string lower = os.str();
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (std::string const& text : {os.str(), lower, std::to_string(i)}) {
      SCOPED_TRACE(text);
      const E other = static_cast<E>(i == 0 ? 1 : 0);
      ReadResult<E> const r = readFrom(text, other);
      EXPECT_FALSE(r.failed);
      EXPECT_EQ(r.value, value);
    }
  }
}

TEST(EnumNames, EveryValueRoundTrips) {
  checkRoundTrips<BoundarySide>();
  checkRoundTrips<QuadDoubleSonicLineLabel>();
  checkRoundTrips<QuadParamsMode>();
  checkRoundTrips<QuadSecBifLineLabel>();
  checkRoundTrips<QuadTransitionalRegion>();
}

}  // namespace
