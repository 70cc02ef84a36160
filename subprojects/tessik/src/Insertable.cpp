// Text output of objects: the key function of Insertable and its operator.
#include "tessik/Insertable.h"

Insertable::~Insertable() = default;

std::ostream& operator<<(std::ostream& os, const Insertable& object) {
  object.insert(os);
  return os;
}
