// grafon::Attribute: one entry of a scene object's attribute list, made
// from an integer code.  The only kind of attribute this toolkit knows is
// the line style; the codes follow the classic toolkit values:
//
//   0 solid, 1 dashed, 2 dotted, 3 dash-dot, 4 dash-dot-dot
//
// (the system uses 0 for solid curves and 4 for the others).  A code
// outside 0..4 is kept as it is and drawn solid.  When an object's list
// holds several line styles the last one counts.
//
// Defined in host/grafon/Attribute.cpp.
#pragma once

#include <list>
#include <ostream>

namespace grafon {

class Attribute {
 public:
  enum LineStyle : int { SOLID = 0, DASH = 1, DOT = 2, DASHDOT = 3, DASHDOTDOT = 4 };

  explicit Attribute(int code) : code_(code) {}
  Attribute(Attribute const&) = default;
  Attribute& operator=(Attribute const&) = default;
  virtual ~Attribute();

  int code() const { return code_; }

  friend bool operator==(Attribute const& a, Attribute const& b) { return a.code_ == b.code_; }

 private:
  int code_;
};

// The line style an attribute list asks for: the code of its last entry, or
// SOLID for an empty list.
int line_style(std::list<Attribute> const& attributes);

std::ostream& operator<<(std::ostream& os, Attribute const& attribute);

}  // namespace grafon
