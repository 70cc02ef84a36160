// drawShockPointCurves: the scene of the drawn curves of a RanHugPlotter of
// shock points, in a space of the given name.
//
// Which states are drawn:
//   - in a wave-manifold space (SpaceType::isWaveManifold), the side the
//     space shows (SpaceType::waveManSide): the left states, the right
//     states, or, for a mapped wave manifold, whole shock points;
//   - in any other space, by sense s and projection p: both states when
//     s == 2 or p == 2; the left states alone for (s, p) = (0, 0) or (1, 1);
//     the right states alone for (0, 1) or (1, 0); none otherwise.
// Each curve gives one polyline per drawn side, one vertex per point: the
// state in coordinates 0 and 1 and, in a wave manifold, the shock speed in
// coordinate 2.  For shock points, vertex i is written by the space's
// shock-point map (SpaceType::shockPointMap, whose std::logic_error for a
// space without a map abandons the drawing).  Every polyline is dressed by
// the plotter before it goes into the scene.
//
// With the debug name "RanHugPlotter", standard error gets
//   generalGeomObj() for ClassShockPoint<N>:
//   isWaveManifold = <0|1>
//   plotLeftState = <0|1>
//   plotRightState = <0|1>
//   plotShockPoint = <0|1>
#pragma once

#include "concept/ClassShockPoint.h"
#include "framework/settings/CurveAttributes.h"
#include "framework/settings/Projection.h"
#include "framework/settings/Sense.h"
#include "grafon/Space.h"
#include "plotting/RanHugPlotter.h"
#include "scene/GeomObj.h"

struct ShockCurvePlotSettings {
  Sense const* sense;
  Projection const* projection;
  CurveAttributes const* attributes;
};

grafon::GeomObj drawShockPointCurves(RanHugPlotter<2, ClassShockPoint<2>> const& plotter, grafon::Space const& space,
                                     ShockCurvePlotSettings const& settings);
