// MultiSpaceResult: geometry by the kind of space.
#include "results/MultiSpaceResult.h"

#include "grafon/Space.h"
#include "scene/Handles.h"
#include "space/SpaceType.h"

MultiSpaceResult::~MultiSpaceResult() = default;

grafon::GeomObj MultiSpaceResult::geomObj(const grafon::Space& space) const {
  const std::string& name = space.name();
  if (SpaceType::isStateSpace(name)) return stateSpaceGeomObj(space);
  if (SpaceType::isStateVsSpeed(name)) return stateVsSpeedGeomObj(space);
  if (SpaceType::isWaveManifold(name)) return waveManifoldGeomObj(space);
  if (SpaceType::isCharPath(name)) return charPathGeomObj(space);
  return stateSpaceGeomObj(space);
}

grafon::GeomObj MultiSpaceResult::stateSpaceGeomObj(const grafon::Space& space) const {
  return generalGeomObj(space);
}

grafon::GeomObj MultiSpaceResult::waveManifoldGeomObj(const grafon::Space& space) const {
  return generalGeomObj(space);
}

grafon::GeomObj MultiSpaceResult::generalGeomObj(const grafon::Space& space) const { return grafon::Scene(space); }

grafon::GeomObj MultiSpaceResult::stateVsSpeedGeomObj(const grafon::Space& space) const {
  return grafon::Scene(space);
}

grafon::GeomObj MultiSpaceResult::charPathGeomObj(const grafon::Space& space) const { return grafon::Scene(space); }
