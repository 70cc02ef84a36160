// Opening a model plug-in and obtaining its model through its entry
// function (setupModelSymbol).  The plug-in is opened for good, with
// RTLD_NOW and global binding, and never closed: its code stays in use until
// the process ends.
#pragma once

#include <string>

class Model;

// The plug-in's model, or nullptr after a message with the exit status in
// `failure`: `unusable` when the plug-in cannot be opened or has no entry,
// `refused` when its entry throws.
Model* loadModel(std::string const& path, int unusable, int refused, int& failure);
