// The text and Matlab forms of the stored results, each under its label, in
// the order they were stored (Table<GeomRepresentable>):
//
//   writeTextForms(os)     per result, a line "# label: " and its label,
//                          then its text form (Insertable::insert), which
//                          its extract reads back;
//   writeMatlabForms(os)   per result, a line "%% label: " and its label,
//                          then its Matlab form (Result::insertMatlab).
//
// A stored object that is no Result has only its label line.
#pragma once

#include <ostream>

namespace StoredResultForms {

void writeTextForms(std::ostream& os);
void writeMatlabForms(std::ostream& os);

}  // namespace StoredResultForms
