// pruned(names): the names a choice offers for an enumeration's names.  It
// drops trailing empty names only: a choice's index is the enumerator's
// value, so no name before the last non-empty one may go.
//
// Defined in host/grafon/widgets/Pruned.cpp.
#pragma once

#include <string>
#include <vector>

namespace grafon {

std::vector<std::string> pruned(std::vector<std::string> names);

}  // namespace grafon
