// grafon::SourceSceneRefList lives with grafon::SourceScene.
#pragma once

#include "grafon/SourceScene.h"
