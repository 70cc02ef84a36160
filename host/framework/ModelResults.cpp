// ModelResults: the key function.
#include "framework/ModelResults.h"

ModelResults::~ModelResults() = default;
