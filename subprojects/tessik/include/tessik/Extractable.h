// Objects read back from a text form: is >> object calls object.extract(is).
// search_string() is the label that introduces the object's text.
#pragma once

#include <istream>
#include <string>

class Extractable {
 public:
  virtual ~Extractable();
  virtual std::string const& search_string() const = 0;
  virtual void extract(std::istream& is) = 0;
};

std::istream& operator>>(std::istream& is, Extractable& object);
