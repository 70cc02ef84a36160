// The two JSON writers: the text JSONText streams reads back to the value
// JSONBuilder builds for the same tokens, number for number (a NaN or an
// infinity as null); every finite double reads back to itself and stays a
// double; strings are escaped as nlohmann's dump(replace) escapes them
// (control bytes, UTF-8, ill-formed UTF-8); the layout is nlohmann's with
// one blank per level; a broken token order stops the program.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "numerics/vecmat/FixedVector.h"
#include "results/JSONWriter.h"

namespace {

using Tokens = std::function<void(JSONWriter&)>;

struct Case {
  char const* name;
  Tokens tokens;
};

std::string nlohmannText(nlohmann::json const& value) {
  return value.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string textOf(Tokens const& tokens) {
  std::ostringstream out;
  JSONText text(out);
  tokens(text);
  EXPECT_TRUE(text.complete());
  return out.str();
}

nlohmann::json valueOf(Tokens const& tokens) {
  JSONBuilder builder;
  tokens(builder);
  return std::move(builder).take();
}

// What a reader finds in nlohmann's own text of value: a NaN or an
// infinity is null, an ill-formed UTF-8 sequence U+FFFD.
nlohmann::json readFromNlohmannsText(nlohmann::json const& value) {
  return nlohmann::json::parse(nlohmannText(value));
}

Tokens scalar(double x) {
  return [x](JSONWriter& w) { w.number(x); };
}

Tokens text(std::string s) {
  return [s](JSONWriter& w) { w.string(s); };
}

// An object of a point as the loci write theirs.
void point(JSONWriter& w, double u, double v, double speed) {
  w.beginObject();
  w.key("coords");
  w.beginObject();
  w.key("data_");
  w.beginArray();
  w.number(u);
  w.number(v);
  w.endArray();
  w.endObject();
  w.key("shockSpeed");
  w.number(speed);
  w.key("signs");
  w.string("+-+-");
  w.key("viscSignsType");
  w.string("SaddleSaddle");
  w.endObject();
}

double const nan = std::numeric_limits<double>::quiet_NaN();
double const inf = std::numeric_limits<double>::infinity();

std::vector<Case> const cases = {
    {"zero", scalar(0.0)},
    {"negative zero", scalar(-0.0)},
    {"third", scalar(1.0 / 3.0)},
    {"largest", scalar(std::numeric_limits<double>::max())},
    {"smallest subnormal", scalar(std::numeric_limits<double>::denorm_min())},
    {"2^53 + 2", scalar(9007199254740994.0)},
    {"NaN", scalar(nan)},
    {"minus infinity", scalar(-inf)},
    {"smallest int64", [](JSONWriter& w) { w.integer(std::numeric_limits<std::int64_t>::min()); }},
    {"largest uint64", [](JSONWriter& w) { w.unsignedInteger(std::numeric_limits<std::uint64_t>::max()); }},
    {"true", [](JSONWriter& w) { w.boolean(true); }},
    {"ill-formed UTF-8", text("bad \xff\xfe and \xc3")},
    {"empty containers inside",
     [](JSONWriter& w) {
       w.beginObject();
       w.key("a");
       w.beginArray();
       w.endArray();
       w.key("b");
       w.beginObject();
       w.endObject();
       w.endObject();
     }},
    {"curves of points",
     [](JSONWriter& w) {
       w.beginObject();
       w.key("changePointList_");
       w.beginArray();
       w.endArray();
       w.key("plCurve_");
       w.beginArray();
       w.beginArray();
       point(w, 0.1, -2.0, 1e-3);
       point(w, nan, 0.0, -inf);
       w.endArray();
       w.beginArray();
       point(w, 4.0, 5.0, 6.0);
       w.endArray();
       w.endArray();
       w.endObject();
     }},
    {"keys in the order of their bytes: escapes, a prefix first, UTF-8 after ASCII",
     [](JSONWriter& w) {
       w.beginObject();
       for (char const* name : {"a", "a\"b", "a\\c", "ab", "b", "\xc3\xa9", "\xc3\xa9t\xc3\xa9"}) {
         w.key(name);
         w.boolean(true);
       }
       w.endObject();
     }},
    {"nesting deeper than a line of blanks",
     [](JSONWriter& w) {
       for (int level = 0; level < 40; ++level) {
         w.beginObject();
         w.key("a");
         w.beginArray();
         w.boolean(false);
       }
       for (int level = 0; level < 40; ++level) {
         w.endArray();
         w.key("b");
         w.integer(level);
         w.endObject();
       }
     }},
    {"a whole value placed deep",
     [](JSONWriter& w) {
       w.beginArray();
       w.beginObject();
       w.key("value");
       w.value(nlohmann::json{
           {"x", {1, 2.5, nan, -7, 9007199254740994.0}}, {"y", nlohmann::json::object()}, {"z", "\n"}});
       w.endObject();
       w.value(nlohmann::json::array());
       w.endArray();
     }},
};

TEST(JSONWriter, TextParsesToTheBuiltValue) {
  for (Case const& c : cases) {
    nlohmann::json const value = valueOf(c.tokens);
    nlohmann::json const back = nlohmann::json::parse(textOf(c.tokens));
    EXPECT_EQ(back, readFromNlohmannsText(value)) << c.name;
  }
}

// A value given whole is written as its tokens would be.
TEST(JSONWriter, AWholeValueIsWrittenAsItsTokens) {
  for (Case const& c : cases) {
    nlohmann::json const value = valueOf(c.tokens);
    EXPECT_EQ(textOf([&value](JSONWriter& w) { w.value(value); }), textOf(c.tokens)) << c.name;
  }
}

// Texts of doubles that read back to themselves with the fewest digits, a
// point or an exponent in each.
TEST(JSONNumber, KnownTexts) {
  struct Known {
    double x;
    char const* text;
  };
  std::vector<Known> const known = {
      {0.0, "0.0"},
      {-0.0, "-0.0"},
      {1.0, "1.0"},
      {-3.0, "-3.0"},
      {0.1, "0.1"},
      {2.5, "2.5"},
      {100.0, "100.0"},
      {1e15, "1e+15"},
      {1e300, "1e+300"},
      {5e-324, "5e-324"},
      {-1.5e-7, "-1.5e-07"},
      {9007199254740994.0, "9007199254740994.0"},
      {1.0 / 3.0, "0.3333333333333333"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {nan, "null"},
      {inf, "null"},
      {-inf, "null"},
  };
  for (Known const& k : known) EXPECT_EQ(textOf(scalar(k.x)), k.text) << k.x;
}

// Reads a number's text with strtod; the whole text must be the number.
double readBack(std::string const& text) {
  char* end = nullptr;
  double const x = std::strtod(text.c_str(), &end);
  EXPECT_EQ(end, text.c_str() + text.size()) << text;
  return x;
}

// x's text reads back to x, bit for bit, and has a point or an exponent.
void expectRoundTrip(double x) {
  std::string const t = textOf(scalar(x));
  double const back = readBack(t);
  ASSERT_EQ(std::memcmp(&back, &x, sizeof x), 0) << t;
  ASSERT_NE(t.find_first_of(".e"), std::string::npos) << t;
}

// The first, second, middle and last significands of every binade, both
// signs: every exponent and the edges between them.
TEST(JSONNumber, EveryBinadeReadsBack) {
  for (std::uint64_t exponent = 0; exponent < 2047; ++exponent)
    for (std::uint64_t fraction : {0ull, 1ull, 1ull << 51, (1ull << 52) - 1})
      for (std::uint64_t sign : {0ull, 1ull}) {
        std::uint64_t const bits = sign << 63 | exponent << 52 | fraction;
        double x;
        std::memcpy(&x, &bits, sizeof x);
        expectRoundTrip(x);
      }
}

// Random bit patterns (every finite double equally likely by its bits),
// locus-like values and integral values.
TEST(JSONNumber, RandomDoublesReadBack) {
  std::mt19937_64 random(2026);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  for (int i = 0; i < 200000; ++i) {
    std::uint64_t const bits = random();
    double x;
    std::memcpy(&x, &bits, sizeof x);
    if (std::isfinite(x)) expectRoundTrip(x);
    expectRoundTrip(unit(random) * std::pow(10.0, static_cast<int>(random() % 6) - 4));
    expectRoundTrip(std::round(unit(random) * 1e17));
  }
}

// An integral double stays a double for a typed reader.
TEST(JSONNumber, IntegralDoublesReadBackAsDoubles) {
  for (double x : {0.0, -0.0, 1.0, -2.0, 1e15, 1e16, 123456789012345678.0, 1e300}) {
    nlohmann::json const back = nlohmann::json::parse(textOf(scalar(x)));
    EXPECT_TRUE(back.is_number_float()) << x;
    EXPECT_EQ(back.get<double>(), x);
  }
}

// Every byte alone, and among letters, in a string and in a key: escaped
// as nlohmann escapes it, ill-formed UTF-8 replaced.
TEST(JSONWriter, StringsAndKeysAreEscapedAsNlohmannEscapesThem) {
  std::vector<std::string> strings = {"",
                                      "Hugoniot at point: 0.4 0.6",
                                      "a \"b\" \\ c",
                                      "\xc3\xa9t\xc3\xa9 \xe2\x88\x9e",
                                      "bad \xff\xfe and \xc3",
                                      "\xe2\x88",
                                      "\xed\xa0\x80",
                                      "\xf4\x90\x80\x80"};
  for (int byte = 0; byte < 256; ++byte) {
    strings.push_back(std::string(1, static_cast<char>(byte)));
    strings.push_back("ab" + std::string(1, static_cast<char>(byte)) + "cd");
  }
  for (std::string const& s : strings) {
    SCOPED_TRACE(testing::Message() << "string of " << s.size() << " bytes, first "
                                    << (s.empty() ? -1 : int(static_cast<unsigned char>(s[0]))));
    Tokens const value = text(s);
    ASSERT_EQ(textOf(value), nlohmannText(valueOf(value)));
    Tokens const key = [&s](JSONWriter& w) {
      w.beginObject();
      w.key(s);
      w.integer(1);
      w.endObject();
    };
    ASSERT_EQ(textOf(key), nlohmannText(valueOf(key)));
  }
}

TEST(JSONWriter, TextOfPointsInArrays) {
  std::string const expected =
      "[\n"
      " {\n"
      "  \"coords\": {\n"
      "   \"data_\": [\n"
      "    0.1,\n"
      "    -2.0\n"
      "   ]\n"
      "  },\n"
      "  \"shockSpeed\": null,\n"
      "  \"signs\": \"+-+-\",\n"
      "  \"viscSignsType\": \"SaddleSaddle\"\n"
      " },\n"
      " []\n"
      "]";
  EXPECT_EQ(textOf([](JSONWriter& w) {
              w.beginArray();
              point(w, 0.1, -2.0, nan);
              w.beginArray();
              w.endArray();
              w.endArray();
            }),
            expected);
}

TEST(JSONWriter, BuilderKeepsEachScalarsTypeAndValue) {
  nlohmann::json const values = valueOf([](JSONWriter& w) {
    w.beginArray();
    w.number(nan);
    w.number(-0.0);
    w.number(2.0);
    w.integer(-3);
    w.unsignedInteger(std::numeric_limits<std::uint64_t>::max());
    w.boolean(false);
    w.string("s");
    w.endArray();
  });
  ASSERT_EQ(values.size(), 7u);
  EXPECT_TRUE(values[0].is_number_float() && std::isnan(values[0].get<double>()));
  EXPECT_TRUE(values[1].is_number_float() && std::signbit(values[1].get<double>()));
  EXPECT_TRUE(values[2].is_number_float());
  EXPECT_TRUE(values[3].is_number_integer() && !values[3].is_number_unsigned());
  EXPECT_EQ(values[3].get<std::int64_t>(), -3);
  EXPECT_TRUE(values[4].is_number_unsigned());
  EXPECT_EQ(values[4].get<std::uint64_t>(), std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(values[5], false);
  EXPECT_EQ(values[6], "s");
}

TEST(JSONWriter, AWriteJSONGivesTheValueAndTheText) {
  nlohmann::json const value = jsonValue(VecMat::DVec<2>{0.5, -1.0});
  EXPECT_EQ(value, (nlohmann::json{{"data_", {0.5, -1.0}}}));
  EXPECT_EQ(nlohmann::json(VecMat::DVec<2>{0.5, -1.0}), value);
  EXPECT_EQ(textOf([](JSONWriter& w) { writeJSON(w, VecMat::DVec<2>{0.5, -1.0}); }), nlohmannText(value));
  EXPECT_EQ(nlohmann::json(VecMat::UVec<2>{3ul, 4ul}), (nlohmann::json{{"data_", {3u, 4u}}}));
  EXPECT_TRUE(nlohmann::json(VecMat::UVec<2>{3ul, 4ul})["data_"][0].is_number_unsigned());
}

// The text goes to the stream as it is written, and a failing stream says
// so in its state; once it failed, its buffer is given nothing more.
TEST(JSONWriter, StreamsTheText) {
  class Refusing : public std::streambuf {
   public:
    int calls = 0;

   protected:
    int overflow(int) override {
      ++calls;
      return traits_type::eof();
    }
  };
  Refusing refusing;
  std::ostream out(&refusing);
  JSONText text(out);
  text.beginArray();
  text.number(0.5);
  text.string("more");
  text.endArray();
  EXPECT_TRUE(out.bad());
  EXPECT_EQ(refusing.calls, 1);
}

// Both writers refuse what nlohmann could not have written: members out of
// the order it keeps them in, a member without its key, a second value, a
// container closed that is not open.
TEST(JSONWriterDeathTest, ABrokenTokenOrderStopsTheProgram) {
  struct Breach {
    char const* name;
    Tokens tokens;
    char const* message;
  };
  std::vector<Breach> const breaches = {
      {"keys out of order",
       [](JSONWriter& w) {
         w.beginObject();
         w.key("b");
         w.number(1);
         w.key("a");
       },
       "ascending order"},
      {"a key before its prefix",
       [](JSONWriter& w) {
         w.beginObject();
         w.key("ab");
         w.number(1);
         w.key("a");
       },
       "ascending order"},
      {"UTF-8 before ASCII",
       [](JSONWriter& w) {
         w.beginObject();
         w.key("\xc3\xa9");
         w.number(1);
         w.key("z");
       },
       "ascending order"},
      {"a key twice",
       [](JSONWriter& w) {
         w.beginObject();
         w.key("a");
         w.number(1);
         w.key("a");
       },
       "ascending order"},
      {"a member without a key",
       [](JSONWriter& w) {
         w.beginObject();
         w.number(1);
       },
       "without its key"},
      {"a second value",
       [](JSONWriter& w) {
         w.number(1);
         w.number(2);
       },
       "second JSON value"},
      {"an array closed as an object",
       [](JSONWriter& w) {
         w.beginArray();
         w.endObject();
       },
       "not open"},
      {"a key without its value",
       [](JSONWriter& w) {
         w.beginObject();
         w.key("a");
         w.endObject();
       },
       "after a key"},
  };
  for (Breach const& b : breaches) {
    EXPECT_DEATH(textOf(b.tokens), b.message) << b.name;
    EXPECT_DEATH(valueOf(b.tokens), b.message) << b.name;
  }
}

}  // namespace
