// Table<GeomRepresentable>: the one table of stored results.
#include "results/Table.h"

#include "results/GeomRepresentable.h"

Table<GeomRepresentable>::List& Table<GeomRepresentable>::tableList() {
  static const std::unique_ptr<List> list = std::make_unique<List>();
  return *list;
}

Table<GeomRepresentable>::List::iterator& Table<GeomRepresentable>::selectedEntry() {
  // Made after the list (so destroyed before it), at the list's end.
  static const std::unique_ptr<List::iterator> selected = std::make_unique<List::iterator>(tableList().end());
  return *selected;
}

void Table<GeomRepresentable>::insert(std::string const& label, std::shared_ptr<GeomRepresentable> entry) {
  tableList().emplace_back(label, std::move(entry));
}

bool Table<GeomRepresentable>::hasSelection() { return selectedEntry() != tableList().end(); }

void Table<GeomRepresentable>::clearSelection() { selectedEntry() = tableList().end(); }
