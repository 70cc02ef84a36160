// JSONTable: the one table of stored JSON forms, its text and its dump.
#include "results/JSONTable.h"

#include <atomic>
#include <cstddef>
#include <iostream>

#include <tessik/Check.h>
#include <tessik/Debug.h>
#include <tessik/truncate.h>

namespace {

void appended() {
  if (Debug::debugging("JSONTable")) JSONTable::dump();
}

}  // namespace

JSONTable::Entry::Entry(std::string label, nlohmann::json value)
    : label_(std::move(label)), value_(std::move(value)) {}

JSONTable::Entry::Entry(std::string label, Write write) : label_(std::move(label)), write_(std::move(write)) {
  TESSIK_CHECK(write_ != nullptr, "a JSON table entry without a writer");
}

nlohmann::json const& JSONTable::Entry::value() const {
  if (!value_) {
    JSONBuilder builder;
    write_(builder);
    value_ = std::move(builder).take();
  }
  return *value_;
}

void JSONTable::Entry::write(JSONWriter& writer) const {
  if (write_) {
    write_(writer);
  } else {
    writer.value(*value_);
  }
}

std::vector<JSONTable::Entry>& JSONTable::table() {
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

bool JSONTable::empty() { return table().empty(); }

std::string JSONTable::text() {
  // A table is mostly written again at about the size it had: the last
  // text's size as the starting capacity spares the copies of the string's
  // growth and the fresh pages each larger block takes from the system.
  static std::atomic<std::size_t> lastSize{0};
  std::string out;
  out.reserve(lastSize.load(std::memory_order_relaxed));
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
  lastSize.store(out.size(), std::memory_order_relaxed);
  return out;
}

void JSONTable::dump() {
  bool const on = Debug::debugging("JSONTable");
  std::cerr << "JSONTable:";
  if (empty()) {
    std::cerr << "  empty\n";
    return;
  }
  std::cerr << "\n";
  if (on)
    std::cerr << "vvvvv table():\n"
              << "-----\n";
  for (Entry const& entry : table()) {
    // The text has replacement characters for a string that is no valid
    // UTF-8 (JSONText), so the dump never ends with an exception.
    std::string value;
    JSONText text(value);
    entry.write(text);
    TESSIK_CHECK(text.complete(), "a JSON table entry's writer wrote no whole value");
    std::cerr << "'" << entry.label() << "'\t" << truncate(value, Debug::debug_arg("JSONTable")) << "\n"
              << "-----\n";
  }
  if (on) std::cerr << "^^^^^ end table()\n";
}
