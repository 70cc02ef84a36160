// Model: the key function.
#include "framework/Model.h"

Model::~Model() = default;
