// The entry function of a model plug-in: setupModel() returns the plug-in's
// one model, made on the first call.  The plug-in defines it; the host
// looks it up by its mangled name, setupModelSymbol, once the plug-in is
// loaded.
#pragma once

class Model;

Model& setupModel();

inline constexpr char const* setupModelSymbol = "_Z10setupModelv";
