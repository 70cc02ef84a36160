// The closest-point listener: a click runs the search from the picked state,
// leaves the host's point at the point found (on the curve, no farther from
// the click than any vertex) and the picked state in actual_point_, and runs
// its steps once each in order: echo, make, the two traces, drawing, render,
// store with the echo flag.  With echo off nothing is echoed and the store
// is with false.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <iostream>
#include <list>
#include <sstream>
#include <string>
#include <vector>

#include <tessik/Debug.h>
#include "closest/ClassShockClosestPoint.h"
#include "closest/ClosestPointListener.h"
#include "framework/classification/SecBifClassification.h"
#include "framework/state/CurrentStateSpeed.h"
#include "grafon/Map.h"
#include "grafon/SourceScene.h"
#include "grafon/View2d.h"
#include "tests/LociTestSupport.h"

namespace {

using Vec = VecMat::DVec<2>;
using Closest = ClassShockClosestPoint<SecBifClassification>;
using Curves = std::list<std::list<ClassShockPoint<2>>>;

// Standard output and standard error into one text, in the order written.
class Merged {
 public:
  Merged() : out_(std::cout.rdbuf(text_.rdbuf())), err_(std::cerr.rdbuf(text_.rdbuf())) {}
  Merged(Merged const&) = delete;
  Merged& operator=(Merged const&) = delete;
  ~Merged() {
    std::cout.rdbuf(out_);
    std::cerr.rdbuf(err_);
  }
  std::string text() const { return text_.str(); }

 private:
  std::ostringstream text_;
  std::streambuf* out_;
  std::streambuf* err_;
};

// The closest point, writing its make, geometry and store into the same
// text, with the point it finds in the host's point at the time.
class LoggedClosest : public Closest {
 public:
  LoggedClosest(Curves const* curves, Scales<2> const& scales, Vec& point, Vec& result, Sense const& sense,
                Projection const& projection)
      : Closest("Transitional Boundary Lines", curves, scales, point, result, sense, projection), point_(point) {}
  void make() override {
    std::cout << "[make from " << point_ << "]\n";
    Closest::make();
  }
  grafon::GeomObj generalGeomObj(grafon::Space const& space) const override {
    std::cout << "[geometry]\n";
    return Closest::generalGeomObj(space);
  }
  void store(bool flag) override {
    std::cout << "[store(" << (flag ? "true" : "false") << ") at " << point_ << "]\n";
    Closest::store(flag);
  }

 private:
  Vec const& point_;
};

// A view that writes each redraw into the text.
class LoggedView : public grafon::View2d {
 public:
  using View2d::View2d;
  void receive(Publisher& p) override {
    std::cout << "[redraw]\n";
    View2d::receive(p);
  }
};

ClassShockPoint<2> shockPoint(double x, double y) {
  ClassShockPoint<2> p;
  p.coords = VecMat::DVec<4>{x, y, x + 10, -y};
  p.shockSpeed = x + y;
  return p;
}

std::vector<std::array<double, 2>> const vertices = {{0, 0}, {2, 0}, {2, 2}, {-1, 3}};

double segmentDistance(Vec const& p, std::array<double, 2> const& a, std::array<double, 2> const& b) {
  double const vx = b[0] - a[0], vy = b[1] - a[1];
  double t = ((p.data_[0] - a[0]) * vx + (p.data_[1] - a[1]) * vy) / (vx * vx + vy * vy);
  t = std::fmin(1, std::fmax(0, t));
  return std::hypot(a[0] + t * vx - p.data_[0], a[1] + t * vy - p.data_[1]);
}

class ClickOnTheLines : public ::testing::Test {
 protected:
  ClickOnTheLines()
      : space("Quad state space: (u, v)-space", 2),
        viewSpace("A view", 2),
        scene(space),
        view(scene),
        swap(space, viewSpace, 1, 0, false),
        closest(&curves, settings.scales, point, found, sense, projection) {
    curves.emplace_back();
    for (auto const& v : vertices) curves.back().push_back(shockPoint(v[0], v[1]));
  }
  ~ClickOnTheLines() override {
    Debug::remove("ClosestPointListener");
    Debug::remove("swap buffers");
  }

  locitest::Settings settings;
  grafon::Space space;
  grafon::Space viewSpace;
  grafon::SourceScene scene;
  LoggedView view;
  grafon::Proj2dMap swap;  // view (x, y) shows the state (y, x)
  Curves curves;
  Vec point{9.0, 9.0};
  Vec found{};
  Sense sense = Sense::Forward;
  Projection projection = Projection::Left;
  InputMode mode = InputMode::Click;
  LoggedClosest closest;
};

TEST_F(ClickOnTheLines, ThePointIsTheClosestPointFoundAndTheStepsRunOnceInOrder) {
  Debug::add("ClosestPointListener", "");
  Debug::add("swap buffers", "");
  ClosestPointListener<Closest> listener(scene, swap, point, mode, closest, true, &closest);
  EXPECT_EQ(listener.closest(), &closest);
  std::string text;
  {
    Merged merged;
    listener.button_proc(1.5, 2.5);  // the state (2.5, 1.5)
    text = merged.text();
  }
  // The nearest point of the polyline to (2.5, 1.5) is (2, 1.5) on the
  // segment from (2, 0) to (2, 2), at distance 0.5.
  EXPECT_EQ(text,
            "Click: 1.5 2.5\n"
            "[make from 2.5 1.5]\n"
            "actual_point_ = 2.5 1.5\n"
            "point_ = 2 1.5\n"
            "[geometry]\n"
            "PointListener::button_proc(): calling render()\n"
            "[redraw]\n"
            "[store(true) at 2 1.5]\n");
  EXPECT_EQ(listener.actualPoint(), (Vec{2.5, 1.5}));
  EXPECT_NEAR(point.data_[0], 2.0, 1e-15);
  EXPECT_NEAR(point.data_[1], 1.5, 1e-15);
  EXPECT_FALSE(listener.insertionPending());
  EXPECT_EQ(scene.size(), 1u);
  auto const& state = CurrentStateSpeed<2>::currentStateSpeedNotifier().values();
  EXPECT_EQ(state[0], point.data_[0]);
  EXPECT_EQ(state[1], point.data_[1]);
}

TEST_F(ClickOnTheLines, AnyClickLeavesThePointOnTheCurveNoFartherThanAnyVertex) {
  ClosestPointListener<Closest> listener(scene, swap, point, mode, closest, true, &closest);
  Merged quiet;
  for (Vec const click : {Vec{0.5, 1.0}, Vec{-1.0, -1.0}, Vec{4.0, 0.5}, Vec{2.25, 0.75}, Vec{1.0, 1.0}}) {
    SCOPED_TRACE(testing::Message() << click);
    listener.button_proc(click.data_[0], click.data_[1]);
    Vec const picked{click.data_[1], click.data_[0]};
    EXPECT_EQ(listener.actualPoint(), picked);
    double onCurve = 1e300, nearest = 1e300;
    for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
      onCurve = std::fmin(onCurve, segmentDistance(point, vertices[i], vertices[i + 1]));
      nearest = std::fmin(nearest, segmentDistance(picked, vertices[i], vertices[i + 1]));
    }
    double const distance = std::hypot(point.data_[0] - picked.data_[0], point.data_[1] - picked.data_[1]);
    EXPECT_LT(onCurve, 1e-12);
    EXPECT_NEAR(distance, nearest, 1e-12);
    for (auto const& v : vertices)
      EXPECT_LE(distance, std::hypot(v[0] - picked.data_[0], v[1] - picked.data_[1]) + 1e-15);
  }
  EXPECT_EQ(scene.size(), 1u);  // each click replaced the last drawing
}

TEST_F(ClickOnTheLines, WithEchoOffNothingIsEchoedAndTheStoreIsWithFalse) {
  grafon::SourceSceneRefList scenes(scene);
  ClosestPointListener<Closest> listener(scenes, swap, point, mode, closest, false, &closest);
  EXPECT_EQ(&listener.scenes(), &scenes);
  std::string text;
  {
    Merged merged;
    listener.button_proc(1.5, 2.5);
    listener.button_proc(1.5, 2.5);
    text = merged.text();
  }
  EXPECT_EQ(text,
            "[make from 2.5 1.5]\n[geometry]\n[redraw]\n[store(false) at 2 1.5]\n"
            "[make from 2.5 1.5]\n[geometry]\n[redraw]\n[store(false) at 2 1.5]\n");
  EXPECT_EQ(scene.size(), 2u);  // added, not replaced
  EXPECT_FALSE(listener.insertionPending());
}

}  // namespace
