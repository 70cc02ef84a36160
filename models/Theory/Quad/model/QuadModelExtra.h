// QuadModelExtra: the Quad model's additions to the workbench beyond its
// loci: the settings of the transitional boundary lines, the lines with
// their closest-point and correspondence results, two compound results, the
// point listeners that run those results from a click, and the TORS
// wave-manifold view (coordinates (φ, t, Y)) with its work area, maps, scene
// and window.
//
// Members, built in this order and destroyed in reverse:
//    1, 2  the host object and its I/O control (held by the ModelExtra base),
//    3  the law,
//    4  "Parameters Mode" (Duke), 5 "Transitional Region" (All),
//    6  "Trans. Boundary Lines Projection" (Both),
//    7  "Trans. Boundary Lines Attributes" (the host's curve attributes),
//    8  the transitional boundary lines (on the host's Sense and 5-7),
//    9  their closest point "Transitional Boundary Lines", from the host's
//       current point into the host's result point,
//   10  the closest-point listener (echo on),
//   11  the correspondence on the lines (on the host's Sense, 6, 7),
//   12  the flow compound {lines, the host's flow result},
//   13  the second compound {lines, the host's second flow result},
//   14  the correspondence listener, 15 the flow listener, 16 the second
//       compound's listener (echo off),
//   17  the TORS coordinate names "φ", "t", "Y",
//   18  the TORS box, 19 its work area, 20 the work-area notifier "TORS
//       WorkArea" with its corner notifiers,
//   21  the TORS space name "TORS Quad wave manifold: (φ, t, Y)-space",
//   22  the TORS space, 23 its projection (coordinates 0, 1, 2),
//   24  the host's wave-manifold map of the work area, 25 the TORS scene,
//   26  the TORS window.
// After construction the box is (0, -3, -5)..(π, 3, 5) with shape 0 and the
// shock-point map (φ, t, Y) is enrolled under the TORS space name.
//
// The registration operations enrol the model's 27 names in the host's
// factories:
//   result factory      "Model Unclassified Hugoniot";
//   command factory     "TORS WorkArea at points", "Transitional Boundary
//                       Lines", "Redraw Transitional Boundary Lines";
//   referenced factory  "Duke Flux Params", "Duke Flux Params at
//                       parameters", "Unbounded Flux Params", "Unbounded Flux
//                       Params at parameters", "Parameters Mode",
//                       "Transitional Region", "Sec. Bif. Line Label" and the
//                       quartets X, "Redraw " + X, X + " at point", X + " at
//                       provided point" of X = "Transitional Boundary Lines
//                       Closest Point", "... Correspondence", "... Flow
//                       Correspondence", "... Invariant Manifolds
//                       Correspondence".
// setupConfigurationCommands throws std::bad_cast when the host's law is not
// a Quad law (before enrolling anything) or its results object is not the
// Quad model's (after the first six names).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "closest/ClassShockClosestPoint.h"
#include "closest/ClosestPointListener.h"
#include "closest/CorrespondenceResult.h"
#include "enum/QuadParamsMode.h"
#include "enum/QuadTransitionalRegion.h"
#include "framework/classification/SecBifClassification.h"
#include "framework/listeners/PointListener.h"
#include "framework/model/ModelExtra.h"
#include "framework/settings/CurveAttributes.h"
#include "framework/settings/Projection.h"
#include "framework/windows/WaveManifoldMap.h"
#include "grafon/Map.h"
#include "grafon/SourceScene.h"
#include "grafon/Space.h"
#include "law/QuadConsLaw.h"
#include "lines/QuadTransBdryLines.h"
#include "model/CompoundResult.h"
#include "notifier/NotifierBundle.h"
#include "numerics/basics/Domain.h"
#include "tors/QuadTORSWaveManifold.h"
#include "tors/WorkArea.h"
#include "tors/WorkAreaNotifierBundle.h"

class QuadModelExtra : public ModelExtra {
 public:
  using LinesClosestPoint = ClassShockClosestPoint<SecBifClassification>;
  using LinesCorrespondence = CorrespondenceResult<Correspondence<2, ClassShockPoint<2>>, ClassShockPoint<2>>;

  QuadModelExtra(Nerin& host, IOControl const& io, QuadConsLaw const& law);
  ~QuadModelExtra() override;

  void setupResultFactory() override;
  void setupConfigurationCommands() override;
  void setupResultCommands() override;
  void setupTableCommands() override;
  void addToSourceSceneRefLists() override;
  std::optional<std::reference_wrapper<WaveManifoldPlotWindow>> modelExtraView3dWindow() override;
  void startGUImessage() override;
  // "Trans. Boundary Lines Projection" and "Trans. Boundary Lines
  // Attributes", which the transitional panel changes.
  ModelSettings settingsLeftToHost() override;

  Notifier<QuadParamsMode>& paramsModeNotifier() { return paramsMode_.notifier(); }
  Notifier<QuadTransitionalRegion>& regionNotifier() { return region_.notifier(); }
  Notifier<Projection>& linesProjectionNotifier() { return linesProjection_.notifier(); }
  Notifier<CurveAttributes>& linesAttributesNotifier() { return linesAttributes_.notifier(); }
  QuadTransBdryLines& lines() { return lines_; }
  LinesClosestPoint& closestPoint() { return closestPoint_; }
  ClosestPointListener<LinesClosestPoint>& closestPointListener() { return closestPointListener_; }
  LinesCorrespondence& correspondence() { return correspondence_; }
  CompoundResult& flowCompound() { return flowCompound_; }
  CompoundResult& secondCompound() { return secondCompound_; }
  PointListener& correspondenceListener() { return correspondenceListener_; }
  PointListener& flowListener() { return flowListener_; }
  PointListener& secondCompoundListener() { return secondCompoundListener_; }
  Domain<3>& torsBox() { return torsBox_; }
  WorkAreaNotifierBundle& workAreaNotifier() { return workAreaNotifier_; }
  std::string const& torsSpaceName() const { return torsSpaceName_; }
  WaveManifoldMap& waveManifoldMap() { return waveManifoldMap_; }
  grafon::SourceScene& torsScene() { return torsScene_; }
  QuadTORSWaveManifold& torsWindow() { return torsWindow_; }

 private:
  QuadConsLaw const& law_;
  NotifierBundle<QuadParamsMode> paramsMode_;
  NotifierBundle<QuadTransitionalRegion> region_;
  NotifierBundle<Projection> linesProjection_;
  NotifierBundle<CurveAttributes> linesAttributes_;
  QuadTransBdryLines lines_;
  LinesClosestPoint closestPoint_;
  ClosestPointListener<LinesClosestPoint> closestPointListener_;
  LinesCorrespondence correspondence_;
  CompoundResult flowCompound_;
  CompoundResult secondCompound_;
  PointListener correspondenceListener_;
  PointListener flowListener_;
  PointListener secondCompoundListener_;
  std::vector<std::string> torsNames_;
  Domain<3> torsBox_;
  WorkArea<3> workArea_;
  WorkAreaNotifierBundle workAreaNotifier_;
  std::string torsSpaceName_;
  grafon::Space torsSpace_;
  grafon::Proj3dMap torsProjection_;
  WaveManifoldMap waveManifoldMap_;
  grafon::SourceScene torsScene_;
  QuadTORSWaveManifold torsWindow_;
};
