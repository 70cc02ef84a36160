// ModelResults: the key function.
#include "framework/model/ModelResults.h"

ModelResults::~ModelResults() = default;

ModelSettings ModelResults::settingsLeftToHost() { return {}; }
