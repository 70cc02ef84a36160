/*
 * Loads a model plug-in and calls its entry function to get the model, reporting each failure on
 * standard error. The library is opened once into a static object that is never closed. It is then
 * made global, and only after that is the entry looked up and called.
 */
#include "cli/PlugIn.h"

#include <dlfcn.h>

#include <exception>
#include <iostream>
#include <typeinfo>

#include <tessik/DynLib.h>
#include "commands/LineReport.h"
#include "framework/model/PlugInEntry.h"

namespace {

std::string shown(std::string const& text) { return LineReport::shown(text); }

}  // namespace

Model* loadModel(std::string const& path, int unusable, int refused, int& failure) {
  // Static, so the library object and its handle outlive this call.
  static DynLib plugin;
  // Any failure before the entry is found reports `unusable`; only a throwing entry reports
  // `refused`.
  failure = unusable;
  plugin.path = path;
  plugin.openDynLib();
  if (plugin.handle == nullptr) {
    char const* error = dlerror();
    std::cerr << "nerin: cannot load the plug-in '" << shown(path) << "': " << (error ? error : "unknown error")
              << "\n";
    return nullptr;
  }
  // Global binding, so that libraries loaded later resolve against the
  // plug-in too.
  if (dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_GLOBAL) == nullptr) {
    char const* error = dlerror();
    std::cerr << "nerin: cannot make the plug-in '" << shown(path)
              << "' global: " << (error ? error : "unknown error") << "\n";
    return nullptr;
  }
  // Clears any earlier error, so the message after the lookup is the lookup's own.
  dlerror();
  void* symbol = plugin.getSymbol(setupModelSymbol);
  if (symbol == nullptr) {
    char const* error = dlerror();
    std::cerr << "nerin: the plug-in '" << shown(path) << "' has no entry " << setupModelSymbol << ": "
              << (error ? error : "null symbol") << "\n";
    return nullptr;
  }
  failure = refused;
  auto entry = reinterpret_cast<Model& (*)()>(symbol);
  try {
    return &entry();
  } catch (std::exception const& e) {
    std::cerr << "nerin: the plug-in '" << shown(path) << "' could not make its model: " << typeid(e).name() << ": "
              << e.what() << "\n";
  } catch (...) {
    std::cerr << "nerin: the plug-in '" << shown(path)
              << "' could not make its model: it threw an exception of unknown type\n";
  }
  return nullptr;
}
