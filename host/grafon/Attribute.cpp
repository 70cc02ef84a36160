/*
 * Attribute's out-of-line destructor, the line style of an attribute list (its last code, or solid
 * when empty), and stream output.
 */
#include "grafon/Attribute.h"

namespace grafon {

Attribute::~Attribute() = default;

int line_style(std::list<Attribute> const& attributes) {
  return attributes.empty() ? Attribute::SOLID : attributes.back().code();
}

std::ostream& operator<<(std::ostream& os, Attribute const& attribute) {
  return os << "Attribute(" << attribute.code() << ")";
}

}  // namespace grafon
