/*
 * Drops the empty names at the end of a list and keeps the inner ones.
 */
#include "grafon/widgets/Pruned.h"

namespace grafon {

std::vector<std::string> pruned(std::vector<std::string> names) {
  while (!names.empty() && names.back().empty()) names.pop_back();
  return names;
}

}  // namespace grafon
