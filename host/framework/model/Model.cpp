// Model: the key function.
#include "framework/model/Model.h"

Model::~Model() = default;
