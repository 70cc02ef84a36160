// JSONTable: the one table of stored JSON forms, and its dump.
#include "results/JSONTable.h"

#include <iostream>
#include <memory>

#include <tessik/Debug.h>
#include <tessik/truncate.h>

std::vector<JSONTable::Entry>& JSONTable::table() {
  static const std::unique_ptr<std::vector<Entry>> entries = std::make_unique<std::vector<Entry>>();
  return *entries;
}

void JSONTable::insert(std::string const& label, nlohmann::json const& value) {
  table().emplace_back(label, value);
  if (Debug::debugging("JSONTable")) dump();
}

bool JSONTable::empty() { return table().empty(); }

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
    // A text that is no valid UTF-8 is shown with replacement characters
    // rather than ending the dump with an exception.
    const std::string text = entry.second.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::cerr << "'" << entry.first << "'\t" << truncate(text, Debug::debug_arg("JSONTable")) << "\n"
              << "-----\n";
  }
  if (on) std::cerr << "^^^^^ end table()\n";
}
