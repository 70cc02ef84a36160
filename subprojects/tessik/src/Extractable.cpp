// Text input of objects: the key function of Extractable and its operator.
#include <tessik/Extractable.h>

Extractable::~Extractable() = default;

std::istream& operator>>(std::istream& is, Extractable& object) {
  object.extract(is);
  return is;
}
