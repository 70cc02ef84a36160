// The stored results' text forms, as nerin --text writes them, read back
// through the results' own readers: the lines of the example of every
// locus, and then the loci again at another point and under another law,
// run through the Quad model inside the host; the text of every stored
// result under its label, in the order stored; and each text read into
// another stored result of the same kind writes back the same text (so the
// reader takes every value the form holds, not just the name).
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "framework/commands/CommandInterpreter.h"
#include "framework/model/IOControl.h"
#include "framework/model/ModelSetup.h"
#include "framework/model/Nerin.h"
#include "framework/results/StoredResultForms.h"
#include "model/QuadModel.h"
#include "results/Result.h"
#include "results/Table.h"
#include "tests/QuadConsLawTestSupport.h"

#ifndef EVERY_LOCUS_SCRIPT
#error "EVERY_LOCUS_SCRIPT must name examples/every_locus.nerin"
#endif

namespace {

// The loci again, at another point and under another law, so that each
// kind is stored twice with other values.
char const* const kAgain =
    "Current Point: 0.3 0.5\n"
    "Unclassified Hugoniot\n"
    "Hugoniot\n"
    "Duke Flux Params: 3 -1 0.001 0.3\n"
    "Unclassified Inflection\n"
    "Inflection\n"
    "Sec. Bif.\n"
    "Sec. Bif. Extension\n";

// The kinds of result whose text form has a reader.
std::set<std::string> const kRead = {"Hugoniot", "Unclassified Hugoniot", "Inflection", "Unclassified Inflection"};

struct Form {
  std::string label;
  std::string text;
};

// The forms of a --text file: each "# label: " line starts one.
std::vector<Form> splitForms(std::string const& file) {
  std::vector<Form> forms;
  std::istringstream lines(file);
  std::string const labelLine = "# label: ";
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(labelLine, 0) == 0)
      forms.push_back({line.substr(labelLine.size()), ""});
    else if (!forms.empty())
      forms.back().text += line + "\n";
  }
  return forms;
}

std::string textOf(Result const& result) {
  std::ostringstream os;
  result.insert(os);
  return os.str();
}

TEST(StoredResultForms, EachTextFormReadsBackIntoAResultOfItsKind) {
  QuadModel model;
  IOControl io;
  Nerin host{model, io};
  quadtest::StreamCapture out(std::cout);
  quadtest::StreamCapture err(std::cerr);
  setupModelObjects(model, host, io);
  CommandInterpreter interpreter(host);
  auto& table = Table<GeomRepresentable>::tableList();
  std::size_t const before = table.size();
  std::ifstream script(EVERY_LOCUS_SCRIPT);
  for (std::string line; std::getline(script, line);) interpreter.runLine(line);
  std::istringstream again(kAgain);
  for (std::string line; std::getline(again, line);) ASSERT_TRUE(interpreter.runLine(line)) << line;

  std::ostringstream written;
  StoredResultForms::writeTextForms(written);
  std::vector<Form> const forms = splitForms(written.str());
  ASSERT_EQ(forms.size(), table.size());

  std::map<std::string, std::vector<std::size_t>> byKind;  // result name: places in the table
  std::size_t place = 0;
  for (auto const& [label, stored] : table) {
    Form const& form = forms[place];
    EXPECT_EQ(form.label, label);
    auto* result = dynamic_cast<Result*>(stored.get());
    ASSERT_NE(result, nullptr) << label;
    EXPECT_EQ(form.text, textOf(*result)) << label;
    if (place >= before) byKind[result->name()].push_back(place);
    ++place;
  }

  std::vector<Result*> results;
  for (auto const& entry : table) results.push_back(dynamic_cast<Result*>(entry.second.get()));
  for (std::string const& kind : kRead) {
    SCOPED_TRACE(kind);
    std::vector<std::size_t> const& places = byKind[kind];
    ASSERT_GE(places.size(), 2u);
    Form const& first = forms[places[0]];
    Result& other = *results[places[1]];
    ASSERT_NE(first.text, textOf(other));
    std::istringstream is(first.text);
    other.extract(is);
    EXPECT_FALSE(is.fail());
    EXPECT_EQ(textOf(other), first.text);
  }
}

}  // namespace
