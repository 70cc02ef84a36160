// A shared library opened by path (immediate binding, local scope).  Opening
// runs the library's constructors: give it only paths the program chose, never
// text from its input.  Destroying a DynLib leaves the library open.
#pragma once

#include <string>

struct DynLib {
  std::string path;
  mutable void* handle = nullptr;

  // Closes any open library, then opens path; the handle is null on failure
  // (dlerror() tells why).
  void openDynLib() const;
  // The symbol's address or null; with a null handle the process's global scope.
  void* getSymbol(std::string name) const;
  void closeDynLib() const;
  // The current working directory, of any length; after a failure of the
  // system call (the directory was removed, say) "" and a message on standard
  // error.  The members are not used.
  std::string cwd() const;
};
