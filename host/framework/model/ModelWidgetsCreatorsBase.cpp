// ModelWidgetsCreatorsBase: the key function.
#include "framework/model/ModelWidgetsCreatorsBase.h"

ModelWidgetsCreatorsBase::~ModelWidgetsCreatorsBase() = default;
