#include "grafon/Attribute.h"

namespace grafon {

Attribute::~Attribute() = default;

int line_style(const std::list<Attribute>& attributes) {
  return attributes.empty() ? Attribute::SOLID : attributes.back().code();
}

std::ostream& operator<<(std::ostream& os, const Attribute& attribute) {
  return os << "Attribute(" << attribute.code() << ")";
}

}  // namespace grafon
