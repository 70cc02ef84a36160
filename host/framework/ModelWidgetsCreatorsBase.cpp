// ModelWidgetsCreatorsBase: the key function.
#include "framework/ModelWidgetsCreatorsBase.h"

ModelWidgetsCreatorsBase::~ModelWidgetsCreatorsBase() = default;
