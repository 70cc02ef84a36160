// The host's point listener: a click picks the inverse image of the view
// point, runs point_action() on the written point, then makes, draws,
// renders and stores the result, replacing its drawing; with echo on it
// stores with true and echoes a replayable "Click:" line, with echo off it
// stores with false and writes nothing.  Drags follow the input mode,
// set_point acts on nothing, and a map that cannot invert changes nothing.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/listeners/PointListener.h"
#include "framework/settings/InputMode.h"
#include "grafon/Map.h"
#include "grafon/SourceScene.h"
#include "grafon/Space.h"
#include "grafon/View2d.h"
#include "notifier/tests/StreamCapture.h"
#include "results/Result.h"
#include "scene/ActualObjects.h"
#include "scene/Handles.h"

namespace {

using Vec = VecMat::DVec<2>;
using Log = std::vector<std::string>;

std::string shown(Vec const& p) {
  std::ostringstream os;
  os << p;
  return os.str();
}

// Logs its operations (make with the point it sees) and draws a dot at the
// point.
class Recorder : public Result {
 public:
  Recorder(Log& log, Vec const& point) : log_(log), point_(point) {}
  void make() override { log_.push_back("make at " + shown(point_)); }
  void store(bool flag) override { log_.push_back(flag ? "store(true)" : "store(false)"); }
  grafon::GeomObj geomObj(grafon::Space const& space) const override {
    log_.push_back("geomObj");
    return grafon::Point(space, point_.data_);
  }

 private:
  Log& log_;
  Vec const& point_;
};

// Logs point_action() with the point it finds written.
class HookedListener : public PointListener {
 public:
  HookedListener(Log& log, grafon::SourceScene& scene, grafon::Map const& map, Vec& point, InputMode const& mode,
                 Result& result, bool echo)
      : PointListener(scene, map, point, mode, result, echo), log_(log) {}
  void point_action() override { log_.push_back("point_action at " + shown(point())); }

 private:
  Log& log_;
};

// A map without an inverse.
class Squash : public grafon::Map {
 public:
  using Map::Map;
  void apply(std::span<double const> in, std::span<double> out) const override { out[0] = out[1] = in[0]; }
};

class Listening : public ::testing::Test {
 protected:
  Listening()
      : state("A state space", 2),
        viewSpace("A view", 2),
        scene(state),
        view(scene),
        // The view shows (u, v) as (v, u): the picked state of view point
        // (x, y) is (y, x).
        swap(state, viewSpace, 1, 0, false),
        recorder(log, point) {}

  grafon::Space state;
  grafon::Space viewSpace;
  grafon::SourceScene scene;
  grafon::View2d view;
  grafon::Proj2dMap swap;
  Vec point{9.0, 9.0};
  InputMode mode = InputMode::Click;
  Log log;
  Recorder recorder;
};

TEST_F(Listening, EchoOnReplacesItsDrawingStoresWithTrueAndEchoesAReplayableClick) {
  HookedListener listener(log, scene, swap, point, mode, recorder, true);
  ASSERT_EQ(listener.scenes().size(), 1u);
  EXPECT_EQ(&listener.scenes()[0], &scene);

  StreamCapture out(std::cout);
  listener.button_proc(3, 1.5);
  EXPECT_EQ(out.take(), "Click: 3 1.5\n");
  EXPECT_EQ(log, (Log{"point_action at 1.5 3", "make at 1.5 3", "geomObj", "store(true)"}));
  EXPECT_EQ(point, (Vec{1.5, 3.0}));
  EXPECT_EQ(listener.actualPoint(), (Vec{1.5, 3.0}));
  EXPECT_FALSE(listener.insertionPending());  // inserted after the echo
  EXPECT_EQ(view.redrawCount(), 1u);

  listener.button_proc(-0.25, 2);
  EXPECT_EQ(out.take(), "Click: -0.25 2\n");
  ASSERT_EQ(scene.size(), 1u);  // the first dot replaced
  const grafon::Point dot(std::static_pointer_cast<grafon::ActualPoint>(scene.members().front().actual()));
  EXPECT_EQ(dot.coord(0), 2.0);
  EXPECT_EQ(dot.coord(1), -0.25);
  EXPECT_EQ(view.redrawCount(), 2u);
}

TEST_F(Listening, EchoOffReplacesStoresWithFalseAndWritesNothing) {
  grafon::SourceSceneRefList scenes(scene);
  PointListener listener(scenes, swap, point, mode, recorder, false);
  EXPECT_EQ(&listener.scenes(), &scenes);
  StreamCapture out(std::cout);
  listener.button_proc(3, 1.5);
  listener.button_proc(4, 1.5);
  EXPECT_EQ(out.text(), "");
  EXPECT_EQ(log, (Log{"make at 1.5 3", "geomObj", "store(false)", "make at 1.5 4", "geomObj", "store(false)"}));
  // One drawing, the last click's: a long session does not pile them up.
  ASSERT_EQ(scene.size(), 1u);
  EXPECT_EQ(view.redrawCount(), 2u);
  for (int i = 0; i < 200; ++i) listener.button_proc(5 + i, 1.5);
  EXPECT_EQ(scene.size(), 1u);
  EXPECT_FALSE(listener.insertionPending());
  EXPECT_FALSE(listener.echo());
}

TEST_F(Listening, DragsAreClicksOnlyInDragModeAndSetPointActsOnNothing) {
  PointListener listener(scene, swap, point, mode, recorder, false);
  listener.drag_proc(1, 2);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(point, (Vec{9.0, 9.0}));

  mode = InputMode::Drag;  // the listener reads the host's mode as it is
  listener.drag_proc(1, 2);
  EXPECT_EQ(log, (Log{"make at 2 1", "geomObj", "store(false)"}));

  log.clear();
  StreamCapture out(std::cout);
  listener.set_point(5, 6);
  listener.process_info(5, 6, true);
  listener.delete_info();
  EXPECT_EQ(point, (Vec{6.0, 5.0}));
  EXPECT_EQ(listener.actualPoint(), (Vec{6.0, 5.0}));
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(out.text(), "");
  EXPECT_EQ(scene.size(), 1u);
}

TEST_F(Listening, EchoCommandLeavesAnInsertionPending) {
  PointListener listener(scene, swap, point, mode, recorder, true);
  listener.set_point(0.1, 1e-7);
  StreamCapture out(std::cout);
  listener.echoCommand();
  EXPECT_EQ(out.text(), "Click: 0.1 1e-07\n");
  EXPECT_TRUE(listener.insertionPending());
}

TEST_F(Listening, AMapWithoutInverseRaisesBeforeAnythingIsWritten) {
  Squash squash(state, viewSpace);
  PointListener listener(scene, squash, point, mode, recorder, true);
  StreamCapture out(std::cout);
  EXPECT_THROW(listener.button_proc(1, 2), std::logic_error);
  EXPECT_EQ(point, (Vec{9.0, 9.0}));
  EXPECT_EQ(listener.actualPoint(), (Vec{0.0, 0.0}));
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(out.text(), "");
}

TEST(InputModeNames, ReadAndWriteInAnyCase) {
  std::ostringstream os;
  os << InputMode::Click << " " << InputMode::Drag;
  EXPECT_EQ(os.str(), "Click Drag");
  std::istringstream is("dRAG");
  InputMode mode = InputMode::Click;
  is >> mode;
  EXPECT_EQ(mode, InputMode::Drag);
  EXPECT_EQ(EnumIO<InputMode>::description(), "Input Mode");
}

}  // namespace
