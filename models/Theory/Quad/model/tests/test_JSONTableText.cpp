// The JSON table of every locus command, in process: the lines of the
// example script examples/every_locus.nerin (each locus command once, the
// double-sonic ones under two laws), then a second law under which some of
// the loci are made and stored again, run through the Quad model inside
// the host.  The table holds one entry per stored locus, in command order;
// its text, as `nerin --json-table` writes it, parses to the array of the
// entries' labels and nlohmann values (built by the other writer from the
// same writeJSON), number for number, and is the text streamed entry by
// entry; and every entry still writes at the end the value it wrote right
// after its store, though the loci it was copied from have been made again
// since.
#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/commands/CommandInterpreter.h"
#include "framework/model/IOControl.h"
#include "framework/model/ModelSetup.h"
#include "framework/model/Nerin.h"
#include "model/QuadModel.h"
#include "results/JSONTable.h"
#include "tests/QuadConsLawTestSupport.h"

#ifndef EVERY_LOCUS_SCRIPT
#error "EVERY_LOCUS_SCRIPT must name examples/every_locus.nerin"
#endif

namespace {

// Made and stored again under another law and sense.
std::vector<std::string> const secondLaw = {
    "Flux Params: 10 -1 0 1 0 .2 0 1 0 -.2 0.1",
    "Viscosity Params: 4 2 0.3 0.1 1",
    "Sense: 1",
    "Current Point: 0.3 0.1",
    "Hugoniot",
    "Coincidence",
    "Inflection",
    "Sec. Bif.",
    "Unclassified Sec. Bif.",
    "Transitional Boundary Lines",
};

std::string valueText(JSONTable::Entry const& entry) {
  return entry.value().dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
}

struct TableRun {
  QuadModel model;
  IOControl io;
  Nerin host{model, io};
  std::vector<std::string> labels;
  std::vector<std::string> storedValues;  // each entry's value right after its line

  void go() {
    quadtest::StreamCapture out(std::cout);
    quadtest::StreamCapture err(std::cerr);
    setupModelObjects(model, host, io);
    CommandInterpreter interpreter(host);
    JSONTable::table().clear();
    std::vector<std::string> lines;
    std::ifstream script(EVERY_LOCUS_SCRIPT);
    for (std::string line; std::getline(script, line);) lines.push_back(line);
    lines.insert(lines.end(), secondLaw.begin(), secondLaw.end());
    for (std::string const& line : lines) {
      std::size_t const before = JSONTable::table().size();
      interpreter.runLine(line);
      for (std::size_t k = before; k < JSONTable::table().size(); ++k) {
        // A new entry of its own, whose value is built from its copy
        // alone: the table's entries are otherwise untouched until the end.
        JSONTable::Entry const fresh = JSONTable::table()[k];
        labels.push_back(fresh.label());
        storedValues.push_back(valueText(fresh));
      }
    }
  }
};

TableRun& run() {
  static TableRun* const r = [] {
    auto* made = new TableRun;
    made->go();
    return made;
  }();
  return *r;
}

TEST(JSONTableText, HoldsOneEntryPerStoredLocusInCommandOrder) {
  std::vector<std::string> const expected = {"Unclassified Double Sonic",
                                             "Double Sonic",
                                             "Unclassified Hugoniot at point: 0.4 0.6",
                                             "Hugoniot at point: 0.4 0.6",
                                             "Coincidence",
                                             "BogdanovTakens",
                                             "Unclassified Inflection",
                                             "Inflection",
                                             "Unclassified Double Sonic",
                                             "Double Sonic",
                                             "Unclassified Secondary Bifurcation",
                                             "Secondary Bifurcation",
                                             "Transitional Boundary Lines",
                                             "Hugoniot at point: 0.3 0.1",
                                             "Coincidence",
                                             "Inflection",
                                             "Secondary Bifurcation",
                                             "Unclassified Secondary Bifurcation",
                                             "Transitional Boundary Lines"};
  EXPECT_EQ(run().labels, expected);
  std::vector<std::string> labels;
  for (JSONTable::Entry const& entry : JSONTable::table()) labels.push_back(entry.label());
  EXPECT_EQ(labels, expected);
}

TEST(JSONTableText, ParsesToTheEntriesValuesNumberForNumber) {
  run();
  ASSERT_FALSE(JSONTable::table().empty());
  nlohmann::json table = nlohmann::json::array();
  for (JSONTable::Entry const& entry : JSONTable::table())
    table.push_back(nlohmann::json{{"label", entry.label()}, {"value", entry.value()}});
  // What a reader finds in nlohmann's own text: NaN as null, every double exact.
  nlohmann::json const expected =
      nlohmann::json::parse(table.dump(1, ' ', false, nlohmann::json::error_handler_t::replace));
  std::string const text = JSONTable::text();
  EXPECT_TRUE(nlohmann::json::parse(text) == expected);
  std::ostringstream streamed;
  JSONTable::write(streamed);
  EXPECT_TRUE(streamed.str() == text);
}

TEST(JSONTableText, EachEntryKeepsTheValueOfItsStore) {
  std::vector<std::string> const& stored = run().storedValues;  // fills the table first
  ASSERT_EQ(JSONTable::table().size(), stored.size());
  for (std::size_t k = 0; k < JSONTable::table().size(); ++k)
    EXPECT_TRUE(valueText(JSONTable::table()[k]) == stored[k]) << k << ": " << JSONTable::table()[k].label();
}

}  // namespace
