// The plug-in's entry and model object: one model per process, its default
// law, boxes and intervals, writable through the accessors, and the panel
// creators made once.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "framework/model/IOControl.h"
#include "framework/model/ModelExtra.h"
#include "framework/model/Nerin.h"
#include "framework/model/PlugInEntry.h"
#include "model/QuadModel.h"
#include "panels/QuadModelWidgetsCreators.h"

namespace {

using VecMat::DVec;

// setupModel is called twice and must hand back the same object both times, and that object's
// dynamic type must be QuadModel.
TEST(SetupModel, ReturnsTheOneQuadModel) {
  Model& first = setupModel();
  Model& second = setupModel();
  EXPECT_EQ(&first, &second);
  EXPECT_NE(dynamic_cast<QuadModel*>(&first), nullptr);
}

TEST(QuadModel, StartsWithTheDefaultLawBoxesAndIntervals) {
  QuadModel model;
  // The check compares all 14 values of the law's parameter span in order, so any added, removed
  // or reordered parameter changes this expected list.
  const std::span<double> params = model.modelConsLaw().params();
  EXPECT_EQ(std::vector<double>(params.begin(), params.end()),
            (std::vector<double>{-1, 0.001, 1, 0, 0.25, 0.001, 1, 0, -0.25, 0, 1, 0, 0, 1}));
  // modelConsLaw and law name one object seen as ConsLaw<2>, so the flux notifier checked next is
  // shared too: a subscriber reached through either sees the same changes.
  EXPECT_EQ(&model.modelConsLaw(), static_cast<ConsLaw<2>*>(&model.law()));
  EXPECT_EQ(&model.modelConsLaw().fluxParamsNotifier(), &model.law().fluxParamsNotifier());

  Boundary<2>& boundary = model.modelBoundary();
  EXPECT_EQ(boundary.lower(), DVec<2>(-1.0, -1.0));
  EXPECT_EQ(boundary.upper(), DVec<2>(1.0, 1.0));
  // A fresh boundary has code 0 and its flag off.
  EXPECT_EQ(boundary.code(), 0);
  EXPECT_FALSE(boundary.flag());
  EXPECT_EQ(model.modelDomain().lower(), DVec<2>(-2.0, 0.0));
  EXPECT_EQ(model.modelDomain().upper(), DVec<2>(3.0, 3.0));
  EXPECT_EQ(model.modelInterval0(), std::make_pair(-2.0, 2.0));
  EXPECT_EQ(model.modelInterval1(), std::make_pair(0.0, 1.0));
  EXPECT_EQ(model.modelInterval2(), std::make_pair(0.0, 1.0));
}

TEST(QuadModel, TheHostChangesBoxesAndIntervalsThroughTheAccessors) {
  QuadModel model;
  // The accessors return references, so these assignments write the model's own members, as the
  // reads below show.
  model.modelBoundary().upper() = DVec<2>(2.0, 3.0);
  model.modelDomain().lower() = DVec<2>(-5.0, -4.0);
  // Only the upper end changes: interval0 goes from (-2, 2) to (-2, 7).
  model.modelInterval0().second = 7.0;
  model.modelInterval2() = {1.0, 2.0};
  EXPECT_EQ(model.modelBoundary().upper(), DVec<2>(2.0, 3.0));
  EXPECT_EQ(model.modelDomain().lower(), DVec<2>(-5.0, -4.0));
  EXPECT_EQ(model.modelInterval0(), std::make_pair(-2.0, 7.0));
  // interval1 is not written, and it keeps its default, so the writes to the other intervals do
  // not reach it.
  EXPECT_EQ(model.modelInterval1(), std::make_pair(0.0, 1.0));
  EXPECT_EQ(model.modelInterval2(), std::make_pair(1.0, 2.0));
}

// The panel creators are made once, on the first request, together with
// the results and extra objects they hold when those do not exist yet.
TEST(QuadModel, WidgetCreatorsAreMadeOnceWithTheResultsAndExtra) {
  QuadModel model;
  IOControl io;
  Nerin host(model, io);
  ModelWidgetsCreatorsBase& creators = model.modelWidgetsCreators(host, io);
  EXPECT_NE(dynamic_cast<QuadModelWidgetsCreators*>(&creators), nullptr);
  EXPECT_EQ(&creators, &model.modelWidgetsCreators(host, io));
  // Results and extra are asked for after the creators exist; each is still handed back unchanged
  // on a repeat call, and the creators stay the same afterwards.
  ModelResults& results = model.modelResults(host);
  ModelExtra& extra = model.modelExtra(host, io);
  EXPECT_EQ(&results, &model.modelResults(host));
  EXPECT_EQ(&extra, &model.modelExtra(host, io));
  EXPECT_EQ(&creators, &model.modelWidgetsCreators(host, io));
  // Getting the results from the model does not register them with the host.
  EXPECT_FALSE(host.hasResults());
}

}  // namespace
