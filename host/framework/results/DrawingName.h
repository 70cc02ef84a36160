// DrawingName: the name the running command gives the drawings made while
// it runs, for the results whose own name is only a generic one, "Result"
// or "... Result" (a picture's legend then names them by the command that
// made them, as "Sec. Bif. Extension").
//
// A Scope(name) makes name the current one until it ends (scopes nest; the
// innermost counts); current() is the innermost name, or nullptr outside
// every scope.  Host thread only.
#pragma once

#include <string>

namespace DrawingName {

class Scope {
 public:
  explicit Scope(std::string name);
  Scope(Scope const&) = delete;
  Scope& operator=(Scope const&) = delete;
  ~Scope();
};

std::string const* current();

}  // namespace DrawingName
