// A model plug-in whose set-up fails with an exception that is no
// std::exception (an int): the host must report it and stop cleanly.
#include "framework/model/PlugInEntry.h"

Model& setupModel() { throw 42; }
