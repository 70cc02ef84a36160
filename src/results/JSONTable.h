// JSONTable: the process-wide table of the JSON forms of stored results:
// each store(true) appends (label, JSON value), in order, duplicates kept,
// nothing removed; insert() then dumps under the debug name "JSONTable".  A
// result's entry shares its stored copy, never changed after the store, and
// writes it by writeJSON whenever the table is written, dumped or the value
// asked for (value() is built on first use); an nlohmann value is copied.
//
// write(out) streams the table as `nerin --json-table` writes it (before its
// final newline), entry by entry: the array of {"label": label, "value":
// value}; a failed write shows in out's state.  text() is that text as one
// string.  dump() writes to standard error "JSONTable:" then "  empty\n", or
// "\n" and per entry "'<label>'\t<value>\n-----\n", the value cut by
// truncate() to the argument of "JSONTable", framed by "vvvvv table():\n-----\n"
// and "^^^^^ end table()\n" when "JSONTable" is set.  The array is a static
// of one source file of default visibility: one table in the process.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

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
    void write(JSONWriter& writer) const { write_ ? write_(writer) : writer.value(*value_); }

   private:
    std::string label_;
    Write write_;  // empty for a value kept as it is
    mutable std::optional<nlohmann::json> value_;
  };

  JSONTable() = delete;
  static std::vector<Entry>& table();
  // Appends (copies of both).
  static void insert(std::string const& label, nlohmann::json const& value);
  // Appends (a copy of the label, the writing of the shared stored copy).
  template <class T>
    requires JSONWritable<T>
  static void insert(std::string const& label, std::shared_ptr<T> stored) {
    insertWritten(label, [copy = std::shared_ptr<T const>(std::move(stored))](JSONWriter& writer) {
      writeJSON(writer, *copy);
    });
  }
  // Appends (a copy of the label, the value that write writes).
  static void insertWritten(std::string const& label, Write write);

  static bool empty() { return table().empty(); }
  static void write(std::ostream& out);
  static std::string text();
  static void dump();
};
