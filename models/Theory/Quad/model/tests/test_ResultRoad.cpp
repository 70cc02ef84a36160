// The road of a result, in process: the lines of the golden script
// host/cli/tests/result_road.nerin run through the Quad model inside the
// host (results and extra objects set up, the host's interpreter), and what
// they leave behind is checked from the mathematics of the default law,
// with the flux written out from its formulas:
//   - the JSON table: one entry per make of the transitional boundary
//     lines, in command order, and no entry from anything else;
//   - every stored point is a shock whose jump points along a viscous
//     angle, and each line ends where a state meets the box;
//   - each closest point lies on the searched curves, is the nearest of
//     their points, and its speed and left state, interpolated at the foot,
//     make a shock with it;
//   - the correspondence click hands the host a sampled shock point as it
//     is;
//   - the state-space scene draws the stored states, the TORS scene draws
//     them through the (phi, t, Y) coordinates, which map back onto them;
//   - the TORS work area sends its corners onto the cube (-1, 1)^3.
// The current state and speed are read at full precision from the JSON
// hook.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/commands/CommandInterpreter.h"
#include "framework/model/IOControl.h"
#include "framework/model/ModelSetup.h"
#include "framework/model/Nerin.h"
#include "model/QuadModel.h"
#include "model/QuadModelExtra.h"
#include "results/JSONTable.h"
#include "scene/ActualObjects.h"
#include "scene/Handles.h"
#include "tests/LociTestSupport.h"
#include "tests/QuadConsLawTestSupport.h"
#include "tors/QuadWaveManifold.h"

#ifndef RESULT_ROAD_SCRIPT
#error "RESULT_ROAD_SCRIPT must name host/cli/tests/result_road.nerin"
#endif

namespace {

using quadtest::Params;
using State = std::array<double, 2>;

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// The default law: the Duke flux (-1, 0.001, 0.25) with identity viscosity.
Params const defaultLaw = locitest::withViscosity(quadtest::dukeFlux(-1, 0.001, 0.25));

std::string const linesName = "Transitional Boundary Lines";

// A stored shock point: (u-, v-, u+, v+) and the speed.
struct Shock {
  std::array<double, 4> x;
  double speed;
  State left() const { return {x[0], x[1]}; }
  State right() const { return {x[2], x[3]}; }
};
using Component = std::vector<Shock>;
using Curves = std::vector<Component>;

// The components of a stored entry of the lines (the JSON form of their
// classification).
Curves curvesOf(nlohmann::json const& value) {
  Curves curves;
  for (nlohmann::json const& component : value.at("classif_").at("classif_").at("plCurve_")) {
    Component c;
    for (nlohmann::json const& point : component) {
      nlohmann::json const& x = point.at("coords").at("data_");
      c.push_back({{x.at(0).get<double>(), x.at(1).get<double>(), x.at(2).get<double>(), x.at(3).get<double>()},
                   point.at("shockSpeed").get<double>()});
    }
    curves.push_back(std::move(c));
  }
  return curves;
}

double norm(double a, double b) { return std::hypot(a, b); }

// |F(U+) - F(U-) - s (U+ - U-)| relative to 1 + |s| |U+ - U-|.
double rankineHugoniot(State const& minus, State const& plus, double s) {
  auto const Fm = quadtest::flux(defaultLaw, minus[0], minus[1]);
  auto const Fp = quadtest::flux(defaultLaw, plus[0], plus[1]);
  double const du = plus[0] - minus[0], dv = plus[1] - minus[1];
  return norm(Fp[0] - Fm[0] - s * du, Fp[1] - Fm[1] - s * dv) / (1 + std::fabs(s) * norm(du, dv));
}

// The viscous cubic form at the direction (c, s).  With B = I the
// travelling waves solve U' = F(U) - F(U-) - sigma (U - U-); on the line
// U = U- + xi r through both states the field is, the flux being quadratic,
//     xi (DF(U-) - sigma) r + xi^2 / 2 D2F(r, r).
// The line carries the connecting orbit (the transition between the wave
// types) when the field stays parallel to r for every xi, and the second
// term, which does not depend on the states, asks r x D2F(r, r) = 0 with
// D2F(r, r) = (a1 c^2 + 2 b1 c s + c1 s^2, a2 c^2 + 2 b2 c s + c2 s^2):
//     c (a2 c^2 + 2 b2 c s + c2 s^2) - s (a1 c^2 + 2 b1 c s + c1 s^2)
//   = a2 c^3 + (2 b2 - a1) c^2 s + (c2 - 2 b1) c s^2 - c1 s^3.
double viscousForm(double c, double s) {
  Params const& p = defaultLaw;
  double const a1 = p[0], b1 = p[1], c1 = p[2], a2 = p[5], b2 = p[6], c2 = p[7];
  std::array<double, 4> const n = {a2, 2 * b2 - a1, c2 - 2 * b1, -c1};
  return n[0] * c * c * c + n[1] * c * c * s + n[2] * c * s * s + n[3] * s * s * s;
}

// The stored numbers fix the direction of a jump only to about
// eps (|U-| + |U+|) / |U+ - U-| (each coordinate is rounded): a short jump,
// near where a line crosses U- = U+, has that much play in its angle.  (The
// cubic form's derivative in the angle is at most 3 sum |n_k|, 12.009 here.)
double directionUncertainty(Shock const& p) {
  double const eps = std::numeric_limits<double>::epsilon();
  double const jump = std::hypot(p.x[2] - p.x[0], p.x[3] - p.x[1]);
  return eps * (std::hypot(p.x[0], p.x[1]) + std::hypot(p.x[2], p.x[3])) / jump;
}

// The direction of the jump as an angle in [0, pi).
double jumpAngle(Shock const& p) {
  double a = std::atan2(p.x[3] - p.x[1], p.x[2] - p.x[0]);
  if (a < 0) a += std::numbers::pi;
  if (a >= std::numbers::pi) a -= std::numbers::pi;
  return a;
}

// Two directions given as angles in [0, pi) are the same within tolerance.
bool sameDirection(double a, double b, double tolerance) {
  double const d = std::fabs(a - b);
  return std::min(d, std::numbers::pi - d) < tolerance;
}

// The distinct jump angles of the curves (the lines they were sampled
// from), within 1e-6.
std::vector<double> angles(Curves const& curves) {
  std::vector<double> found;
  for (Component const& c : curves)
    for (Shock const& p : c) {
      double const a = jumpAngle(p);
      if (std::none_of(found.begin(), found.end(), [a](double b) { return sameDirection(a, b, 1e-6); }))
        found.push_back(a);
    }
  std::sort(found.begin(), found.end());
  return found;
}

bool sameAngles(std::vector<double> const& a, std::vector<double> const& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::fabs(a[i] - b[i]) > 1e-9) return false;
  return true;
}

// Foot of the target on the segment a-b: its parameter in [0, 1] and its
// distance.
struct Foot {
  double t, distance;
};
Foot foot(State const& target, State const& a, State const& b) {
  double const vx = b[0] - a[0], vy = b[1] - a[1];
  double const h = vx * vx + vy * vy;
  double t = h > 0 ? ((target[0] - a[0]) * vx + (target[1] - a[1]) * vy) / h : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return {t, norm(a[0] + t * vx - target[0], a[1] + t * vy - target[1])};
}

State along(State const& a, State const& b, double t) {
  return {(1 - t) * a[0] + t * b[0], (1 - t) * a[1] + t * b[1]};
}

double distance(State const& a, State const& b) { return norm(a[0] - b[0], a[1] - b[1]); }

// What one script line left behind.
struct Step {
  std::string line;
  bool ran = false;
  std::size_t entries = 0;  // entries of the JSON table after the line
  State pointBefore{};      // the host's current point before the line
  // The last "Current State" and "Current Speed" the line notified.
  std::optional<State> state;
  std::optional<double> speed;
  Params params{};  // the law's parameters after the line
  // For a work-area line: the map's images of its two corners, and the
  // largest round-trip error of inverse(apply(x)) over sample points.
  std::array<double, 3> lowerImage{notANumber, notANumber, notANumber};
  std::array<double, 3> upperImage{notANumber, notANumber, notANumber};
  double roundTrip = notANumber;
};

// Everything of one run of the script, made once for the whole suite.
struct RoadRun {
  QuadModel model;
  IOControl io;
  Nerin host{model, io};
  QuadModelExtra* extra = nullptr;
  std::size_t entriesBefore = 0;
  std::vector<Step> steps;

  void go() {
    quadtest::JsonRecorder hook;
    quadtest::StreamCapture out(std::cout);
    quadtest::StreamCapture err(std::cerr);
    setupModelObjects(model, host, io);
    extra = &dynamic_cast<QuadModelExtra&>(model.modelExtra(host, io));
    CommandInterpreter interpreter(host);
    entriesBefore = JSONTable::table().size();

    std::ifstream script(RESULT_ROAD_SCRIPT);
    for (std::string line; std::getline(script, line);) {
      Step step;
      step.line = line;
      step.pointBefore = {host.currentPoint().data_[0], host.currentPoint().data_[1]};
      hook.take();
      step.ran = interpreter.runLine(line);
      step.entries = JSONTable::table().size() - entriesBefore;
      for (quadtest::Hooked const& h : hook.take()) {
        if (h.name == "Current State")
          step.state = State{h.value.at(1).at(0).get<double>(), h.value.at(1).at(1).get<double>()};
        if (h.name == "Current Speed") step.speed = h.value.is_null() ? notANumber : h.value.get<double>();
      }
      step.params = locitest::paramsOf(model.law());
      if (line.rfind("TORS WorkArea at points:", 0) == 0) mapCorners(line, step);
      steps.push_back(std::move(step));
    }
  }

  void mapCorners(std::string const& line, Step& step) const {
    std::istringstream numbers(line.substr(line.find(':') + 1));
    std::array<double, 3> lower{}, upper{};
    for (double& x : lower) numbers >> x;
    for (double& x : upper) numbers >> x;
    if (!numbers) return;  // three numbers: the lower corner only
    WaveManifoldMap const& map = extra->waveManifoldMap();
    map.apply(lower, step.lowerImage);
    map.apply(upper, step.upperImage);
    step.roundTrip = 0;
    for (double s : {0.0, 0.3, 0.5, 1.0}) {
      std::array<double, 3> x{}, image{}, back{};
      for (int k = 0; k < 3; ++k) x[k] = lower[k] + (s + 0.1 * k) * (upper[k] - lower[k]);
      map.apply(x, image);
      map.apply_inverse(image, back);
      for (int k = 0; k < 3; ++k) step.roundTrip = std::max(step.roundTrip, std::fabs(back[k] - x[k]));
    }
  }

  // The entry stored last when the step had run (none before the first).
  std::optional<Curves> latest(Step const& step) const {
    if (step.entries == 0) return std::nullopt;
    return curvesOf(JSONTable::table()[entriesBefore + step.entries - 1].value());
  }
};

class ResultRoad : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    run_ = new RoadRun;
    run_->go();
  }
  static void TearDownTestSuite() {
    delete run_;
    run_ = nullptr;
  }
  static RoadRun& run() { return *run_; }

 private:
  static inline RoadRun* run_ = nullptr;
};

bool makesLines(std::string const& line) {
  return line == linesName || line.rfind(linesName + " Correspondence at point:", 0) == 0;
}

TEST_F(ResultRoad, EveryLineRunsUnderTheDefaultLaw) {
  ASSERT_GT(run().steps.size(), 20u) << RESULT_ROAD_SCRIPT;
  for (Step const& step : run().steps) {
    SCOPED_TRACE(step.line);
    EXPECT_TRUE(step.ran);
    EXPECT_EQ(step.params, defaultLaw);
  }
  EXPECT_EQ(run().host.boundary().lower(), (VecMat::DVec<2>{-1.0, -1.0}));
  EXPECT_EQ(run().host.boundary().upper(), (VecMat::DVec<2>{1.0, 1.0}));
}

// One entry per make, labelled by the lines, in command order: the region
// T0 keeps one of the three lines, T2 another.
TEST_F(ResultRoad, TheTableGetsOneEntryPerMakeInCommandOrder) {
  std::size_t expected = 0;
  std::vector<std::size_t> afterMakes;
  for (Step const& step : run().steps) {
    SCOPED_TRACE(step.line);
    if (makesLines(step.line)) afterMakes.push_back(++expected);
    EXPECT_EQ(step.entries, expected);
  }
  EXPECT_EQ(afterMakes, (std::vector<std::size_t>{1, 2, 3, 4, 5}));
  auto const& table = JSONTable::table();
  ASSERT_EQ(table.size(), run().entriesBefore + 5);
  std::vector<std::vector<double>> lineAngles;
  for (std::size_t k = run().entriesBefore; k < table.size(); ++k) {
    EXPECT_EQ(table[k].label(), linesName);
    lineAngles.push_back(angles(curvesOf(table[k].value())));
  }
  ASSERT_EQ(lineAngles[0].size(), 3u);
  ASSERT_EQ(lineAngles[1].size(), 1u);  // T0
  ASSERT_EQ(lineAngles[2].size(), 1u);  // T2
  auto const among = [&](double a) {
    return std::any_of(lineAngles[0].begin(), lineAngles[0].end(), [a](double b) { return std::fabs(a - b) < 1e-9; });
  };
  EXPECT_TRUE(among(lineAngles[1][0]));
  EXPECT_TRUE(among(lineAngles[2][0]));
  EXPECT_GT(std::fabs(lineAngles[1][0] - lineAngles[2][0]), 1e-3);
  EXPECT_TRUE(sameAngles(lineAngles[3], lineAngles[0]));
  EXPECT_TRUE(sameAngles(lineAngles[4], lineAngles[0]));
}

TEST_F(ResultRoad, EveryStoredPointIsAShockAlongAViscousAngle) {
  auto const& table = JSONTable::table();
  std::size_t points = 0;
  for (std::size_t k = run().entriesBefore; k < table.size(); ++k) {
    SCOPED_TRACE("entry " + std::to_string(k - run().entriesBefore + 1));
    for (Component const& c : curvesOf(table[k].value()))
      for (Shock const& p : c) {
        ++points;
        EXPECT_LE(rankineHugoniot(p.left(), p.right(), p.speed), 1e-12)
            << p.x[0] << " " << p.x[1] << " " << p.x[2] << " " << p.x[3] << " " << p.speed;
        double const du = p.x[2] - p.x[0], dv = p.x[3] - p.x[1], length = norm(du, dv);
        ASSERT_GT(length, 0.0);
        EXPECT_NEAR(viscousForm(du / length, dv / length), 0.0, 1e-9 + 13 * directionUncertainty(p));
      }
  }
  EXPECT_GT(points, 1000u);
}

// A line runs from its pair of smallest separation w along its angle to its
// pair of largest; at both ends a state coordinate sits on the box and a
// state is in the box.
TEST_F(ResultRoad, EachLineEndsWhereAStateMeetsTheBox) {
  auto const& table = JSONTable::table();
  for (std::size_t k = run().entriesBefore; k < table.size(); ++k) {
    SCOPED_TRACE("entry " + std::to_string(k - run().entriesBefore + 1));
    Curves const curves = curvesOf(table[k].value());
    for (double angle : angles(curves)) {
      SCOPED_TRACE("angle " + std::to_string(angle));
      double const c = std::cos(angle), s = std::sin(angle);
      std::optional<Shock> first, last;
      auto const w = [c, s](Shock const& p) { return (p.x[2] - p.x[0]) * c + (p.x[3] - p.x[1]) * s; };
      for (Component const& component : curves)
        for (Shock const& p : component) {
          if (!sameDirection(jumpAngle(p), angle, 1e-6)) continue;
          if (!first || w(p) < w(*first)) first = p;
          if (!last || w(p) > w(*last)) last = p;
        }
      ASSERT_TRUE(first && last);
      for (Shock const& end : {*first, *last}) {
        bool onBound = false;
        for (double x : end.x) onBound = onBound || std::fabs(std::fabs(x) - 1) <= 1e-12;
        auto const inside = [](State const& u) {
          return std::fabs(u[0]) <= 1 + 1e-12 && std::fabs(u[1]) <= 1 + 1e-12;
        };
        EXPECT_TRUE(onBound) << end.x[0] << " " << end.x[1] << " " << end.x[2] << " " << end.x[3];
        EXPECT_TRUE(inside(end.left()) || inside(end.right()));
      }
    }
  }
}

// Which listener a click goes to: the last listener command named.
enum class Listener { None, ClosestPoint, Correspondence };

// The listener in force at each step.
std::vector<Listener> listeners(std::vector<Step> const& steps) {
  std::vector<Listener> in;
  Listener listener = Listener::None;
  for (Step const& step : steps) {
    if (step.line == linesName + " Closest Point") listener = Listener::ClosestPoint;
    if (step.line == linesName + " Correspondence") listener = Listener::Correspondence;
    in.push_back(listener);
  }
  return in;
}

State pointOf(std::string const& line) {
  std::istringstream numbers(line.substr(line.find(':') + 1));
  State p{notANumber, notANumber};
  numbers >> p[0] >> p[1];
  return p;
}

// The closest point searches the right states (sense Forward, projection
// Both): its state is on them, no farther from the target than any of
// their segments, and its speed and left state are those of the segment's
// ends interpolated at the foot.
TEST_F(ResultRoad, ClosestPointsLieOnTheRightStatesNearestTheTarget) {
  std::vector<Listener> const listener = listeners(run().steps);
  std::size_t checked = 0;
  for (std::size_t k = 0; k < run().steps.size(); ++k) {
    Step const& step = run().steps[k];
    std::optional<State> target;
    if (step.line.rfind(linesName + " Closest Point at point:", 0) == 0) target = pointOf(step.line);
    if (step.line == linesName + " Closest Point at provided point") target = step.pointBefore;
    if (step.line.rfind("Click:", 0) == 0 && listener[k] == Listener::ClosestPoint) target = pointOf(step.line);
    if (!target) continue;
    SCOPED_TRACE(step.line);
    ++checked;
    std::optional<Curves> const curves = run().latest(step);
    if (!curves) {
      // Nothing to search yet: no result, so the state and the speed stay.
      EXPECT_FALSE(step.state);
      EXPECT_FALSE(step.speed);
      continue;
    }
    ASSERT_TRUE(step.state && step.speed);
    State const found = *step.state;
    double nearest = std::numeric_limits<double>::infinity();
    bool onCurve = false, interpolates = false;
    for (Component const& c : *curves)
      for (std::size_t i = 0; i + 1 < c.size(); ++i) {
        nearest = std::min(nearest, foot(*target, c[i].right(), c[i + 1].right()).distance);
        Foot const at = foot(found, c[i].right(), c[i + 1].right());
        if (at.distance > 1e-12) continue;
        onCurve = true;
        double const speed = (1 - at.t) * c[i].speed + at.t * c[i + 1].speed;
        State const left = along(c[i].left(), c[i + 1].left(), at.t);
        if (std::fabs(*step.speed - speed) <= 1e-12 * (1 + std::fabs(speed)) &&
            rankineHugoniot(left, found, *step.speed) <= 1e-12)
          interpolates = true;
      }
    EXPECT_TRUE(onCurve);
    EXPECT_LE(distance(found, *target), nearest + 1e-12);
    EXPECT_TRUE(interpolates);
  }
  EXPECT_EQ(checked, 6u);
}

// A click for the correspondence picks the sampled shock point nearest to
// it, on the left or the right states, and hands it to the host unchanged.
TEST_F(ResultRoad, TheCorrespondenceClickHandsOverASampledShockPoint) {
  std::vector<Listener> const listener = listeners(run().steps);
  std::size_t checked = 0;
  for (std::size_t k = 0; k < run().steps.size(); ++k) {
    Step const& step = run().steps[k];
    if (step.line.rfind("Click:", 0) != 0 || listener[k] != Listener::Correspondence) continue;
    SCOPED_TRACE(step.line);
    ++checked;
    State const target = pointOf(step.line);
    ASSERT_TRUE(step.state && step.speed);
    std::optional<Curves> const curves = run().latest(step);
    ASSERT_TRUE(curves);
    double nearest = std::numeric_limits<double>::infinity();
    for (Component const& c : *curves)
      for (std::size_t i = 0; i + 1 < c.size(); ++i)
        nearest = std::min({nearest, foot(target, c[i].left(), c[i + 1].left()).distance,
                            foot(target, c[i].right(), c[i + 1].right()).distance});
    // The point handed over, and on which side it is an end of a nearest
    // segment.
    bool handedOver = false, endOfNearest = false;
    for (Component const& c : *curves)
      for (std::size_t i = 0; i < c.size(); ++i) {
        if (c[i].left() != *step.state || c[i].speed != *step.speed) continue;
        handedOver = true;
        for (std::size_t j : {i, i + 1}) {
          if (j == 0 || j >= c.size()) continue;  // the segment ending at i, or starting at i
          for (bool left : {true, false}) {
            State const a = left ? c[j - 1].left() : c[j - 1].right();
            State const b = left ? c[j].left() : c[j].right();
            if (foot(target, a, b).distance <= nearest + 1e-12) endOfNearest = true;
          }
        }
      }
    EXPECT_TRUE(handedOver) << (*step.state)[0] << " " << (*step.state)[1] << " " << *step.speed;
    EXPECT_TRUE(endOfNearest);
  }
  EXPECT_EQ(checked, 1u);
}

// The polylines of a scene, through its nested scenes (not those grouped
// in multipolylines: markers).
void collectPolylines(grafon::GeomObj const& object, std::vector<grafon::Polyline>& out) {
  auto const actual = object.actual();
  if (auto const scene = std::dynamic_pointer_cast<grafon::ActualScene>(actual)) {
    for (grafon::GeomObj const& member : scene->members()) collectPolylines(member, out);
  } else if (auto const polyline = std::dynamic_pointer_cast<grafon::ActualPolyline>(actual)) {
    out.emplace_back(polyline);
  }
}

using Vertices = std::vector<std::vector<double>>;

Vertices verticesOf(grafon::Polyline const& polyline) {
  Vertices v;
  for (std::size_t i = 0; i < polyline.n_vertices(); ++i) {
    auto const x = polyline.vertex(i);
    v.emplace_back(x.begin(), x.end());
  }
  return v;
}

// The state-space picture draws each stored component twice, as the
// polyline of its left states and as that of its right states.
TEST_F(ResultRoad, TheStateSpaceSceneDrawsTheStoredStates) {
  std::optional<Curves> const curves = run().latest(run().steps.back());
  ASSERT_TRUE(curves);
  std::vector<grafon::Polyline> polylines;
  collectPolylines(run().host.sourceScene(), polylines);
  std::vector<Vertices> drawn, stored;
  for (grafon::Polyline const& p : polylines) drawn.push_back(verticesOf(p));
  for (Component const& c : *curves) {
    Vertices left, right;
    for (Shock const& p : c) {
      left.push_back({p.x[0], p.x[1]});
      right.push_back({p.x[2], p.x[3]});
    }
    stored.push_back(left);
    stored.push_back(right);
  }
  std::sort(drawn.begin(), drawn.end());
  std::sort(stored.begin(), stored.end());
  EXPECT_EQ(drawn.size(), stored.size());
  EXPECT_TRUE(drawn == stored);
}

// The TORS picture draws component k as polyline k of points (phi, t, Y);
// mapped back, each vertex is the stored shock point.
TEST_F(ResultRoad, TheTORSSceneDrawsTheShockPointsInWaveManifoldCoordinates) {
  std::optional<Curves> const curves = run().latest(run().steps.back());
  ASSERT_TRUE(curves);
  std::vector<grafon::Polyline> polylines;
  collectPolylines(run().extra->torsScene(), polylines);
  ASSERT_EQ(polylines.size(), curves->size());
  std::array<double, 10> flux{};
  std::copy(defaultLaw.begin(), defaultLaw.begin() + 10, flux.begin());
  for (std::size_t k = 0; k < curves->size(); ++k) {
    Component const& c = (*curves)[k];
    ASSERT_EQ(polylines[k].n_vertices(), c.size()) << "polyline " << k;
    for (std::size_t i = 0; i < c.size(); ++i) {
      auto const w = polylines[k].vertex(i);
      ASSERT_EQ(w.size(), 3u);
      SCOPED_TRACE("vertex " + std::to_string(i) + " of polyline " + std::to_string(k));
      EXPECT_GT(w[0], 0.0);
      EXPECT_LT(w[0], std::numbers::pi);
      std::array<double, 3> const xyz = {std::cos(w[0]) / std::sin(w[0]), w[1], w[2]};
      std::array<double, 5> s{};
      waveManToShockSpace(xyz.data(), s.data(), flux.data());
      std::array<double, 5> const expected = {c[i].x[0], c[i].x[1], c[i].x[2], c[i].x[3], c[i].speed};
      double scale = 1, error = 0;
      for (int j = 0; j < 5; ++j) {
        scale = std::max(scale, std::fabs(expected[j]));
        error = std::max(error, std::fabs(s[j] - expected[j]));
      }
      EXPECT_LE(error, (1e-9 + 10 * directionUncertainty(c[i])) * scale);
    }
  }
}

TEST_F(ResultRoad, TheWorkAreaMapSendsItsCornersOntoTheCube) {
  std::size_t checked = 0;
  for (Step const& step : run().steps) {
    if (step.line != "TORS WorkArea at points: 0 -1 -2 3 1 2") continue;
    ++checked;
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(step.lowerImage[k], -1.0, 1e-12);
      EXPECT_NEAR(step.upperImage[k], 1.0, 1e-12);
    }
    EXPECT_LE(step.roundTrip, 1e-12);
  }
  EXPECT_EQ(checked, 1u);
}

}  // namespace
