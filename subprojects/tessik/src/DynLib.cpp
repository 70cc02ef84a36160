// Shared libraries opened by path through the dynamic loader, and the current
// working directory.
#include <tessik/DynLib.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>

void DynLib::openDynLib() const {
  closeDynLib();
  dlerror();  // forget any earlier error, so that dlerror() tells about this open
  handle = dlopen(path.c_str(), RTLD_NOW);
}

void* DynLib::getSymbol(std::string name) const {
  return dlsym(handle != nullptr ? handle : RTLD_DEFAULT, name.c_str());
}

void DynLib::closeDynLib() const {
  if (handle != nullptr) dlclose(handle);
  handle = nullptr;
}

std::string DynLib::cwd() const {
  // The buffer grows until the path fits: directories may be nested deeper
  // than any fixed size.  Only other failures (a removed directory, a denied
  // component) are reported.
  std::string buffer(1024, '\0');
  for (;;) {
    if (getcwd(buffer.data(), buffer.size()) != nullptr) {
      buffer.resize(buffer.find('\0'));
      return buffer;
    }
    if (errno != ERANGE) break;
    buffer.resize(buffer.size() * 2);
  }
  std::cerr << "ERROR: PATH_MAX is insufficient for getcwd()\n";
  return std::string();
}
