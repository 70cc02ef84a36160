/*
 * Holds a space's name and dimension in one shared, immutable record and prints a space as, for
 * example, "plane" (2-D).
 */
#include "grafon/Space.h"

#include <stdexcept>
#include <utility>

namespace grafon {

Space::Space(std::string name, int dimension)
    : record_(std::make_shared<const Record>(Record{std::move(name), dimension})) {
  if (dimension < 0) throw std::invalid_argument("grafon::Space: negative dimension");
}

std::ostream& operator<<(std::ostream& os, Space const& space) {
  return os << '"' << space.name() << "\" (" << space.dimension() << "-D)";
}

}  // namespace grafon
