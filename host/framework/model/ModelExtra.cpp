// ModelExtra: the key function and the host defaults.
#include "framework/model/ModelExtra.h"

ModelExtra::~ModelExtra() = default;

void ModelExtra::setupPanelCreators() {}

std::optional<std::reference_wrapper<grafon::View2d>> ModelExtra::modelExtraView2dWindow() { return std::nullopt; }

ModelSettings ModelExtra::settingsLeftToHost() { return {}; }
