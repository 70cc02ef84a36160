/*
 * Writes the stored results as text or Matlab, each under its label line, in the order of
 * Table<GeomRepresentable>::tableList().
 */
#include "framework/results/StoredResultForms.h"

#include "results/Result.h"
#include "results/Table.h"

namespace StoredResultForms {

namespace {

// Both public forms share this walk and differ only in the label prefix and in the Result method
// that writeForm calls.
template <class WriteForm>
void writeForms(std::ostream& os, char const* labelLine, WriteForm writeForm) {
  for (auto const& [label, stored] : Table<GeomRepresentable>::tableList()) {
    os << labelLine << label << "\n";
    // The label is written before the cast, so an object that is not a Result still leaves its
    // label line.
    if (auto const* result = dynamic_cast<Result const*>(stored.get())) writeForm(*result);
  }
}

}  // namespace

void writeTextForms(std::ostream& os) {
  writeForms(os, "# label: ", [&os](Result const& result) { result.insert(os); });
}

void writeMatlabForms(std::ostream& os) {
  writeForms(os, "%% label: ", [&os](Result const& result) { result.insertMatlab(os); });
}

}  // namespace StoredResultForms
