/*
 * Projects the ten Quad flux parameters onto the (a1, b1) plane.
 */
#include "QuadMap.h"

QuadMap::QuadMap(grafon::Space const& paramDomain, grafon::Space const& paramSpace)
    : grafon::Proj2dMap(paramDomain, paramSpace, 0, 1, false) {}

QuadMap::~QuadMap() = default;
