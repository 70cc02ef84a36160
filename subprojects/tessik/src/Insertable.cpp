// Text output of objects: the key function of Insertable and its operator.
#include <tessik/Insertable.h>

Insertable::~Insertable() = default;

std::ostream& operator<<(std::ostream& os, Insertable const& object) {
  object.insert(os);
  return os;
}
