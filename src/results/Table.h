// Table<GeomRepresentable>: the process-wide table of stored results, in
// which each store(true) of a result appends (label, shared copy).
//
// The list keeps append order and duplicates; nothing is ever removed.
// selectedEntry() is the host's selection, a position in the list; the end
// position means nothing is selected.  Appending never moves the
// selection (list positions are stable).
//
// The list and the selection are function-local statics, made on first use
// and destroyed at exit, defined in one source file with default
// visibility: a module that compiles this code too binds to the first
// definition loaded into the process, so the process holds one table.
#pragma once

#include <list>
#include <memory>
#include <string>
#include <utility>

class GeomRepresentable;

template <class T>
class Table;

template <>
class Table<GeomRepresentable> {
 public:
  using Entry = std::pair<std::string, std::shared_ptr<GeomRepresentable>>;
  using List = std::list<Entry>;

  Table() = delete;

  static List& tableList();
  static List::iterator& selectedEntry();

  // Appends (a copy of the label, a copy of the pointer).
  static void insert(std::string const& label, std::shared_ptr<GeomRepresentable> entry);
  static bool hasSelection();
  static void clearSelection();
};
