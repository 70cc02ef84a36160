// Nerin: the host's main object, which everything of a model plug-in that
// needs the host is built from and bound to.
//
// It holds, for one model:
//   law()            the model's conservation law (the first member);
//   settings()       the host's own settings that loci, listeners and
//                    windows read (HostSettings.h);
//   viscosityMatrixTypeNotifier()
//                    the notifier of the host's "Viscosity Matrix Type"
//                    setting, which the viscosity panel shows;
//   boundary()       the model's state-space box (the model's own object);
//   scales()         the plot scales: the domain's extents and the sample
//                    count N;
//   grid(), grid1()  the main state-space grid over the model's domain and
//                    a one-dimensional grid over the model's first interval;
//   gridValues()     the law's values on the main grid;
//   pairGrid1(), pairGrid2()
//                    the two coarser state-space grids over which the grid
//                    searches for pairs of states run;
//   currentPoint()   the point that "at point" commands and point listeners
//                    write, with its notifier "Current Point" (echo, JSON);
//   resultPoint()    where a closest-point search puts the point it found;
//   viewMap()        the map from the state space to the 2-D view (the
//                    identity);
//   shockWaveRecord(), shockWaveResult()
//                    the shock wave picked last and the host result that
//                    shows it;
//   flowResult(), secondFlowResult(), invariantManifoldsResult(),
//   invariantManifoldsListener()
//                    host results this workbench does not compute
//                    (placeholders) and the listener on the last;
//   sourceScene()    the state-space scene that the 2-D view shows, and
//   view2d()         that view (headless);
//   sourceSceneList(), transLinesSceneList(), redrawSceneList(),
//   thirdSceneList() scene lists that results draw into, each holding the
//                    source scene at first; a model adds its own windows'
//                    scenes to the last three;
//   commandFactory(), referencedCommandFactory(), resultFactory()
//                    the factories of command and result names; the host's
//                    own commands are enrolled in the command factory on
//                    construction ("Flux Params" and "Viscosity Params" over
//                    the law's notifiers, each set all or nothing), one
//                    command per host setting under its notifier's name,
//                    "Current Point: u v" and "Click: x y" (a click at a
//                    state, sent to the 2-D view's active listener);
//   enrolledNames()  every name a script may say, in enrolment order;
//   results()        the model's results object once setResults() was
//                    called (std::logic_error before);
//   products()       the results made from the result factory, kept here.
//
// The current state and speed (CurrentStateSpeed<2>, <3>) are echoed and
// written to the JSON log while the host object lives.
//
// After every notification of "Flux Params" (once the law has reacted to it)
// the host calls the law's check_params(), which warns about parameter
// choices that cause numerical trouble.
//
// The model must outlive the host object; everything handed out by
// reference lives as long as the host object.  Neither copied nor moved.
//
// Defined in host/framework/model/Nerin.cpp.
#pragma once

#include <list>
#include <memory>
#include <vector>

#include <tessik/PubSub.h>
#include "commands/Command.h"
#include "framework/commands/UnrecognizedCommand.h"
#include "framework/factory/Factory.h"
#include "framework/factory/FactoryShared.h"
#include "framework/grid/ConsLawGridValues.h"
#include "framework/grid/Scales.h"
#include "framework/law/ConsLaw.h"
#include "framework/listeners/PointListener.h"
#include "framework/model/HostSettings.h"
#include "framework/model/IOControl.h"
#include "framework/model/Model.h"
#include "framework/model/ModelResults.h"
#include "framework/results/PlaceholderResult.h"
#include "framework/results/UnrecognizedResult.h"
#include "framework/state/ShockWaveRecord.h"
#include "grafon/Map.h"
#include "grafon/SourceScene.h"
#include "grafon/View2d.h"
#include "numerics/basics/Boundary.h"
#include "numerics/basics/Grid.h"
#include "numerics/vecmat/FixedVector.h"
#include "results/Result.h"

class Nerin {
 public:
  using CommandFactory = Factory<Command, UnrecognizedCommand>;
  using ResultFactory = FactoryShared<Result, UnrecognizedResult>;

  // Nodes per axis of the main grid.
  static constexpr unsigned long gridPoints = 101;
  // Nodes per axis of the grids of state pairs.
  static constexpr unsigned long pairGridPoints = 41;

  Nerin(Model& model, IOControl const& io);
  Nerin(Nerin const&) = delete;
  Nerin& operator=(Nerin const&) = delete;
  ~Nerin();

  ConsLaw<2>& law() const { return law_; }
  Model& model() const { return model_; }
  IOControl const& ioControl() const { return io_; }
  HostSettings& settings() { return settings_; }
  Notifier<ViscosityMatrixType>& viscosityMatrixTypeNotifier() { return settings_.viscosityMatrixType.notifier(); }

  Boundary<2>& boundary() const { return boundary_; }
  Scales<2>& scales() { return scales_; }
  Grid<2>& grid() { return grid_; }
  Grid<1>& grid1() { return grid1_; }
  ConsLawGridValues<2>& gridValues() { return gridValues_; }
  Grid<2>& pairGrid1() { return pairGrid1_; }
  Grid<2>& pairGrid2() { return pairGrid2_; }
  VecMat::DVec<2>& currentPoint() { return currentPoint_; }
  Notifier<double>& currentPointNotifier() { return currentPointNotifier_; }
  VecMat::DVec<2>& resultPoint() { return resultPoint_; }
  grafon::Map const& viewMap() const { return viewMap_; }
  ShockWaveRecord& shockWaveRecord() { return shockWaveRecord_; }
  Result& shockWaveResult() { return shockWaveResult_; }
  Result& flowResult() { return flowResult_; }
  Result& secondFlowResult() { return secondFlowResult_; }
  Result& invariantManifoldsResult() { return invariantManifoldsResult_; }
  PointListener& invariantManifoldsListener() { return invariantManifoldsListener_; }

  grafon::SourceScene& sourceScene() { return sourceScene_; }
  grafon::SourceSceneRefList& sourceSceneList() { return sourceSceneList_; }
  grafon::SourceSceneRefList& transLinesSceneList() { return transLinesSceneList_; }
  grafon::SourceSceneRefList& redrawSceneList() { return redrawSceneList_; }
  grafon::SourceSceneRefList& thirdSceneList() { return thirdSceneList_; }
  grafon::View2d& view2d() { return view2d_; }

  CommandFactory& commandFactory() { return commandFactory_; }
  CommandFactory& referencedCommandFactory() { return referencedCommandFactory_; }
  ResultFactory& resultFactory() { return resultFactory_; }
  // Every name of the three factories, in the order it was enrolled.
  std::vector<std::string> enrolledNames() const;

  bool hasResults() const { return results_ != nullptr; }
  ModelResults& results() const;
  void setResults(ModelResults& results) { results_ = &results; }

  std::list<std::shared_ptr<Result>>& products() { return products_; }

 private:
  ConsLaw<2>& law_;
  Model& model_;
  IOControl const& io_;
  HostSettings settings_;
  Boundary<2>& boundary_;
  Scales<2> scales_;
  Grid<2> grid_;
  Grid<1> grid1_;
  ConsLawGridValues<2> gridValues_;
  Grid<2> pairGrid1_;
  Grid<2> pairGrid2_;
  VecMat::DVec<2> currentPoint_;
  Notifier<double> currentPointNotifier_;
  NotifierInserter<double> currentPointEcho_;
  NotifierJSON<double> currentPointJSON_;
  VecMat::DVec<2> resultPoint_;
  ShockWaveRecord shockWaveRecord_;
  PlaceholderResult shockWaveResult_;
  PlaceholderResult flowResult_;
  PlaceholderResult secondFlowResult_;
  PlaceholderResult invariantManifoldsResult_;
  grafon::SourceScene sourceScene_;
  grafon::SourceSceneRefList sourceSceneList_;
  grafon::SourceSceneRefList transLinesSceneList_;
  grafon::SourceSceneRefList redrawSceneList_;
  grafon::SourceSceneRefList thirdSceneList_;
  grafon::View2d view2d_;
  grafon::IdentityMap viewMap_;
  PointListener invariantManifoldsListener_;
  std::vector<std::unique_ptr<Subscriber>> stateEchoes_;
  CommandFactory commandFactory_;
  CommandFactory referencedCommandFactory_;
  ResultFactory resultFactory_;
  ModelResults* results_ = nullptr;
  std::list<std::shared_ptr<Result>> products_;
  std::unique_ptr<Subscriber> fluxCheck_;
};
