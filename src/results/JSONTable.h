// JSONTable: the process-wide table of the JSON forms of stored results, in
// which each store(true) of a result appends (label, JSON value).
//
// The array keeps append order and duplicates; nothing is ever removed.
// insert() calls dump() afterwards when the debug name "JSONTable" is set.
//
// dump() writes to standard error
//     "JSONTable:" then "  empty\n" for an empty table, otherwise "\n" and
//     per entry "'<label>'\t<value>\n-----\n", the value pretty-printed with
//     one blank per level and cut by truncate() to the argument of
//     "JSONTable"; with "JSONTable" set the entries are framed by
//     "vvvvv table():\n-----\n" and "^^^^^ end table()\n".
//
// The array is a function-local static, made on first use and destroyed at
// exit, defined in one source file with default visibility, so the process
// holds one table whichever module asks.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

class JSONTable {
 public:
  using Entry = std::pair<std::string, nlohmann::json>;

  JSONTable() = delete;

  static std::vector<Entry>& table();

  // Appends (copies of both).
  static void insert(std::string const& label, nlohmann::json const& value);
  static bool empty();
  static void dump();
};
