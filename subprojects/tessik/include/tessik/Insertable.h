// Objects with a text form: os << object calls object.insert(os).
#pragma once

#include <ostream>

class Insertable {
 public:
  virtual ~Insertable();
  virtual void insert(std::ostream& os) const = 0;
};

std::ostream& operator<<(std::ostream& os, Insertable const& object);
