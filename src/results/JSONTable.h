// JSONTable: the process-wide table of the JSON forms of stored results, in
// which each store(true) of a result appends (label, JSON value).
//
// The array keeps append order and duplicates; nothing is ever removed.
// insert() calls dump() afterwards when the debug name "JSONTable" is set.
//
// An entry holds how to write its value: a result stores its shared copy,
// whose writeJSON (results/JSONWriter.h) writes the value whenever the
// table is written, dumped or its value asked for, so a store builds no
// JSON at all; the copy is never changed after its store, so every writing
// gives the same value.  insert(label, nlohmann value) keeps a copy of the
// value, which is written as it is.  value() is the nlohmann value, built
// on first use for a written entry (a double stays a double, a NaN a NaN).
//
// text() is the table as `nerin --json-table` writes it (before its final
// newline): the text that nlohmann::json::dump(1, ' ', false,
// error_handler_t::replace) writes for the array of one object
// {"label": label, "value": value} per entry, each value written straight
// into it (JSONText).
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

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "results/JSONWriter.h"

class JSONTable {
 public:
  // Writes one whole value, the same each time.
  using Write = std::function<void(JSONWriter&)>;

  class Entry {
   public:
    Entry(std::string label, nlohmann::json value);
    Entry(std::string label, Write write);

    std::string const& label() const { return label_; }
    nlohmann::json const& value() const;
    void write(JSONWriter& writer) const;

   private:
    std::string label_;
    Write write_;  // empty for a value kept as it is
    mutable std::optional<nlohmann::json> value_;
  };

  JSONTable() = delete;

  static std::vector<Entry>& table();

  // Appends (copies of both).
  static void insert(std::string const& label, nlohmann::json const& value);
  // Appends (a copy of the label, the value that writeJSON writes for the
  // stored copy, which the entry shares).
  template <class T>
    requires JSONWritable<T>
  static void insert(std::string const& label, std::shared_ptr<T> stored) {
    insertWritten(label, [copy = std::shared_ptr<T const>(std::move(stored))](JSONWriter& writer) {
      writeJSON(writer, *copy);
    });
  }
  // Appends (a copy of the label, the value that write writes).
  static void insertWritten(std::string const& label, Write write);

  static bool empty();
  static std::string text();
  static void dump();
};
