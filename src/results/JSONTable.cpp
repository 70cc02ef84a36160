// JSONTable: the one table of stored JSON forms, its text and its dump.
#include "results/JSONTable.h"

#include <iostream>
#include <sstream>

#include <tessik/Check.h>
#include <tessik/Debug.h>
#include <tessik/truncate.h>

namespace {
// This runs after every append and dumps the whole table each time. With "JSONTable" set, the k-th
// insert prints all k entries.
void appended() {
  if (Debug::debugging("JSONTable")) JSONTable::dump();
}
}  // namespace

JSONTable::Entry::Entry(std::string label, nlohmann::json value)
    : label_(std::move(label)), value_(std::move(value)) {}

JSONTable::Entry::Entry(std::string label, Write write) : label_(std::move(label)), write_(std::move(write)) {
  TESSIK_CHECK(write_ != nullptr, "a JSON table entry without a writer");
}

// The value is built lazily. On first use, write_ runs into a JSONBuilder and the result is cached
// in the mutable value_, so later calls return the same object. An entry built from a value
// already holds value_, so write_ is never needed for it.
nlohmann::json const& JSONTable::Entry::value() const {
  if (!value_) {
    JSONBuilder builder;
    write_(builder);
    value_ = std::move(builder).take();
  }
  return *value_;
}

std::vector<JSONTable::Entry>& JSONTable::table() {
  // This is a function-local static, so it is constructed on first use. Inserts made during other
  // static initialisation still find it ready.
  static const std::unique_ptr<std::vector<Entry>> entries = std::make_unique<std::vector<Entry>>();
  return *entries;
}

void JSONTable::insert(std::string const& label, nlohmann::json const& value) {
  table().emplace_back(label, value);
  appended();
}

void JSONTable::insertWritten(std::string const& label, Write write) {
  table().emplace_back(label, std::move(write));
  appended();
}

// Each entry becomes an object whose "label" key comes before "value". That is the ascending order
// the writer's key check demands.
void JSONTable::write(std::ostream& out) {
  JSONText text(out);
  text.beginArray();
  for (Entry const& entry : table()) {
    text.beginObject();
    text.key("label");
    text.string(entry.label());
    text.key("value");
    entry.write(text);
    text.endObject();
  }
  text.endArray();
}

std::string JSONTable::text() {
  std::ostringstream out;
  write(out);
  return std::move(out).str();
}

void JSONTable::dump() {
  bool const on = Debug::debugging("JSONTable");
  std::cerr << "JSONTable:" << (empty() ? "  empty\n" : "\n");
  if (empty()) return;
  if (on) std::cerr << "vvvvv table():\n-----\n";
  for (Entry const& entry : table()) {
    // Ill-formed UTF-8 is replaced (JSONText): the dump never throws.
    std::ostringstream value;
    // Each entry gets a fresh stream, so its value can be cut by truncate() before it reaches
    // standard error. The check catches a writer that left a container open or wrote nothing.
    JSONText text(value);
    entry.write(text);
    TESSIK_CHECK(text.complete(), "a JSON table entry's writer wrote no whole value");
    std::cerr << "'" << entry.label() << "'\t" << truncate(value.str(), Debug::debug_arg("JSONTable")) << "\n"
              << "-----\n";
  }
  if (on) std::cerr << "^^^^^ end table()\n";
}
