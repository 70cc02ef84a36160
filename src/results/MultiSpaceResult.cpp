// MultiSpaceResult: geometry by the kind of space.
#include "results/MultiSpaceResult.h"

#include "grafon/Space.h"
#include "scene/Handles.h"
#include "space/SpaceType.h"

MultiSpaceResult::~MultiSpaceResult() = default;

// The space's name is tested in a fixed order, and the first match wins. A name matching none of
// the tests falls back to the state-space form.
grafon::GeomObj MultiSpaceResult::geomObj(grafon::Space const& space) const {
  std::string const& name = space.name();
  if (SpaceType::isStateSpace(name)) return stateSpaceGeomObj(space);
  if (SpaceType::isStateVsSpeed(name)) return stateVsSpeedGeomObj(space);
  if (SpaceType::isWaveManifold(name)) return waveManifoldGeomObj(space);
  if (SpaceType::isCharPath(name)) return charPathGeomObj(space);
  return stateSpaceGeomObj(space);
}

// State space and wave manifold both go through generalGeomObj, so overriding that one method
// changes both. The state-vs-speed and characteristic-path forms build the scene directly and are
// not affected.
grafon::GeomObj MultiSpaceResult::stateSpaceGeomObj(grafon::Space const& space) const {
  return generalGeomObj(space);
}

grafon::GeomObj MultiSpaceResult::waveManifoldGeomObj(grafon::Space const& space) const {
  return generalGeomObj(space);
}

grafon::GeomObj MultiSpaceResult::generalGeomObj(grafon::Space const& space) const { return grafon::Scene(space); }

grafon::GeomObj MultiSpaceResult::stateVsSpeedGeomObj(grafon::Space const& space) const {
  return grafon::Scene(space);
}

grafon::GeomObj MultiSpaceResult::charPathGeomObj(grafon::Space const& space) const { return grafon::Scene(space); }
