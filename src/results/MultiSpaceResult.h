// MultiSpaceResult: a result whose geometry depends on the kind of space it
// is asked for.  geomObj(space) tests the space's name (SpaceType) and calls,
// with the same space, the first that matches of
//     state space      -> stateSpaceGeomObj
//     state vs. speed  -> stateVsSpeedGeomObj
//     wave manifold    -> waveManifoldGeomObj
//     space-time       -> charPathGeomObj
//     anything else    -> stateSpaceGeomObj
// Defaults: stateSpaceGeomObj and waveManifoldGeomObj give generalGeomObj;
// generalGeomObj, stateVsSpeedGeomObj and charPathGeomObj give an empty
// scene of the space.  So a result that only overrides generalGeomObj
// shows the same geometry in every space but the state-vs-speed and
// space-time ones, where it shows nothing.
#pragma once

#include "results/Result.h"
#include "scene/GeomObj.h"

namespace grafon {
class Space;
}

class MultiSpaceResult : public Result {
 public:
  MultiSpaceResult() = default;
  MultiSpaceResult(MultiSpaceResult const &) = default;
  MultiSpaceResult &operator=(MultiSpaceResult const &) = default;
  ~MultiSpaceResult() override;

  grafon::GeomObj geomObj(grafon::Space const &space) const override;
  virtual grafon::GeomObj stateSpaceGeomObj(grafon::Space const &space) const;
  virtual grafon::GeomObj waveManifoldGeomObj(grafon::Space const &space) const;
  virtual grafon::GeomObj generalGeomObj(grafon::Space const &space) const;
  virtual grafon::GeomObj stateVsSpeedGeomObj(grafon::Space const &space) const;
  virtual grafon::GeomObj charPathGeomObj(grafon::Space const &space) const;
};
