// The result bases and the process-wide result tables: search strings that
// stay valid per name, geometry chosen by the kind of space, the tables'
// append order and stable selection, and the exact dump texts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <tessik/Debug.h>
#include "grafon/Space.h"
#include "notifier/tests/StreamCapture.h"
#include "numerics/vecmat/FixedVector.h"
#include "results/JSONTable.h"
#include "results/MultiSpaceResult.h"
#include "results/Table.h"
#include "scene/ActualObjects.h"
#include "scene/Handles.h"

namespace {

// Gives a Result any name, so the search strings of several names can be compared; only name() is
// overridden, so search_string() comes from Result itself.
class Named : public Result {
 public:
  explicit Named(std::string name) : name_(std::move(name)) {}
  std::string const& name() const override { return name_; }

 private:
  std::string name_;
};

TEST(SearchString, IsTheNameAndAColonKeptPerName) {
  Result plain;
  Named compound("Compound Result");
  // search_string() returns a reference, and these two are kept across the later calls so the test
  // can check that the stored texts stay valid and unchanged.
  std::string const& first = plain.search_string();
  std::string const& second = compound.search_string();
  EXPECT_EQ(first, "Result:");
  EXPECT_EQ(second, "Compound Result:");

  // Many other names later, both texts are still there and unchanged, and
  // asking again gives the same stored text.
  for (int i = 0; i < 200; ++i) Named("name " + std::to_string(i)).search_string();
  // The 200 temporaries above each stored a text for a new name; a text that had been moved or
  // freed by that growth would fail these comparisons.
  EXPECT_EQ(first, "Result:");
  EXPECT_EQ(second, "Compound Result:");
  EXPECT_EQ(&compound.search_string(), &second);
  // A different, temporary object with the same name gets the very same stored text, so the text
  // is kept per name, not per object.
  EXPECT_EQ(&Named("Compound Result").search_string(), &second);
}

// Records which geometry operation answered, with the space it was given.
class Recorder : public MultiSpaceResult {
 public:
  // Each override records its tag and the space's name and returns an empty GeomObj; the test
  // checks only which override geomObj() picked.
  grafon::GeomObj stateSpaceGeomObj(grafon::Space const& s) const override { return note("stateSpace", s); }
  grafon::GeomObj waveManifoldGeomObj(grafon::Space const& s) const override { return note("waveManifold", s); }
  grafon::GeomObj stateVsSpeedGeomObj(grafon::Space const& s) const override { return note("stateVsSpeed", s); }
  grafon::GeomObj charPathGeomObj(grafon::Space const& s) const override { return note("charPath", s); }

  // Mutable because the geometry overrides are const, yet they must record the call.
  mutable std::string called;
  mutable std::string space;

 private:
  grafon::GeomObj note(char const* which, grafon::Space const& s) const {
    called = which;
    space = s.name();
    return grafon::GeomObj();
  }
};

// geomObj(space) picks one of the four overrides from the space's name, and the chosen override
// gets that same space.
TEST(MultiSpaceResult, ChoosesTheGeometryByTheKindOfSpace) {
  struct Case {
    char const* space;
    char const* expected;
  };
  // State and parameter spaces and any unknown name such as "foo" go to stateSpace; wave
  // manifolds, including the TORS one, go to waveManifold; "state vs. speed" to stateVsSpeed;
  // "space-time" to charPath; the last two names each fit two kinds.
  const std::vector<Case> cases{
      {"Quad state space: (u, v)-space", "stateSpace"},
      {"Quad parameter space: (a, b)-space", "stateSpace"},
      {"left Quad wave manifold: (u_-, v_-, σ)-space", "waveManifold"},
      {"right Quad wave manifold: (u_+, v_+, σ)-space", "waveManifold"},
      {"TORS Quad wave manifold: (φ, t, Y)-space", "waveManifold"},
      {"Quad state vs. speed space: (σ, u)-space", "stateVsSpeed"},
      {"Quad state vs. speed space: (σ, v)-space", "stateVsSpeed"},
      {"Quad space-time: (x, t)-space for family 1", "charPath"},
      {"Quad space-time: (x, t)-space for family 2", "charPath"},
      {"foo", "stateSpace"},
      // The first test that matches wins.
      {"state space and wave manifold", "stateSpace"},
      {"wave manifold and space-time", "waveManifold"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.space);
    Recorder result;
    // A fresh Recorder for each case, so a recorded tag can only come from this call.
    result.geomObj(grafon::Space(c.space, 2));
    EXPECT_EQ(result.called, c.expected);
    EXPECT_EQ(result.space, c.space);
  }
}

// Draws one point wherever the general geometry is asked for.
class General : public MultiSpaceResult {
 public:
  // Answers with a Point in the given space, so a Point in the result shows that the general
  // geometry was used.
  grafon::GeomObj generalGeomObj(grafon::Space const& space) const override { return grafon::Point(space); }
};

// In state spaces, wave manifolds and unknown spaces the defaults fall back to generalGeomObj; in
// state-vs-speed and space-time spaces they give a Scene, and with no override every space gets an
// empty Scene.
TEST(MultiSpaceResult, DefaultsShowTheGeneralGeometryOrAnEmptyScene) {
  struct Case {
    char const* space;
    bool general;
  };
  const std::vector<Case> cases{
      {"Quad state space: (u, v)-space", true},
      {"TORS Quad wave manifold: (φ, t, Y)-space", true},
      {"foo", true},
      {"Quad state vs. speed space: (σ, u)-space", false},
      {"Quad space-time: (x, t)-space for family 1", false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.space);
    const grafon::Space space(c.space, 2);

    const grafon::GeomObj general = General().geomObj(space);
    ASSERT_TRUE(general.has_actual());
    EXPECT_EQ(general.actual()->name(), c.general ? "Point" : "Scene");
    EXPECT_EQ(general.space(), space);

    const grafon::GeomObj plain = MultiSpaceResult().geomObj(space);
    ASSERT_TRUE(plain.has_actual());
    EXPECT_EQ(plain.actual()->name(), "Scene");
    EXPECT_EQ(plain.space(), space);
    // The cast is backed by the name "Scene" checked just above; the scene has no members.
    EXPECT_EQ(static_cast<grafon::ActualScene const&>(*plain.actual()).members().size(), 0u);
  }
}

using GeomTable = Table<GeomRepresentable>;

// The table is shared by the whole process, so the test counts the entries present before it and
// inspects only those it appends.
TEST(ResultTable, AppendsInOrderAndKeepsDuplicates) {
  const std::size_t before = GeomTable::tableList().size();
  auto a = std::make_shared<Result>();
  auto b = std::make_shared<Result>();
  GeomTable::insert("Inflection", a);
  GeomTable::insert("Inflection", b);
  GeomTable::insert("Hugoniot 0.1 0.2", a);
  // One count for the local pointer and one for each of its two table entries: the table holds
  // shared pointers, not copies.
  EXPECT_EQ(a.use_count(), 3);  // the table shares the objects

  // The entries appended by this test, in order; equal labels and a repeated object are both kept
  // as separate entries.
  std::vector<GeomTable::Entry> added(std::next(GeomTable::tableList().begin(), before),
                                      GeomTable::tableList().end());
  ASSERT_EQ(added.size(), 3u);
  EXPECT_EQ(added[0].first, "Inflection");
  EXPECT_EQ(added[0].second, a);
  EXPECT_EQ(added[1].first, "Inflection");
  EXPECT_EQ(added[1].second, b);
  EXPECT_EQ(added[2].first, "Hugoniot 0.1 0.2");
  EXPECT_EQ(added[2].second, a);
}

// The selection is an iterator into the table, and end() means no selection.
TEST(ResultTable, AppendingNeverMovesTheSelection) {
  GeomTable::clearSelection();
  for (int i = 0; i < 3; ++i) GeomTable::insert("entry " + std::to_string(i), std::make_shared<Result>());
  EXPECT_FALSE(GeomTable::hasSelection());

  // Of the three entries just appended, prev(end, 2) is the middle one, "entry 1".
  auto selected = std::prev(GeomTable::tableList().end(), 2);
  GeomTable::selectedEntry() = selected;
  // The appends after the selection must leave the stored iterator valid and still on "entry 1".
  GeomTable::insert("later 1", std::make_shared<Result>());
  GeomTable::insert("later 2", std::make_shared<Result>());
  EXPECT_TRUE(GeomTable::hasSelection());
  EXPECT_EQ(GeomTable::selectedEntry(), selected);
  EXPECT_EQ(GeomTable::selectedEntry()->first, "entry 1");

  GeomTable::clearSelection();
  EXPECT_FALSE(GeomTable::hasSelection());
  EXPECT_EQ(GeomTable::selectedEntry(), GeomTable::tableList().end());
}

// The JSON table's tests share the one table of the process: each starts
// from an empty one, without the debug name and its argument.
class JSONTableTest : public ::testing::Test {
 protected:
  // Clearing both before and after keeps an earlier or failed test's entries and debug setting
  // from leaking into the next test.
  void SetUp() override { clear(); }
  void TearDown() override { clear(); }
  static void clear() {
    JSONTable::table().clear();
    Debug::remove("JSONTable");
    Debug::debug_args().erase("JSONTable");
  }
};

TEST_F(JSONTableTest, DumpOfAnEmptyTable) {
  EXPECT_TRUE(JSONTable::empty());
  StreamCapture err(std::cerr);
  JSONTable::dump();
  // The dump goes to std::cerr; an empty table gives one line with the word "empty".
  EXPECT_EQ(err.text(), "JSONTable:  empty\n");
}

TEST_F(JSONTableTest, InsertAppendsCopiesAndDumpsOnlyWhenAsked) {
  nlohmann::json value{{"actual_refState_", {0.1, 0.2}}};
  StreamCapture err(std::cerr);
  JSONTable::insert("Hugoniot 0.1 0.2", value);
  JSONTable::insert("Hugoniot 0.1 0.2", nlohmann::json(std::numeric_limits<double>::quiet_NaN()));
  // Changing the caller's value after insert leaves the stored entry as it was, so insert stores a
  // copy.
  value["changed"] = true;
  // Without the debug name, insert writes nothing; take() returns the captured text and empties
  // it.
  EXPECT_EQ(err.take(), "");

  ASSERT_EQ(JSONTable::table().size(), 2u);
  EXPECT_EQ(JSONTable::table()[0].label(), "Hugoniot 0.1 0.2");
  EXPECT_EQ(JSONTable::table()[0].value(), (nlohmann::json{{"actual_refState_", {0.1, 0.2}}}));
  // The NaN is kept as a number in the entry but is dumped as null below.
  EXPECT_TRUE(std::isnan(JSONTable::table()[1].value().get<double>()));

  JSONTable::dump();
  // Each entry is dumped as the quoted label, a tab, the value pretty-printed with an indent of 1,
  // and a "-----" line.
  EXPECT_EQ(err.text(),
            "JSONTable:\n"
            "'Hugoniot 0.1 0.2'\t{\n \"actual_refState_\": [\n  0.1,\n  0.2\n ]\n}\n"
            "-----\n"
            "'Hugoniot 0.1 0.2'\tnull\n"
            "-----\n");
}

TEST_F(JSONTableTest, WithTheDebugNameEachInsertDumpsFramedAndTruncated) {
  Debug::add("JSONTable", "20");
  StreamCapture err(std::cerr);
  JSONTable::insert("Inflection", nlohmann::json{{"plCurve_", {1, 2, 3, 4, 5, 6, 7, 8}}});
  // The pretty text is 71 characters: the first 10, " ... ", the last 11.
  EXPECT_EQ(err.take(),
            "JSONTable:\n"
            "vvvvv table():\n"
            "-----\n"
            "'Inflection'\t{\n \"plCurv ... 7,\n  8\n ]\n}\n"
            "-----\n"
            "^^^^^ end table()\n");
  // Each insert dumps the whole table between the vvvvv and ^^^^^ lines, so the earlier entry is
  // printed again, truncated the same way.
  JSONTable::insert("Coincidence", nlohmann::json(1));
  EXPECT_EQ(err.take(),
            "JSONTable:\n"
            "vvvvv table():\n"
            "-----\n"
            "'Inflection'\t{\n \"plCurv ... 7,\n  8\n ]\n}\n"
            "-----\n"
            "'Coincidence'\t1\n"
            "-----\n"
            "^^^^^ end table()\n");
}

// A result stores its shared copy: nothing is written at the store; the
// value is written from the copy when the table is written, dumped or its
// value asked for, and built once.
TEST_F(JSONTableTest, AStoredCopyIsWrittenWhenAsked) {
  auto const copy = std::make_shared<VecMat::DVec<2>>(VecMat::DVec<2>{0.25, -1.0});
  JSONTable::insert("Unclassified Hugoniot at point: 0.25 -1", copy);
  // The table shares the vector instead of copying it: the local pointer plus the table's make 2.
  EXPECT_EQ(copy.use_count(), 2);
  int writes = 0;
  JSONTable::insertWritten("Coincidence", [&writes](JSONWriter& writer) {
    ++writes;
    writer.beginArray();
    writer.number(std::numeric_limits<double>::quiet_NaN());
    writer.string("+-");
    writer.endArray();
  });
  // insertWritten only stores the writer; it does not run at insertion.
  EXPECT_EQ(writes, 0);

  ASSERT_EQ(JSONTable::table().size(), 2u);
  // A stored vector is written as an object with its components under "data_".
  EXPECT_EQ(JSONTable::table()[0].value(), (nlohmann::json{{"data_", {0.25, -1.0}}}));
  nlohmann::json const& value = JSONTable::table()[1].value();
  ASSERT_EQ(value.size(), 2u);
  EXPECT_TRUE(std::isnan(value[0].get<double>()));
  EXPECT_EQ(value[1], "+-");
  // Asking again gives the same stored value and does not call the writer again, so the value is
  // built once.
  EXPECT_EQ(&JSONTable::table()[1].value(), &value);
  EXPECT_EQ(writes, 1);

  StreamCapture err(std::cerr);
  JSONTable::dump();
  EXPECT_EQ(err.text(),
            "JSONTable:\n"
            "'Unclassified Hugoniot at point: 0.25 -1'\t{\n \"data_\": [\n  0.25,\n  -1.0\n ]\n}\n"
            "-----\n"
            "'Coincidence'\t[\n null,\n \"+-\"\n]\n"
            "-----\n");
  // dump runs the writer again instead of reusing the built value, so the count goes from 1 to 2.
  EXPECT_EQ(writes, 2);
}

// The table's text is what nlohmann writes for the array of labelled
// values, whether an entry keeps its value or writes it: labels and strings
// escaped, ill-formed UTF-8 replaced, NaN as null, empty containers.
TEST_F(JSONTableTest, TextIsNlohmannsTextOfTheLabelledValues) {
  // An empty table's text is an empty JSON array.
  EXPECT_EQ(JSONTable::text(), "[]");
  // "\xff" is not valid UTF-8 and must come out replaced, as must the lone "\xc3" in the next
  // label.
  JSONTable::insert("Hugoniot at point: 0.1 0.2", nlohmann::json{{"a", {1, 2.5, nullptr}}, {"b", "\xff"}});
  JSONTable::insertWritten("tab\tand \"quote\" \xc3", [](JSONWriter& writer) {
    writer.beginObject();
    writer.key("empty");
    writer.beginArray();
    writer.endArray();
    writer.key("points");
    writer.beginArray();
    // Negative zero, a tiny value and infinity test the number text; nlohmann writes infinity,
    // like NaN, as null.
    for (double x : {0.1, -0.0, 1e-300, std::numeric_limits<double>::infinity()}) {
      writer.beginObject();
      writer.key("x");
      writer.number(x);
      writer.endObject();
    }
    writer.endArray();
    writer.endObject();
  });
  JSONTable::insert("empty", nlohmann::json::object());

  nlohmann::json table = nlohmann::json::array();
  for (JSONTable::Entry const& entry : JSONTable::table())
    table.push_back(nlohmann::json{{"label", entry.label()}, {"value", entry.value()}});
  // Indent 1, ensure_ascii false, and the replace handler, which puts U+FFFD in place of
  // ill-formed UTF-8 instead of throwing.
  EXPECT_EQ(JSONTable::text(), table.dump(1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace
