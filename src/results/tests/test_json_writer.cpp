// The two JSON writers: for the same tokens JSONText writes byte for byte
// the text nlohmann::json::dump(1, ' ', false, error_handler_t::replace)
// writes for the value JSONBuilder builds, whatever the numbers (NaN, the
// infinities, -0, the extremes of double and of the integers), the strings
// (escapes, control bytes, UTF-8, ill-formed UTF-8) and the nesting; the
// builder keeps each scalar's type and value; a broken token order stops
// the program.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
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
  std::string out;
  JSONText text(out);
  tokens(text);
  EXPECT_TRUE(text.complete());
  return out;
}

nlohmann::json valueOf(Tokens const& tokens) {
  JSONBuilder builder;
  tokens(builder);
  return std::move(builder).take();
}

Tokens scalar(double x) {
  return [x](JSONWriter& w) { w.number(x); };
}

Tokens text(std::string s) {
  return [s](JSONWriter& w) { w.string(s); };
}

// An object of a point as the loci write theirs, nested in arrays.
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
    {"integral double", scalar(3.0)},
    {"tenth", scalar(0.1)},
    {"third", scalar(1.0 / 3.0)},
    {"large", scalar(1e300)},
    {"largest", scalar(std::numeric_limits<double>::max())},
    {"smallest subnormal", scalar(std::numeric_limits<double>::denorm_min())},
    {"small", scalar(-1.5e-7)},
    {"2^53 + 2", scalar(9007199254740994.0)},
    {"NaN", scalar(nan)},
    {"infinity", scalar(inf)},
    {"minus infinity", scalar(-inf)},
    {"smallest int64", [](JSONWriter& w) { w.integer(std::numeric_limits<std::int64_t>::min()); }},
    {"largest uint64", [](JSONWriter& w) { w.unsignedInteger(std::numeric_limits<std::uint64_t>::max()); }},
    {"true", [](JSONWriter& w) { w.boolean(true); }},
    {"empty string", text("")},
    {"plain string", text("Hugoniot at point: 0.4 0.6")},
    {"quote and backslash", text("a \"b\" \\ c")},
    {"control bytes", text(std::string("tab\tnewline\nnul") + '\0' + "\x01\x1f\x7f")},
    {"UTF-8", text("\xc3\xa9t\xc3\xa9 \xe2\x88\x9e")},
    {"ill-formed UTF-8", text("bad \xff\xfe and \xc3")},
    {"empty object",
     [](JSONWriter& w) {
       w.beginObject();
       w.endObject();
     }},
    {"empty array",
     [](JSONWriter& w) {
       w.beginArray();
       w.endArray();
     }},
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
    {"keys with escapes",
     [](JSONWriter& w) {
       w.beginObject();
       w.key("a\"b");
       w.integer(1);
       w.key("a\\c");
       w.integer(2);
       w.key("b");
       w.integer(3);
       w.endObject();
     }},
    {"keys in the order of their bytes: a prefix first, UTF-8 after ASCII",
     [](JSONWriter& w) {
       w.beginObject();
       for (char const* name : {"a", "ab", "b", "z", "\xc3\xa9", "\xc3\xa9t\xc3\xa9"}) {
         w.key(name);
         w.boolean(true);
       }
       w.endObject();
     }},
    {"nesting deeper than a line start of blanks",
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
       w.value(nlohmann::json{{"x", {1, 2.5, nan}}, {"y", nlohmann::json::object()}, {"z", "\n"}});
       w.endObject();
       w.value(nlohmann::json::array());
       w.endArray();
     }},
};

TEST(JSONWriter, TextIsWhatNlohmannWritesForTheBuiltValue) {
  for (Case const& c : cases) EXPECT_EQ(textOf(c.tokens), nlohmannText(valueOf(c.tokens))) << c.name;
}

// Strings of the bytes at the edges of what is written as it is (below and
// at the blank, the quote, the backslash, around DEL, UTF-8 lead and
// continuation bytes) among letters, with such a byte at every offset of a
// word of eight.
TEST(JSONWriter, StringsWithEdgeBytesAnywhereAreWhatNlohmannWrites) {
  std::string const edges = std::string("\x00\x01\x1f\x20\x21\"#[\\]\x7e\x7f\x80\xbf\xc3\xa9\xff", 17);
  std::mt19937 random(2026);
  for (int trial = 0; trial < 4000; ++trial) {
    std::size_t const length = random() % 41;
    std::string s(length, 'a');
    for (char& c : s) c = static_cast<char>('a' + random() % 26);
    std::size_t const odd = random() % 4;  // 0 to 3 edge bytes
    for (std::size_t k = 0; k < odd && length > 0; ++k) s[random() % length] = edges[random() % edges.size()];
    Tokens const tokens = text(s);
    ASSERT_EQ(textOf(tokens), nlohmannText(valueOf(tokens))) << "trial " << trial;
  }
}

// Each edge byte alone at every place of a string or a key of every length
// up to 24, in the value and in the key, whose plain form is written with
// its line start in one piece.
TEST(JSONWriter, AnEdgeByteAtEveryPlaceOfEveryLengthIsWhatNlohmannWrites) {
  std::string const edges = std::string("\x00\x1f\x20\"\\\x7e\x7f\x80\xc3\xff", 10);
  for (std::size_t length = 1; length <= 24; ++length)
    for (std::size_t at = 0; at < length; ++at)
      for (char edge : edges) {
        std::string s(length, 'm');
        s[at] = edge;
        SCOPED_TRACE(testing::Message() << "length " << length << ", byte " << int(static_cast<unsigned char>(edge))
                                        << " at " << at);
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

// The text is gathered in pieces and a token that does not fit in what is
// left of one starts the next: a long text led by a string of every length
// up to 64 brings each kind of token (line start, key, number, string,
// bracket) to the end of a piece somewhere.  Also strings and keys longer
// than a piece, plain or with escapes, and an object of many keys, each
// checked against the one before it wherever that one now is.
TEST(JSONWriter, LongTextsAreWhatNlohmannWrites) {
  auto const points = [](JSONWriter& w) {
    w.beginArray();
    for (int i = 0; i < 400; ++i) point(w, 0.1 * i, -1.0 / (i + 1), i % 7 ? 1e-3 * i : nan);
    w.endArray();
  };
  for (std::size_t lead = 0; lead <= 64; ++lead) {
    Tokens const tokens = [&](JSONWriter& w) {
      w.beginArray();
      w.string(std::string(lead, 'x'));
      points(w);
      w.endArray();
    };
    ASSERT_EQ(textOf(tokens), nlohmannText(valueOf(tokens))) << "lead " << lead;
  }
  std::string const plainLong(20000, 'p');
  std::string escapedLong;
  for (int i = 0; i < 5000; ++i) escapedLong += "z\"\n\xc3\xa9";
  std::vector<Case> const longCases = {
      {"long plain string", text(plainLong)},
      {"long string with escapes", text(escapedLong)},
      {"long keys",
       [&](JSONWriter& w) {
         w.beginObject();
         w.key(std::string(60, 'k'));
         w.integer(1);
         w.key(plainLong);
         w.integer(2);
         w.key(escapedLong);
         w.integer(3);
         w.endObject();
       }},
      {"many keys",
       [](JSONWriter& w) {
         w.beginObject();
         for (int i = 0; i < 3000; ++i) {
           std::string const name = "key" + std::to_string(10000 + i);
           w.key(name);
           w.number(i);
         }
         w.endObject();
       }},
  };
  for (Case const& c : longCases) EXPECT_EQ(textOf(c.tokens), nlohmannText(valueOf(c.tokens))) << c.name;
}

// The whole text is in the string once the value is whole, while the
// writer still lives.
TEST(JSONWriter, AWholeValueIsInTheStringAtOnce) {
  std::string out;
  JSONText text(out);
  text.beginArray();
  for (int i = 0; i < 3000; ++i) text.number(i + 0.5);
  text.endArray();
  ASSERT_TRUE(text.complete());
  nlohmann::json expected = nlohmann::json::array();
  for (int i = 0; i < 3000; ++i) expected.push_back(i + 0.5);
  EXPECT_EQ(out, nlohmannText(expected));
  std::string scalarOut;
  JSONText scalar(scalarOut);
  scalar.number(0.25);
  EXPECT_EQ(scalarOut, "0.25");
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
  EXPECT_EQ(textOf([](JSONWriter& w) { writeJSON(w, VecMat::DVec<2>{0.5, -1.0}); }), nlohmannText(value));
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
      {"a key out of order after many",
       [](JSONWriter& w) {
         w.beginObject();
         for (int i = 0; i < 3000; ++i) {
           w.key("key" + std::to_string(10000 + i));
           w.number(i);
         }
         w.key("key11500");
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

// A key is compared with the one before it wherever that one is: still in
// the writer's buffer, or already handed to the string when the value
// between them started a new buffer.  Led by strings of the lengths that
// bring the buffer's end there, keys in order (the lowest plain bytes) are
// written and a key out of order (the highest) stops the program.
Tokens ledObject(std::size_t lead, char const* first, char const* second) {
  return [=](JSONWriter& w) {
    w.beginArray();
    w.string(std::string(lead, 'x'));
    w.beginObject();
    w.key(first);
    w.string(std::string(80, 'v'));  // longer than the room a key leaves after it
    w.key(second);
    w.integer(2);
    w.endObject();
    w.endArray();
  };
}

TEST(JSONWriterDeathTest, KeysAreComparedAcrossTheBuffersEdge) {
  for (std::size_t lead = JSONText::bufferSize - 100; lead < JSONText::bufferSize; ++lead) {
    Tokens const ordered = ledObject(lead, " ", "  ");
    ASSERT_EQ(textOf(ordered), nlohmannText(valueOf(ordered))) << "lead " << lead;
    EXPECT_DEATH(textOf(ledObject(lead, "~~", "~")), "ascending order") << "lead " << lead;
  }
}

}  // namespace
