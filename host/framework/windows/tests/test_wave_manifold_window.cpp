// The host's 3-D wave-manifold window and map: the map sends the work-area
// box onto [-1, 1]^3 (checked against the corners and the box's affine
// form), stays inverted through work-area changes, keeps its last form with
// one warning for a degenerate box; the window counts the redraws its four
// publishers ask for, lives in its parent frame, and writes an SVG picture
// whose vertices sit where the projection, the map and the fixed view put
// them (pixel positions computed here from the view's angles).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>
#include <random>
#include <regex>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include <tessik/Debug.h>
#include "framework/settings/AxesLabelsToggles.h"
#include "framework/settings/RightAreaPlot.h"
#include "framework/windows/WaveManifoldMap.h"
#include "framework/windows/WaveManifoldPlotWindow.h"
#include "grafon/Frame.h"
#include "grafon/Map.h"
#include "grafon/SourceScene.h"
#include "notifier/Notifier.h"
#include "notifier/tests/StreamCapture.h"
#include "scene/Handles.h"

namespace {

using Vec = VecMat::DVec<3>;
constexpr double pi = std::numbers::pi;

// Applies the map or its inverse to x and returns the result as a fresh array, so that calls can
// be nested for round trips.
std::array<double, 3> at(grafon::Map const& map, std::array<double, 3> const& x, bool inverse = false) {
  std::array<double, 3> y{};
  if (inverse)
    map.apply_inverse(x, y);
  else
    map.apply(x, y);
  return y;
}

// A tolerance of 0.0 demands exact equality in every coordinate.
void expectNear(std::array<double, 3> const& a, std::array<double, 3> const& b, double tolerance) {
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], tolerance) << "coordinate " << i;
}

std::string readFile(std::string const& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream os;
  os << in.rdbuf();
  return os.str();
}

// Counts overlapping matches too, because each search restarts one character after the previous
// hit.
std::size_t count(std::string const& text, std::string const& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// A work area with its notifier, the host's two window settings, the
// projection, the map, a scene and the window, in the order a model builds
// them.
struct Window3d : ::testing::Test {
  // The space's name "W" is the window's title and appears in its subscriber id.
  grafon::Space space{"W", 3};
  std::vector<std::string> names{"φ", "t", "Y"};
  // Both corners start at zero, so the map is first built on a zero box.
  std::array<Vec, 2> corners{};
  Notifier<Vec> workArea{"Area", corners.data(), 2, {"lower", "upper"}};
  AxesLabelsToggles toggles{};
  Notifier<AxesLabelsToggles> togglesNotifier{"Axes Labels Toggles", &toggles, 1, AxesLabelsToggles::names()};
  RightAreaPlot rightAreaPlot = RightAreaPlot::None;
  Notifier<RightAreaPlot> rightAreaPlotNotifier{"Right Area Plot", &rightAreaPlot, 1, {"Right Area Plot"}};
  grafon::Proj3dMap projection{space, space, 0, 1, 2, false};
  // Declared before the window, so the map subscribes to workArea first and rebuilds before the
  // window redraws.
  WaveManifoldMap map{space, workArea};
  grafon::SourceScene scene{space};
  // Placed at (10, 20) in the root frame. The single size 400 gives both width and height.
  std::unique_ptr<WaveManifoldPlotWindow> window =
      std::make_unique<WaveManifoldPlotWindow>(std::ref(scene), projection, map, names, workArea, togglesNotifier,
                                               rightAreaPlotNotifier, grafon::Frame::root(), 10, 20, 400);

  // Writes both corners before notifying, so subscribers only ever see a complete box.
  void setBox(Vec const& lower, Vec const& upper) {
    corners[0] = lower;
    corners[1] = upper;
    workArea.notify();
  }

  // The process id in the name keeps concurrent test runs from overwriting each other's files.
  std::string path(std::string const& name) const {
    return (std::filesystem::path(::testing::TempDir()) /
            ("wave_manifold_" + std::to_string(::getpid()) + "_" + name + ".svg"))
        .string();
  }
};

TEST_F(Window3d, MapSendsTheBoxOntoTheCube) {
  // Built on the zero box: the identity, silently.
  expectNear(at(map, {1.0, -2.0, 3.0}), {1.0, -2.0, 3.0}, 0.0);

  // Worked values: extents are pi, 6 and 10, so M = diag(2/pi, 1/3, 1/5) and b = (-1, 0, 0). For
  // example, (pi/4, 1.5, -10) maps to (0.5 - 1, 0.5, -2), which is the line below.
  setBox(Vec{0.0, -3.0, -5.0}, Vec{pi, 3.0, 5.0});
  expectNear(at(map, {0.0, -3.0, -5.0}), {-1.0, -1.0, -1.0}, 1e-15);
  expectNear(at(map, {pi, 3.0, 5.0}), {1.0, 1.0, 1.0}, 1e-15);
  expectNear(at(map, {pi / 2, 0.0, 0.0}), {0.0, 0.0, 0.0}, 1e-15);
  expectNear(at(map, {pi / 4, 1.5, -10.0}), {-0.5, 0.5, -2.0}, 1e-15);  // outside the box too
  for (std::size_t i = 0; i < 3; ++i) {
    // M is diagonal and N is its inverse, entry by entry.
    EXPECT_NEAR(map.M()(i, i) * map.N()(i, i), 1.0, 1e-15);
    for (std::size_t j = 0; j < 3; ++j)
      if (i != j) {
        EXPECT_EQ(map.M()(i, j), 0.0);
      }
  }
  EXPECT_NEAR(map.M()(0, 0), 2.0 / pi, 1e-16);
  EXPECT_NEAR(map.b()[0], -1.0, 1e-15);
  expectNear(at(map, {-1.0, -1.0, -1.0}, true), {0.0, -3.0, -5.0}, 1e-15);
  expectNear(at(map, {1.0, 1.0, 1.0}, true), {pi, 3.0, 5.0}, 1e-15);

  // Still inverted after each change, whatever the box.
  std::mt19937 engine(7);
  std::uniform_real_distribution<double> uniform(-50.0, 50.0);
  for (int trial = 0; trial < 20; ++trial) {
    Vec lower{uniform(engine), uniform(engine), uniform(engine)};
    // The first two extents are at least 1e-3 and the third is fixed at 1, so no box here is
    // degenerate.
    Vec upper = lower + Vec{1e-3 + std::abs(uniform(engine)), 1e-3 + std::abs(uniform(engine)), 1.0};
    setBox(lower, upper);
    expectNear(at(map, {lower[0], lower[1], lower[2]}), {-1.0, -1.0, -1.0}, 1e-9);
    expectNear(at(map, {upper[0], upper[1], upper[2]}), {1.0, 1.0, 1.0}, 1e-9);
    std::array<double, 3> const x{uniform(engine), uniform(engine), uniform(engine)};
    // Round trips in both orders must return x, which shows the inverse was rebuilt together with
    // the forward form.
    expectNear(at(map, at(map, x), true), x, 1e-9);
    expectNear(at(map, at(map, x, true)), x, 1e-9);
  }
}

TEST_F(Window3d, MapRebuildsOnNotificationOnly) {
  setBox(Vec{0.0, 0.0, 0.0}, Vec{2.0, 2.0, 2.0});
  // Changing the corners without notify must leave the map on the old box: 2 still maps to 1.
  corners[1] = Vec{4.0, 4.0, 4.0};  // not notified
  expectNear(at(map, {2.0, 2.0, 2.0}), {1.0, 1.0, 1.0}, 0.0);
  workArea.notify();
  expectNear(at(map, {4.0, 4.0, 4.0}), {1.0, 1.0, 1.0}, 0.0);
}

TEST_F(Window3d, DegenerateBoxKeepsTheMapWithOneWarning) {
  setBox(Vec{0.0, -3.0, -5.0}, Vec{pi, 3.0, 5.0});
  std::array<double, 3> const probe{1.0, 2.0, -4.0};
  std::array<double, 3> const before = at(map, probe);
  double const inf = std::numeric_limits<double>::infinity();
  double const nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    char const* what;
    Vec lower, upper;
  };
  // Each case triggers one warning. The overflowing case's extent 1e308 - (-1e308) is infinite,
  // and the last case's extent of 1e-320 is too small to invert.
  for (Case const& c : std::vector<Case>{
           {"zero extent", Vec{0.0, -3.0, -5.0}, Vec{pi, -3.0, 5.0}},
           {"negative extent", Vec{0.0, -3.0, -5.0}, Vec{pi, 3.0, -6.0}},
           {"not a number", Vec{nan, -3.0, -5.0}, Vec{pi, 3.0, 5.0}},
           {"infinite corner", Vec{0.0, -3.0, -5.0}, Vec{inf, 3.0, 5.0}},
           {"overflowing extent", Vec{0.0, -1e308, -5.0}, Vec{pi, 1e308, 5.0}},
           {"extent too small to invert", Vec{0.0, -3.0, 0.0}, Vec{pi, 3.0, 1e-320}},
       }) {
    SCOPED_TRACE(c.what);
    // Captures only what is written to std::cerr while err is in scope, which is exactly the one
    // setBox below.
    StreamCapture err(std::cerr);
    setBox(c.lower, c.upper);
    EXPECT_EQ(err.text(), "WARNING: WaveManifoldMap: degenerate work area\n");
    // Tolerance 0: the previous form is kept unchanged, not rebuilt approximately.
    expectNear(at(map, probe), before, 0.0);
  }
  StreamCapture err(std::cerr);
  // A valid box after the degenerate ones rebuilds silently.
  setBox(Vec{0.0, 0.0, 0.0}, Vec{2.0, 2.0, 2.0});
  EXPECT_EQ(err.text(), "");
  expectNear(at(map, {2.0, 2.0, 2.0}), {1.0, 1.0, 1.0}, 0.0);
}

TEST_F(Window3d, WindowCountsTheRedrawsOfItsPublishers) {
  // Assigned directly without notify, so no redraw is counted yet.
  corners = {Vec{0.0, 0.0, 0.0}, Vec{1.0, 1.0, 1.0}};
  EXPECT_EQ(window->redrawCount(), 0u);
  workArea.notify();
  EXPECT_EQ(window->redrawCount(), 1u);
  togglesNotifier.notify();
  rightAreaPlotNotifier.notify();
  EXPECT_EQ(window->redrawCount(), 3u);
  // The scene is the fourth publisher; adding a drawing counts as one redraw.
  scene.add(grafon::Point(space));
  EXPECT_EQ(window->redrawCount(), 4u);

  // The map subscribed first, so it has rebuilt when the window redraws.
  Debug::add("WaveManifoldMap", "");
  Debug::add("WaveManifoldPlotWindow", "");
  {
    StreamCapture err(std::cerr);
    workArea.notify();
    EXPECT_EQ(err.text(),
              "WaveManifoldMap::receive(): called by Notifier of Area\n"
              "WaveManifoldPlotWindow::receive(): WaveManifoldPlotWindow of W called by Notifier of Area\n");
  }
  // Tracing is switched off before later output could be affected.
  Debug::remove("WaveManifoldMap");
  Debug::remove("WaveManifoldPlotWindow");
  EXPECT_EQ(window->redrawCount(), 5u);
}

TEST_F(Window3d, WindowHooksFrameAndTitle) {
  EXPECT_EQ(&window->sceneWindow(), window.get());
  EXPECT_EQ(&window->window(), static_cast<grafon::Frame*>(window.get()));
  // The expected window class is 4.
  EXPECT_EQ(window->windowClass(), 4);
  EXPECT_EQ(window->subscriberId(), "WaveManifoldPlotWindow of W");
  EXPECT_EQ(window->title(), "W");
  EXPECT_EQ(&window->scene(), &scene);

  grafon::Frame& root = grafon::Frame::root();
  EXPECT_EQ(root.parent(), nullptr);
  EXPECT_TRUE(root.shown());
  EXPECT_EQ(window->parent(), &root);
  // Width and height both come from the one size argument.
  EXPECT_EQ((std::array<int, 4>{window->x(), window->y(), window->w(), window->h()}),
            (std::array<int, 4>{10, 20, 400, 400}));
  EXPECT_FALSE(window->shown());
  window->show();
  EXPECT_TRUE(window->shown());
  window->hide();
  EXPECT_FALSE(window->shown());

  grafon::Frame const* const address = window.get();
  EXPECT_EQ(std::count(root.children().begin(), root.children().end(), address), 1);
  // Destroying the window must take it out of the root frame's children.
  window.reset();
  EXPECT_EQ(std::count(root.children().begin(), root.children().end(), address), 0);
  // Its publishers no longer know it.
  setBox(Vec{0.0, 0.0, 0.0}, Vec{1.0, 1.0, 1.0});
  scene.add(grafon::Point(space));
}

// A child removes itself from its parent, and destroying a parent leaves its remaining child with
// a null parent.
TEST(Frame, EitherSideMayGoFirst) {
  auto parent = std::make_unique<grafon::Frame>(grafon::Frame::root(), 0, 0, 100, 100);
  auto child = std::make_unique<grafon::Frame>(*parent, 5, 5, 10, 10);
  grafon::Frame other(*parent, 0, 0, 1, 1);
  EXPECT_EQ(parent->children(), (std::vector<grafon::Frame*>{child.get(), &other}));
  child.reset();
  EXPECT_EQ(parent->children(), (std::vector<grafon::Frame*>{&other}));
  parent.reset();
  EXPECT_EQ(other.parent(), nullptr);
}

TEST_F(Window3d, RefusesMapsThatDoNotChain) {
  // The projection's domain is V, not the scene's space W, so the constructor throws.
  grafon::Proj3dMap const elsewhere(grafon::Space("V", 3), space, 0, 1, 2, false);
  EXPECT_THROW(WaveManifoldPlotWindow(std::ref(scene), elsewhere, map, names, workArea, togglesNotifier,
                                      rightAreaPlotNotifier, grafon::Frame::root(), 0, 0, 100),
               std::invalid_argument);
  // The projection's range is V, not the map's domain W, so this also throws.
  grafon::Proj3dMap const toOther(space, grafon::Space("V", 3), 0, 1, 2, false);
  EXPECT_THROW(WaveManifoldPlotWindow(std::ref(scene), toOther, map, names, workArea, togglesNotifier,
                                      rightAreaPlotNotifier, grafon::Frame::root(), 0, 0, 100),
               std::invalid_argument);
}

// The pixel of a page point on the 400 x 400 picture: margin 40, the view
// [-1.5, 1.5]^2 over the 320 pixels inside it, y up.
std::string pixel(std::array<double, 3> const& cube) {
  // The view's angles: azimuth 30 degrees and elevation 20 degrees.
  double const a = 30.0 * pi / 180.0;
  double const e = 20.0 * pi / 180.0;
  double const x = std::cos(a) * cube[0] - std::sin(a) * cube[1];
  double const y = std::cos(e) * cube[2] + std::sin(e) * (std::sin(a) * cube[0] + std::cos(a) * cube[1]);
  // 320 pixels span the 3 view units from -1.5 to 1.5. Example: the cube centre (0, 0, 0) has x =
  // y = 0, so cx = 40 + 1.5 * 320 / 3 = 200 and cy = 400 - 40 - 160 = 200.
  double const scale = 320.0 / 3.0;
  char text[64];
  // Two decimals, matching how the picture writes its coordinates. cy is subtracted from 400
  // because the page's y axis points down.
  std::snprintf(text, sizeof text, "cx=\"%.2f\" cy=\"%.2f\"", 40.0 + (x + 1.5) * scale,
                400.0 - 40.0 - (y + 1.5) * scale);
  return text;
}

TEST_F(Window3d, PictureShowsTheSceneThroughProjectionMapAndView) {
  // With this box the three points below map to (1, 1, 1), (-1, 1, -1) and the origin of the cube.
  setBox(Vec{0.0, -3.0, -5.0}, Vec{pi, 3.0, 5.0});
  toggles = AxesLabelsToggles(0);
  for (std::array<double, 3> const& p :
       std::vector<std::array<double, 3>>{{pi, 3.0, 5.0}, {0.0, 3.0, -5.0}, {pi / 2, 0.0, 0.0}})
    scene.add(grafon::Point(space, p));
  ASSERT_TRUE(window->write_svg(path("points")));
  std::string const svg = readFile(path("points"));
  // The page square 400 x 400 and the legend column beside it.
  EXPECT_NE(svg.find("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                     std::to_string(400 + WaveManifoldPlotWindow::legendWidth) + "\" height=\"400\""),
            std::string::npos);
  EXPECT_NE(svg.find("<title>W</title>"), std::string::npos);
  EXPECT_EQ(count(svg, "<circle "), 3u);
  for (std::array<double, 3> const& cube :
       std::vector<std::array<double, 3>>{{1.0, 1.0, 1.0}, {-1.0, 1.0, -1.0}, {0.0, 0.0, 0.0}})
    EXPECT_NE(svg.find("<circle " + pixel(cube)), std::string::npos) << pixel(cube) << "\n" << svg;
  EXPECT_EQ(svg.find("Axes"), std::string::npos);

  // A projection that swaps coordinates: the vertex shows where the swapped
  // point goes.
  grafon::Proj3dMap const swap(space, space, 1, 0, 2, false);
  WaveManifoldPlotWindow swapped(std::ref(scene), swap, map, names, workArea, togglesNotifier, rightAreaPlotNotifier,
                                 grafon::Frame::root(), 0, 0, 400);
  scene.clear();
  scene.add(grafon::Point(space, std::array<double, 3>{3.0, pi, 5.0}));
  ASSERT_TRUE(swapped.write_svg(path("swapped")));
  EXPECT_NE(readFile(path("swapped")).find("<circle " + pixel({1.0, 1.0, 1.0})), std::string::npos);

  // A path in a directory that does not exist makes write_svg return false.
  EXPECT_FALSE(window->write_svg((std::filesystem::path(::testing::TempDir()) / "no such dir" / "x.svg").string()));
}

TEST_F(Window3d, PictureAxesFollowTheToggles) {
  setBox(Vec{0.0, -3.0, -5.0}, Vec{pi, 3.0, 5.0});
  struct Case {
    unsigned long bits;
    bool axes, ticks, labels;
  };
  // Bit 1 turns on the axes, bit 2 the labels and bit 4 the ticks, as the cases show.
  for (Case const& c : std::vector<Case>{{0x0, false, false, false},
                                         {0x6, false, false, false},  // labels and ticks need the axes
                                         {0x1, true, false, false},
                                         {0x3, true, false, true},
                                         {0x5, true, true, false},
                                         {0x7, true, true, true}}) {
    SCOPED_TRACE(c.bits);
    toggles = AxesLabelsToggles(c.bits);
    ASSERT_TRUE(window->write_svg(path("axes")));
    std::string const svg = readFile(path("axes"));
    // The expected "Axes" group appears only with both axes and ticks on. With axes but no ticks,
    // the picture is expected to draw three bare polylines instead.
    EXPECT_EQ(svg.find("<g class=\"Axes\">") != std::string::npos, c.axes && c.ticks);
    EXPECT_EQ(count(svg, "<polyline "), c.axes && !c.ticks ? 3u : 0u);
    // The labels are the coordinate names written as text elements.
    for (std::string const& name : names) EXPECT_EQ(svg.find(">" + name + "</text>") != std::string::npos, c.labels);
  }
}

}  // namespace
