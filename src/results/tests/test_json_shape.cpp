// JSONShape and JSONWriter::shaped: a value written through its shape is the
// value its tokens write one by one, in both writers, whatever the form
// (nested containers, empty ones, keys with escapes), the scalars in its
// holes (NaN, the infinities, -0, strings with escapes, ill-formed UTF-8,
// longer than JSONText's buffer) and where it stands (at the top, as an
// element after others, as a member, deeper than a line start of blanks);
// the points' writeJSONs give what their tokens give; a shape that is no
// whole value of containers, keys, numbers and strings, or a shaped write
// with the wrong count of scalars, stops the program.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "concept/ClassifiedPoint.h"
#include "concept/ConsPoint.h"
#include "numerics/vecmat/FixedVector.h"
#include "results/JSONShape.h"
#include "results/JSONWriter.h"

namespace {

using nlohmann::json;

std::string nlohmannText(json const& value) { return value.dump(1, ' ', false, json::error_handler_t::replace); }

double const nan = std::numeric_limits<double>::quiet_NaN();
double const inf = std::numeric_limits<double>::infinity();

// The scalars of a value, in the order of its tokens.
struct Scalars {
  std::vector<double> numbers;
  std::vector<std::string> strings;
  std::vector<std::string_view> views() const { return {strings.begin(), strings.end()}; }
};

// The tokens of a value of containers, numbers and strings; with scalars,
// its numbers and strings are theirs, in order, instead of its own.
void writeTokens(JSONWriter& w, json const& v, Scalars const* scalars, std::size_t& n, std::size_t& s) {
  switch (v.type()) {
    case json::value_t::object:
      w.beginObject();
      for (auto const& [name, member] : v.items()) {
        w.key(name);
        writeTokens(w, member, scalars, n, s);
      }
      w.endObject();
      return;
    case json::value_t::array:
      w.beginArray();
      for (json const& element : v) writeTokens(w, element, scalars, n, s);
      w.endArray();
      return;
    case json::value_t::string:
      w.string(scalars ? std::string_view(scalars->strings[s++]) : std::string_view(v.get_ref<std::string const&>()));
      return;
    default: w.number(scalars ? scalars->numbers[n++] : v.get<double>()); return;
  }
}

void writeTokens(JSONWriter& w, json const& v, Scalars const* scalars = nullptr) {
  std::size_t n = 0, s = 0;
  writeTokens(w, v, scalars, n, s);
}

// Where a value stands: inside `depth` containers, arrays and objects by
// turns, each array holding an element before it and one after it.
void placed(JSONWriter& w, int depth, std::function<void(JSONWriter&)> const& value) {
  if (depth == 0) {
    value(w);
    return;
  }
  if (depth % 2 == 1) {
    w.beginArray();
    w.number(1.5);
    placed(w, depth - 1, value);
    w.string("after");
    w.endArray();
  } else {
    w.beginObject();
    w.key("a");
    w.beginArray();
    w.endArray();
    w.key("b");
    placed(w, depth - 1, value);
    w.endObject();
  }
}

std::string textOf(std::function<void(JSONWriter&)> const& tokens) {
  std::string out;
  JSONText text(out);
  tokens(text);
  EXPECT_TRUE(text.complete());
  return out;
}

json valueOf(std::function<void(JSONWriter&)> const& tokens) {
  JSONBuilder builder;
  tokens(builder);
  return std::move(builder).take();
}

// The form's value with the scalars, through the shape and token by token,
// at each depth: the same text from JSONText, what nlohmann writes for the
// built values, and built values that nlohmann writes alike.
void expectShapedIsTokens(json const& form, Scalars const& scalars, std::string const& name) {
  JSONShape const shape([&](JSONWriter& w) { writeTokens(w, form); });
  std::vector<std::string_view> const strings = scalars.views();
  for (int depth : {0, 1, 2, 5, 30, 31, 34}) {
    auto const byShape = [&](JSONWriter& w) {
      placed(w, depth, [&](JSONWriter& x) { x.shaped(shape, scalars.numbers, strings); });
    };
    auto const byTokens = [&](JSONWriter& w) {
      placed(w, depth, [&](JSONWriter& x) { writeTokens(x, form, &scalars); });
    };
    std::string const expected = textOf(byTokens);
    EXPECT_EQ(textOf(byShape), expected) << name << " at depth " << depth;
    EXPECT_EQ(nlohmannText(valueOf(byShape)), expected) << name << " at depth " << depth;
    EXPECT_EQ(nlohmannText(valueOf(byTokens)), expected) << name << " at depth " << depth;
    if (::testing::Test::HasFailure()) return;
  }
}

std::vector<double> const numberPool = {0.0,  -0.0, 1.0,  0.1,  -1.0 / 3.0,    1e300, 5e-324, nan,
                                        -inf, inf,  1e15, 1e-5, 123456789.125, -7.0,  2.5e-7};
std::vector<std::string> const stringPool = {"",
                                             "????",
                                             "SaddleSaddle",
                                             "a \"quoted\" \\ text",
                                             "new\nline",
                                             std::string("nul\0byte", 8),
                                             "\xc3\xa9t\xc3\xa9",
                                             "bad \xff\xfe",
                                             std::string(9000, 'x'),
                                             std::string(9000, '\n')};

Scalars scalarsFor(json const& form, std::mt19937& random) {
  Scalars scalars;
  std::function<void(json const&)> visit = [&](json const& v) {
    if (v.is_structured()) {
      for (json const& element : v) visit(element);
    } else if (v.is_string()) {
      scalars.strings.push_back(stringPool[random() % stringPool.size()]);
    } else {
      scalars.numbers.push_back(numberPool[random() % numberPool.size()]);
    }
  };
  visit(form);
  return scalars;
}

// Containers up to four deep, keys of escapes and newlines among them.
json randomForm(std::mt19937& random, int depth) {
  std::vector<std::string> const keys = {"a", "coords", "data_", "k\ney", "q\"uote", "\xc3\xa9"};
  switch (random() % (depth < 4 ? 4 : 2)) {
    case 0: return 0.5;
    case 1: return "s";
    case 2: {
      json array = json::array();
      for (unsigned k = random() % 4; k > 0; --k) array.push_back(randomForm(random, depth + 1));
      return array;
    }
    default: {
      json object = json::object();
      for (unsigned k = random() % 4; k > 0; --k)
        object[keys[random() % keys.size()]] = randomForm(random, depth + 1);
      return object;
    }
  }
}

json const pointForm = {
    {"coords", {{"data_", {0.0, 0.0}}}}, {"shockSpeed", 0.0}, {"signs", ""}, {"viscSignsType", ""}};

TEST(JSONShape, RecordsTheTokensTheHolesAndTheTextAtDepthZero) {
  JSONShape const shape([](JSONWriter& w) {
    writeTokens(w, json{{"a", {1.0, 2.0}}, {"b", "s"}, {"c", json::array()}});
  });
  using T = JSONShape::Token;
  EXPECT_EQ(std::vector<T>(shape.tokens().begin(), shape.tokens().end()),
            (std::vector<T>{T::beginObject, T::key, T::beginArray, T::number, T::number, T::endArray, T::key,
                            T::string, T::key, T::beginArray, T::endArray, T::endObject}));
  EXPECT_EQ(std::vector<std::string>(shape.keys().begin(), shape.keys().end()),
            (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(std::vector<T>(shape.holes().begin(), shape.holes().end()),
            (std::vector<T>{T::number, T::number, T::string}));
  EXPECT_EQ(shape.numberHoles(), 2u);
  EXPECT_EQ(shape.stringHoles(), 1u);
  EXPECT_EQ(shape.text(), "{\n \"a\": [\n  ,\n  \n ],\n \"b\": ,\n \"c\": []\n}");
  EXPECT_EQ(std::vector<std::size_t>(shape.holeAt().begin(), shape.holeAt().end()),
            (std::vector<std::size_t>{12, 16, 27}));
  EXPECT_NE(JSONShape([](JSONWriter& w) { w.number(0); }).id(), JSONShape([](JSONWriter& w) { w.number(0); }).id());
}

TEST(JSONShape, AShapedValueIsItsTokensOneByOne) {
  struct Form {
    char const* name;
    json form;
  };
  std::vector<Form> const forms = {
      {"a point as the loci write theirs", pointForm},
      {"a number alone", 0.0},
      {"a string alone", ""},
      {"an array of numbers", {0.0, 0.0, 0.0}},
      {"no holes", {{"a", json::array()}, {"b", json::object()}, {"c", {json::array(), json::object()}}}},
      {"keys with escapes and a newline", {{"k\ney", 0.0}, {"q\"uote", {{"\\", ""}}}}},
      {"holes side by side in arrays", {{0.0, ""}, {"", 0.0}, {{0.0}, {""}}}},
  };
  std::mt19937 random(2026);
  for (Form const& f : forms)
    for (int trial = 0; trial < 8; ++trial) expectShapedIsTokens(f.form, scalarsFor(f.form, random), f.name);
}

TEST(JSONShape, RandomFormsWithRandomScalars) {
  std::mt19937 random(17);
  for (int trial = 0; trial < 300; ++trial) {
    json const form = randomForm(random, 0);
    expectShapedIsTokens(form, scalarsFor(form, random), "form " + form.dump());
    if (HasFailure()) return;
  }
}

// One writer keeps the pieces of each shape at each depth: values of several
// shapes at several depths by turns come out as their tokens.
TEST(JSONShape, ShapesAndDepthsByTurnsInOneText) {
  std::mt19937 random(5);
  std::vector<json> const forms = {pointForm, {0.0, ""}, json{{"x", 0.0}}};
  std::vector<JSONShape> shapes;
  for (json const& form : forms) shapes.emplace_back([&form](JSONWriter& w) { writeTokens(w, form); });
  struct Item {
    std::size_t form;
    int depth;
    Scalars scalars;
  };
  std::vector<Item> items;
  for (int k = 0; k < 60; ++k) {
    std::size_t const f = random() % forms.size();
    items.push_back({f, static_cast<int>(random() % 4), scalarsFor(forms[f], random)});
  }
  auto const write = [&](JSONWriter& w, bool byShape) {
    w.beginArray();
    for (Item const& item : items)
      placed(w, item.depth, [&](JSONWriter& x) {
        if (byShape) {
          x.shaped(shapes[item.form], item.scalars.numbers, item.scalars.views());
        } else {
          writeTokens(x, forms[item.form], &item.scalars);
        }
      });
    w.endArray();
  };
  EXPECT_EQ(textOf([&](JSONWriter& w) { write(w, true); }), textOf([&](JSONWriter& w) { write(w, false); }));
}

// Each point's writeJSON (through its shape) against its tokens one by one.
template <class P>
void expectPointIsItsTokens(P const& p) {
  std::string const expected = textOf([&](JSONWriter& w) { writeJSONTokens(w, p); });
  EXPECT_EQ(textOf([&](JSONWriter& w) { writeJSON(w, p); }), expected);
  EXPECT_EQ(nlohmannText(jsonValue(p)), expected);
  EXPECT_EQ(nlohmannText(valueOf([&](JSONWriter& w) { writeJSONTokens(w, p); })), expected);
}

TEST(JSONShape, PointsWriteWhatTheirTokensWrite) {
  std::mt19937 random(11);
  auto const number = [&] { return numberPool[random() % numberPool.size()]; };
  int const types = static_cast<int>(EnumIO<ViscSignsType>::enum_names().size());
  for (int type = 0; type < types; ++type) {
    ClassifiedPoint<2> p;
    p.coords = VecMat::DVec<2>{number(), number()};
    p.shockSpeed = number();
    p.viscSignsType = static_cast<ViscSignsType>(type);
    p.viscSigns = stringPool[random() % stringPool.size()];
    expectPointIsItsTokens(p);
    ClassifiedPoint<4> q;
    q.coords = VecMat::DVec<4>{number(), number(), number(), number()};
    q.shockSpeed = number();
    q.viscSignsType = static_cast<ViscSignsType>(type);
    q.viscSigns = stringPool[random() % stringPool.size()];
    expectPointIsItsTokens(q);
  }
  for (int trial = 0; trial < 20; ++trial) {
    ConsPoint<2> c;
    c.coords_ = VecMat::DVec<2>{number(), number()};
    expectPointIsItsTokens(c);
    expectPointIsItsTokens(VecMat::DVec<3>{number(), number(), number()});
    expectPointIsItsTokens(VecMat::FixedVector<unsigned long, 2>{random(), random()});
  }
}

TEST(JSONShapeDeathTest, WhatNoShapeCanHoldStopsTheProgram) {
  struct Breach {
    char const* name;
    std::function<void()> run;
    char const* message;
  };
  auto const pointShape = [] { return JSONShape([](JSONWriter& w) { writeTokens(w, pointForm); }); };
  std::vector<Breach> const breaches = {
      {"an integer", [] { JSONShape([](JSONWriter& w) { w.integer(1); }); }, "only containers, keys"},
      {"a boolean", [] { JSONShape([](JSONWriter& w) { w.boolean(true); }); }, "only containers, keys"},
      {"a whole nlohmann value", [] { JSONShape([](JSONWriter& w) { w.value(json::array()); }); },
       "only containers, keys"},
      {"no whole value", [] { JSONShape([](JSONWriter& w) { w.beginArray(); }); }, "no whole value"},
      {"keys out of order",
       [] {
         JSONShape([](JSONWriter& w) {
           w.beginObject();
           w.key("b");
           w.number(0);
           w.key("a");
           w.number(0);
           w.endObject();
         });
       },
       "ascending order"},
      {"a number too few in JSONText",
       [&] {
         std::string out;
         JSONText text(out);
         double const numbers[] = {1, 2};
         std::string_view const strings[] = {"", ""};
         text.shaped(pointShape(), numbers, strings);
       },
       "other counts"},
      {"a string too many in JSONBuilder",
       [&] {
         JSONBuilder builder;
         double const numbers[] = {1, 2, 3};
         std::string_view const strings[] = {"", "", ""};
         builder.shaped(pointShape(), numbers, strings);
       },
       "other counts"},
      {"a shaped member without its key",
       [&] {
         std::string out;
         JSONText text(out);
         text.beginObject();
         double const numbers[] = {1, 2, 3};
         std::string_view const strings[] = {"", ""};
         text.shaped(pointShape(), numbers, strings);
       },
       "without its key"},
  };
  for (Breach const& b : breaches) EXPECT_DEATH(b.run(), b.message) << b.name;
}

}  // namespace
