// The TORS work area, its notifiers, the wave-manifold map and the TORS
// window, built as the extra object builds them: the road of a corner change
// through "TORS WorkArea at points" (every subscriber in its order, the
// echo and JSON of the corners, the shape kept up to date), the corner
// notifiers' text forms, the coordinator, notifyAllExcept, the informative
// point's store and geometry, and the frame's wire edges against the edges
// of the box enumerated here.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <iostream>
#include <limits>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include <tessik/Debug.h>
#include <tessik/Notifier.h>
#include <tessik/PubSub.h>
#include "commands/AtTypesCommand.h"
#include "framework/settings/Shape.h"
#include "framework/state/CurrentStateSpeed.h"
#include "framework/windows/GUILayout.h"
#include "framework/windows/WaveManifoldMap.h"
#include "grafon/Frame.h"
#include "grafon/Map.h"
#include "grafon/SourceScene.h"
#include "grafon/Space.h"
#include "grafon/TextLayout.h"
#include "notifier/Notifier.h"
#include "notifier/NotifierJSON.h"
#include "results/InformativeFrame.h"
#include "results/JSONTable.h"
#include "results/Table.h"
#include "scene/ActualObjects.h"
#include "scene/Handles.h"
#include "tors/InformativePoint.h"
#include "tors/QuadTORSWaveManifold.h"
#include "tors/WorkArea.h"
#include "tors/WorkAreaNotifier.h"
#include "tors/WorkAreaNotifierBundle.h"

namespace {

using Vec = VecMat::DVec<3>;
constexpr double pi = std::numbers::pi;

// Collects an object's insert() output in a string, so a text form can be compared whole,
// including its closing newline.
std::string text(Insertable const& object) {
  std::ostringstream os;
  object.insert(os);
  return os.str();
}

// Standard output, standard error and the JSON hook into one text, so that
// the order of everything a notification writes shows.
class Transcript {
 public:
  // Sends standard output and standard error into one buffer and saves the old buffers. It also
  // swaps the JSON handler for one that writes "JSON <name> <dump>" lines into the same buffer, so
  // JSON reports show in order among the debug lines. buffer_ is declared before out_ and err_, so
  // it is built before its rdbuf() is handed out here.
  Transcript() : out_(std::cout.rdbuf(buffer_.rdbuf())), err_(std::cerr.rdbuf(buffer_.rdbuf())) {
    saved_ = NotifierJSONHandler::handler_;
    NotifierJSONHandler::handler_ = [this](std::string name, nlohmann::json const& j) {
      buffer_ << "JSON " << name << " " << j.dump() << "\n";
    };
  }
  Transcript(Transcript const&) = delete;
  Transcript& operator=(Transcript const&) = delete;
  // Puts back the saved handler and stream buffers. The tests keep each Transcript in an inner
  // block, so later checks and failure messages print normally again.
  ~Transcript() {
    NotifierJSONHandler::handler_ = saved_;
    std::cout.rdbuf(out_);
    std::cerr.rdbuf(err_);
  }
  std::string text() const { return buffer_.str(); }

 private:
  std::ostringstream buffer_;
  std::streambuf* out_;
  std::streambuf* err_;
  std::function<void(std::string, nlohmann::json const&)> saved_;
};

// Turns the given debug names on for its lifetime and removes them when destroyed, so debug lines
// appear only inside the block that holds it.
class DebugNames {
 public:
  explicit DebugNames(std::vector<std::string> names) : names_(std::move(names)) {
    for (std::string const& name : names_) Debug::add(name, "");
  }
  ~DebugNames() {
    for (std::string const& name : names_) Debug::remove(name);
  }

 private:
  std::vector<std::string> names_;
};

// Writes what it sees of the box when notified.
class Probe : public Subscriber {
 public:
  // Subscribes when built, so its place among a publisher's subscribers depends on when it is
  // made.
  Probe(Domain<3> const& box, Publisher& publisher) : box_(box) { subscribe(publisher); }
  // Records the shape field as it is when this subscriber runs, which shows whether update_shape()
  // ran before the subscribers.
  void receive(Publisher&) override {
    std::ostringstream os;
    os << "probe: shape " << box_.shape();
    seen.push_back(os.str());
  }
  std::vector<std::string> seen;

 private:
  // Held by reference, so the box must outlive the probe.
  Domain<3> const& box_;
};

// The TORS members of the extra object, in its order, with the two host
// settings the window follows; then the box set in place.
struct TORS : ::testing::Test {
  // Members are built in declaration order. toggles comes before its notifier, the box before the
  // area, and the area before the bundle. The window comes last, so the work-area notifier's
  // subscribers run as coordinator, echo, map, window, which SubscribersAndIdentities checks.
  AxesLabelsToggles toggles{};
  Notifier<AxesLabelsToggles> togglesNotifier{"Axes Labels Toggles", &toggles, 1, AxesLabelsToggles::names()};
  RightAreaPlot rightAreaPlot = RightAreaPlot::None;
  Notifier<RightAreaPlot> rightAreaPlotNotifier{"Right Area Plot", &rightAreaPlot, 1, {"Right Area Plot"}};

  std::vector<std::string> names{"φ", "t", "Y"};
  Domain<3> box;
  WorkArea<3> area{box};
  WorkAreaNotifierBundle bundle{"TORS WorkArea", area, names};
  // Built from the coordinate names, so it matches the window title and the scene name in the
  // transcript.
  std::string spaceName = "TORS Quad wave manifold: (" + names[0] + ", " + names[1] + ", " + names[2] + ")-space";
  grafon::Space space{spaceName, 3};
  grafon::Proj3dMap projection{space, space, 0, 1, 2, false};
  WaveManifoldMap map{space, bundle.notifier()};
  grafon::SourceScene scene{space};
  QuadTORSWaveManifold window{scene,           projection,           map, names, bundle.notifier(),
                              togglesNotifier, rightAreaPlotNotifier};

  WorkAreaNotifier<3>& notifier() { return bundle.notifier(); }

  // Writes the corners directly, so no subscriber runs and the shape field is only reset to 0, not
  // computed.
  void SetUp() override {
    box.lower() = Vec{0.0, -3.0, -5.0};
    box.upper() = Vec{pi, 3.0, 5.0};
    box.shape() = 0;
  }
};

TEST_F(TORS, CornerChangeThroughTheCommandRunsEverySubscriberInOrder) {
  // The command writes box.lower() and box.upper() and then makes the compound, which notifies the
  // work-area notifier.
  AtTypesCommand<Vec, Vec> command(scene, notifier().compound(), box.lower(), box.upper());
  // Table sizes taken before the command, to show that running it stores nothing.
  std::size_t const stored = Table<GeomRepresentable>::tableList().size();
  std::size_t const storedJSON = JSONTable::table().size();
  std::string road;
  {
    DebugNames debug({"WorkArea", "Coordinator", "WaveManifoldMap", "WaveManifoldPlotWindow"});
    Transcript transcript;
    // Six numbers: the lower corner (0, -1, -2) and then the upper corner (3, 1, 2).
    command.execute("0 -1 -2 3 1 2");
    // Copied inside the block, before the Transcript restores the streams.
    road = transcript.text();
  }
  // update_shape()'s debug output appears four times: once from notify() itself, then once at each
  // of the coordinator's three receives (lower corner, upper corner, work area).
  std::string const shape = "WorkArea::update_shape():\nlower_, upper_ = 0 -1 -2 3 1 2\nshape_ = Box\n";
  std::string const coordinator =
      "WorkAreaCoordinator::receive(): WorkAreaCoordinator for Notifier of TORS WorkArea called by ";
  std::string const redraw = "WaveManifoldPlotWindow::receive(): QuadTORSWaveManifold called by ";
  // The expected order has five parts. First update_shape() runs. Then the lower corner notifies
  // its coordinator and its JSON subscriber, and the upper corner does the same. Then the work
  // area's own subscribers run: coordinator, echo, map and window. The window's receive line
  // appears a second time when it is called by the source scene.
  EXPECT_EQ(road, shape +                                                                     // notify()
                      coordinator + "Notifier of TORS WorkArea LowerLeft Corner\n" + shape +  //
                      "JSON TORS WorkArea LowerLeft Corner [3,[0.0,-1.0,-2.0]]\n" + coordinator +
                      "Notifier of TORS WorkArea UpperRight Corner\n" + shape +
                      "JSON TORS WorkArea UpperRight Corner [3,[3.0,1.0,2.0]]\n" + coordinator +
                      "Notifier of TORS WorkArea\n" + shape +
                      // the work area's one echo, the line that sets both corners
                      "TORS WorkArea: 2 0 -1 -2 3 1 2\n"
                      "WaveManifoldMap::receive(): called by Notifier of TORS WorkArea\n" +  //
                      redraw +
                      "Notifier of TORS WorkArea\n" +
                      // the drawing, rendered once
                      redraw + "SourceScene of " + spaceName + "\n");

  EXPECT_EQ(box.lower(), (Vec{0.0, -1.0, -2.0}));
  EXPECT_EQ(box.upper(), (Vec{3.0, 1.0, 2.0}));
  EXPECT_EQ(box.shape(), static_cast<int>(Shape::Box));
  // The map has followed: the new box onto the cube, and back.
  std::array<double, 3> cube{};
  // The map sends the new box onto the cube [-1, 1]^3. Traced back from (0.5, 0, -0.5): φ = 0 +
  // 1.5/2 * 3 = 2.25, t = -1 + 1/2 * 2 = 0, Y = -2 + 0.5/2 * 4 = -1.
  map.apply(std::array<double, 3>{0.0, -1.0, -2.0}, cube);
  EXPECT_EQ(cube, (std::array<double, 3>{-1.0, -1.0, -1.0}));
  map.apply(std::array<double, 3>{3.0, 1.0, 2.0}, cube);
  EXPECT_EQ(cube, (std::array<double, 3>{1.0, 1.0, 1.0}));
  std::array<double, 3> back{};
  map.apply_inverse(std::array<double, 3>{0.5, 0.0, -0.5}, back);
  EXPECT_EQ(back, (std::array<double, 3>{2.25, 0.0, -1.0}));
  // The scene holds the work area's frame, and nothing was stored.
  ASSERT_EQ(scene.size(), 1u);
  // The scene is nested three deep: the source scene holds the compound's scene, which holds the
  // work area's scene, which holds the MultiPolyline frame.
  grafon::Scene const drawn(std::static_pointer_cast<grafon::ActualScene>(scene.members().front().actual()));
  ASSERT_EQ(drawn.size(), 1u);  // the compound's: the work area's scene
  grafon::Scene const areaScene(std::static_pointer_cast<grafon::ActualScene>(drawn.members().front().actual()));
  ASSERT_EQ(areaScene.size(), 1u);
  EXPECT_EQ(areaScene.members().front().actual()->name(), "MultiPolyline");
  EXPECT_EQ(Table<GeomRepresentable>::tableList().size(), stored);
  EXPECT_EQ(JSONTable::table().size(), storedJSON);
}

TEST_F(TORS, CornerNotifiersTextAndJSONForms) {
  // The text form is the count, 3, followed by the coordinates. pi prints as 3.14159 at the
  // stream's default precision, while JSON keeps every digit.
  EXPECT_EQ(text(notifier().lowerCorner()), "TORS WorkArea LowerLeft Corner: 3 0 -3 -5\n");
  EXPECT_EQ(text(notifier().upperCorner()), "TORS WorkArea UpperRight Corner: 3 3.14159 3 5\n");
  EXPECT_EQ(notifier().lowerCorner().elementNames(), names);
  EXPECT_EQ(notifier().name(), "TORS WorkArea");
  EXPECT_EQ(notifier().elementNames(), (std::vector<std::string>{"lower", "upper"}));
  // The work area's own form has the count 2 and then both corners, the same line the echo writes.
  EXPECT_EQ(text(notifier()), "TORS WorkArea: 2 0 -3 -5 3.14159 3 5\n");
  nlohmann::json upper;
  to_json(upper, notifier().upperCorner());
  EXPECT_EQ(upper, nlohmann::json::parse("[3, [3.141592653589793, 3, 5]]"));
}

TEST_F(TORS, SubscribersAndIdentities) {
  auto& coordinator = notifier().coordinator();
  EXPECT_EQ(coordinator.subscriberId(), "WorkAreaCoordinator for Notifier of TORS WorkArea");
  // The coordinator's publishers are listed in the order it subscribed: lower corner, upper
  // corner, work area.
  EXPECT_EQ(coordinator.publishers(),
            (std::vector<Publisher*>{&notifier().lowerCorner(), &notifier().upperCorner(), &notifier()}));
  std::vector<Subscriber*> const subscribers = notifier().subscribers();
  ASSERT_EQ(subscribers.size(), 4u);
  EXPECT_EQ(subscribers[0], &coordinator);
  EXPECT_EQ(subscribers[1]->subscriberId(), "Inserter of TORS WorkArea");
  EXPECT_EQ(subscribers[2], &map);
  EXPECT_EQ(subscribers[3], &window);
  std::vector<std::string> ids;
  // The coordinator subscribed first, so it runs before the JSON subscriber, whose id is the
  // corner's name.
  for (Subscriber* s : notifier().lowerCorner().subscribers()) ids.push_back(s->subscriberId());
  EXPECT_EQ(ids, (std::vector<std::string>{"WorkAreaCoordinator for Notifier of TORS WorkArea",
                                           "TORS WorkArea LowerLeft Corner"}));
  // Making the compound makes the area first and then the notify result, which is what notifies.
  EXPECT_EQ(notifier().compound().members(), (std::vector<Result*>{&area, &notifier().notifyResult()}));

  EXPECT_EQ(window.windowClass(), 5);
  EXPECT_EQ(window.subscriberId(), "QuadTORSWaveManifold");
  EXPECT_EQ(&window.sceneWindow(), &window);
  EXPECT_EQ(&window.window(), static_cast<grafon::Frame*>(&window));
  EXPECT_EQ(&window.sourceScene(), &scene);
  EXPECT_EQ(window.parent(), &grafon::Frame::root());
  EXPECT_EQ((std::array<int, 3>{window.x(), window.y(), window.w()}),
            (std::array<int, 3>{GUILayout::x_WaveManifold, GUILayout::y_WaveManifold, GUILayout::w_WaveManifold}));
  EXPECT_EQ(window.title(), spaceName);
}

// Each case reads a new lower corner (count first, as in the text form) and notifies only the
// lower corner. The coordinator alone must then recompute the shape. Against the upper corner (pi,
// 3, 5): equal t gives Rectangle, equal t and φ give Segment, all equal give Point, and φ = 4 > pi
// gives Empty.
TEST_F(TORS, ACornerNotifierAloneMakesTheCoordinatorUpdateTheShape) {
  struct Case {
    char const* lower;
    Shape shape;
  };
  // Against the upper corner (pi, 3, 5).
  for (Case const& c : std::vector<Case>{{"3 0 -3 -5", Shape::Box},
                                         {"3 0 3 -5", Shape::Rectangle},
                                         {"3 3.141592653589793 3 -5", Shape::Segment},
                                         {"3 3.141592653589793 3 5", Shape::Point},
                                         {"3 4 -3 -5", Shape::Empty}}) {
    SCOPED_TRACE(c.lower);
    std::size_t const redraws = window.redrawCount();
    std::istringstream is(c.lower);
    notifier().lowerCorner().extract(is);
    {
      // Swallows the JSON lines the corner's subscribers write.
      Transcript quiet;
      notifier().lowerCorner().notify();
    }
    EXPECT_EQ(box.shape(), static_cast<int>(c.shape));
    // The window subscribes only to the work-area notifier, so a corner notification never redraws
    // it.
    EXPECT_EQ(window.redrawCount(), redraws);  // the work area itself did not notify
  }
  // A NaN coordinate is expected to give Empty. This time the upper corner notifies, so the
  // coordinator path is shown from the other corner too.
  box.lower() = Vec{std::numeric_limits<double>::quiet_NaN(), -3.0, -5.0};
  box.upper() = Vec{pi, 3.0, 5.0};
  {
    Transcript quiet;
    notifier().upperCorner().notify();
  }
  EXPECT_EQ(box.shape(), static_cast<int>(Shape::Empty));
}

TEST_F(TORS, NotifyUpdatesTheShapeBeforeAnySubscriber) {
  // Both probes are made after the fixture, so each runs after the existing subscribers of its
  // publisher.
  Probe lowerProbe(box, notifier().lowerCorner());
  Probe areaProbe(box, notifier());
  // Upper t now equals lower t, a rectangle, while the shape field still holds SetUp's 0.
  box.upper() = Vec{pi, -3.0, 5.0};  // a rectangle, not yet known
  std::size_t const redraws = window.redrawCount();
  {
    DebugNames debug({"Coordinator"});
    Transcript transcript;
    // The coordinator is skipped at all three notifications, so no "Coordinator" line appears. The
    // probes still see shape 1, because notify's own update_shape() runs first.
    notifier().notifyAllExcept(notifier().coordinator());
    // No coordinator, no window at any step; the echo still runs.
    EXPECT_EQ(transcript.text(),
              "JSON TORS WorkArea LowerLeft Corner [3,[0.0,-3.0,-5.0]]\n"
              "JSON TORS WorkArea UpperRight Corner [3,[3.141592653589793,-3.0,5.0]]\n"
              "TORS WorkArea: 2 0 -3 -5 3.14159 -3 5\n"
              "WARNING: WaveManifoldMap: degenerate work area\n");  // a rectangle has no 3-D map
  }
  std::vector<std::string> const rectangle{"probe: shape 1"};
  EXPECT_EQ(lowerProbe.seen, rectangle);
  EXPECT_EQ(areaProbe.seen, rectangle);
  // Skipping only the coordinator still lets the window redraw once.
  EXPECT_EQ(window.redrawCount(), redraws + 1);  // excepting the coordinator only

  // Now only φ differs between the corners, a segment.
  box.upper() = Vec{pi, -3.0, -5.0};  // a segment
  {
    Transcript quiet;
    // Skipping the window: no redraw, but the lower probe still records shape 2.
    notifier().notifyAllExcept(window);
    EXPECT_EQ(window.redrawCount(), redraws + 1);
    notifier().notify();
  }
  EXPECT_EQ(window.redrawCount(), redraws + 2);
  // Three entries: the rectangle, then the segment from each of the two later notifications.
  EXPECT_EQ(lowerProbe.seen, (std::vector<std::string>{"probe: shape 1", "probe: shape 2", "probe: shape 2"}));
}

TEST_F(TORS, WorkAreaCopyStaysZeroWhileTheShapeSeesTheLiveCorners) {
  // copy() keeps zero corners while area.lower() and area.upper() are the box's own corners.
  EXPECT_EQ(area.copy().lower(), Vec{});
  EXPECT_EQ(area.copy().upper(), Vec{});
  EXPECT_EQ(&area.lower(), &box.lower());
  EXPECT_EQ(&area.upper(), &box.upper());
  // A stale shape field is overwritten; update_shape() goes by the live corners.
  box.shape() = static_cast<int>(Shape::Empty);
  area.update_shape();
  EXPECT_EQ(box.shape(), static_cast<int>(Shape::Box));
  EXPECT_EQ(area.copy().lower(), Vec{});
  EXPECT_EQ(area.copy().shape(), 0);

  DebugNames debug({"WorkArea"});
  Transcript transcript;
  // Lower (0, 3, 5) against upper (pi, 3, 5): only φ differs, so the shape is Segment.
  box.lower() = Vec{0.0, 3.0, 5.0};
  area.update_shape();
  EXPECT_EQ(transcript.text(), "WorkArea::update_shape():\nlower_, upper_ = 0 3 5 3.14159 3 5\nshape_ = Segment\n");
}

TEST_F(TORS, InformativePointStoresTheCurrent3dStateWhateverTheFlag) {
  box.lower() = Vec{0.0, -1.0, -2.0};
  // Both probes record the shape, but here they only count notifications of the state and of the
  // speed.
  auto& current = CurrentStateSpeed<3>::currentStateSpeedNotifier();
  Probe state(box, current.stateNotifier());
  Probe speed(box, current.speedNotifier());
  std::size_t const stored = Table<GeomRepresentable>::tableList().size();
  // Reads the live lower corner through its pointer, with an empty label.
  InformativePoint<3> point(&box.lower(), "");
  for (bool flag : {false, true}) {
    SCOPED_TRACE(flag);
    // The speed is set before each store, so the checks show that store() leaves it NaN and unset
    // for either flag.
    CurrentStateSpeed<3>::setSpeed(2.5);
    state.seen.clear();
    speed.seen.clear();
    {
      Transcript quiet;
      point.store(flag);
    }
    EXPECT_EQ((std::array<double, 3>{current.values()[0], current.values()[1], current.values()[2]}),
              (std::array<double, 3>{0.0, -1.0, -2.0}));
    EXPECT_TRUE(std::isnan(current.values()[3]));
    EXPECT_TRUE(CurrentStateSpeed<3>::isStateSet_());
    EXPECT_FALSE(CurrentStateSpeed<3>::isSpeedSet_());
    EXPECT_EQ(state.seen.size(), 1u);
    EXPECT_EQ(speed.seen.size(), 1u);
  }
  // Storing the point adds nothing to the geometry table.
  EXPECT_EQ(Table<GeomRepresentable>::tableList().size(), stored);
}

TEST_F(TORS, InformativePointGeometryIsTheTextThenThePoint) {
  box.lower() = Vec{0.0, -1.0, -2.0};
  InformativePoint<3> const labelled(&box.lower(), "P = ");
  // The area's own point has an empty label, so its text is just the coordinates, while the
  // labelled point puts "P = " in front.
  for (auto const& [point, expected] : std::vector<std::pair<InformativePoint<3> const*, std::string>>{
           {&area.point(), "0 -1 -2"}, {&labelled, "P = 0 -1 -2"}}) {
    SCOPED_TRACE(expected);
    grafon::Scene const scene(std::static_pointer_cast<grafon::ActualScene>(point->geomObj(space).actual()));
    ASSERT_EQ(scene.size(), 2u);
    auto const& members = scene.members();
    grafon::Text const label(std::static_pointer_cast<grafon::ActualText>(members.front().actual()));
    EXPECT_EQ(label.text(), expected);
    EXPECT_EQ(label.alignment(), 7);
    EXPECT_EQ(label.size(), grafon::GUI::default_textsize);
    EXPECT_EQ(std::vector<double>(label.coords().begin(), label.coords().end()),
              (std::vector<double>{0.0, -1.0, -2.0}));
    grafon::Point const dot(std::static_pointer_cast<grafon::ActualPoint>(members.back().actual()));
    EXPECT_EQ(std::vector<double>(dot.coords().begin(), dot.coords().end()), (std::vector<double>{0.0, -1.0, -2.0}));
  }
}

// The edges of the box lower..upper along its extended axes: every pair of
// its distinct corners that differ in exactly one coordinate.
using Edge = std::pair<std::vector<double>, std::vector<double>>;
// The corners come from the 8 bit patterns, and the set merges those that repeat when lower and
// upper agree on an axis. A full box gives 8 corners and 12 edges, a box flat in t gives 4 and 4,
// and a segment gives 2 and 1.
std::set<Edge> boxEdges(Vec const& lower, Vec const& upper) {
  std::set<std::vector<double>> corners;
  for (int bits = 0; bits < 8; ++bits) {
    std::vector<double> c(3);
    for (int k = 0; k < 3; ++k)
      c[static_cast<std::size_t>(k)] =
          (bits >> k) & 1 ? upper[static_cast<std::size_t>(k)] : lower[static_cast<std::size_t>(k)];
    corners.insert(c);
  }
  std::set<Edge> edges;
  for (auto const& a : corners)
    for (auto const& b : corners) {
      int differ = 0;
      for (std::size_t k = 0; k < 3; ++k) differ += a[k] != b[k];
      // differ == 1 keeps the edges, and a < b lists each edge once.
      if (differ == 1 && a < b) edges.insert({a, b});
    }
  return edges;
}

TEST_F(TORS, FrameIsTheWireFrameOfTheBoxByItsShape) {
  struct Case {
    Vec lower, upper;
    std::size_t edges;
  };
  // Box, rectangle flat in t, and segment along Y, with 12, 4 and 1 edges.
  for (Case const& c : std::vector<Case>{{Vec{0.0, -3.0, -5.0}, Vec{pi, 3.0, 5.0}, 12},
                                         {Vec{0.0, 1.0, -5.0}, Vec{pi, 1.0, 5.0}, 4},
                                         {Vec{0.0, 1.0, 2.0}, Vec{0.0, 1.0, 5.0}, 1}}) {
    SCOPED_TRACE(c.edges);
    box.lower() = c.lower;
    box.upper() = c.upper;
    area.update_shape();
    grafon::GeomObj const frame = area.frame().geomObj(space);
    ASSERT_TRUE(frame.has_actual());
    ASSERT_EQ(frame.actual()->name(), "MultiPolyline");
    grafon::MultiPolyline const lines(std::static_pointer_cast<grafon::ActualMultiPolyline>(frame.actual()));
    std::set<Edge> drawn;
    for (grafon::Polyline const& line : lines.polylines()) {
      // Each edge is a polyline of two vertices, put in sorted order so it can be compared with
      // boxEdges().
      ASSERT_EQ(line.n_vertices(), 2u);
      std::vector<double> a(line.vertex(0).begin(), line.vertex(0).end());
      std::vector<double> b(line.vertex(1).begin(), line.vertex(1).end());
      drawn.insert(a < b ? Edge{a, b} : Edge{b, a});
    }
    EXPECT_EQ(lines.size(), c.edges);
    EXPECT_EQ(drawn, boxEdges(c.lower, c.upper));
    grafon::Scene const areaScene(std::static_pointer_cast<grafon::ActualScene>(area.geomObj(space).actual()));
    EXPECT_EQ(areaScene.size(), 1u);
  }

  // Equal corners give a Point frame rather than a MultiPolyline.
  box.lower() = box.upper() = Vec{1.0, 2.0, 3.0};
  area.update_shape();
  grafon::GeomObj const point = area.frame().geomObj(space);
  ASSERT_TRUE(point.has_actual());
  ASSERT_EQ(point.actual()->name(), "Point");
  grafon::Point const dot(std::static_pointer_cast<grafon::ActualPoint>(point.actual()));
  EXPECT_EQ(std::vector<double>(dot.coords().begin(), dot.coords().end()), (std::vector<double>{1.0, 2.0, 3.0}));

  // Upper φ 0 is below lower φ 1, so the shape is Empty: no frame, and the area's scene is empty.
  box.upper() = Vec{0.0, 2.0, 3.0};
  area.update_shape();
  EXPECT_EQ(box.shape(), static_cast<int>(Shape::Empty));
  EXPECT_FALSE(area.frame().geomObj(space).has_actual());
  grafon::Scene const emptyArea(std::static_pointer_cast<grafon::ActualScene>(area.geomObj(space).actual()));
  EXPECT_EQ(emptyArea.size(), 0u);

  // The shape field decides, whatever the corners; no box in a plane.
  box.upper() = Vec{pi, 3.0, 5.0};
  // With a valid box, the shape field alone empties the frame; with shape Box, a 2-D space still
  // gets no frame.
  box.shape() = static_cast<int>(Shape::Empty);
  EXPECT_FALSE(area.frame().geomObj(space).has_actual());
  box.shape() = static_cast<int>(Shape::Box);
  EXPECT_FALSE(area.frame().geomObj(grafon::Space("plane", 2)).has_actual());
}

}  // namespace
