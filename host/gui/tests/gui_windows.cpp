// The windows on a real display (Xvfb in the tests): the FLTK renderer's
// pixels, the 2-D view's pixels, redraws and clicks, the 3-D window's page
// projection, and the capture of a window as a PNG file.
//
// Pixels are checked against what the same process says they must be: the
// colour of a scene colour's "#rrggbb" form, the white page, pixel
// positions computed here from the view's closed form (or read from the
// SVG picture of the same window), and a reference text drawn with FLTK's
// own fl_draw on an image surface.  No picture is kept to compare with.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Menu_Window.H>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "commands/LineReport.h"
#include "framework/settings/AxesLabelsToggles.h"
#include "framework/settings/RightAreaPlot.h"
#include "framework/windows/WaveManifoldMap.h"
#include "framework/windows/WaveManifoldPlotWindow.h"
#include "grafon/Attribute.h"
#include "grafon/Frame.h"
#include "grafon/GuiListener2d.h"
#include "grafon/Map.h"
#include "grafon/SourceScene.h"
#include "grafon/TextLayout.h"
#include "grafon/View2d.h"
#include "gui/FltkRenderer.h"
#include "gui/PngFile.h"
#include "gui/RightAreaPlotChoice.h"
#include "gui/View2dWindow.h"
#include "gui/WaveManifoldWindow.h"
#include "gui/WindowCapture.h"
#include "gui/tests/GuiTestSupport.h"
#include "notifier/Notifier.h"
#include "notifier/tests/StreamCapture.h"
#include "scene/Handles.h"

// Last: these bring the X headers, whose macros (None, ...) clash with
// names above.
#include <FL/Fl_Image_Surface.H>
#include <FL/fl_draw.H>

namespace {

using gui_test::Rgb;
using gui_test::rgb;

const Rgb kWhite{255, 255, 255};

std::string tempPath(std::string const& name) {
  return (std::filesystem::path(::testing::TempDir()) / ("gui_" + std::to_string(::getpid()) + "_" + name)).string();
}

// A window that paints with a renderer over a page the size of the window,
// the view being the page itself with y up: the view point (x, y) lands at
// page (x, h - y).
class Sheet : public ScreenWindow {
 public:
  Sheet(int w, int h, std::function<void(FltkRenderer&)> figures)
      : ScreenWindow(20, 20, w, h, "sheet"), figures_(std::move(figures)) {}

  // The view point at the centre of pixel (i, j).
  std::array<double, 2> at(double i, double j) const { return {i + 0.5, h() - (j + 0.5)}; }

 protected:
  void paint() override {
    FltkRenderer renderer(PageTransform(w(), h(), 0, {0.0, 0.0, double(w()), double(h())}, false));
    renderer.clear();
    figures_(renderer);
  }

 private:
  std::function<void(FltkRenderer&)> figures_;
};

RgbImage shown(ScreenWindow& window) {
  window.show();
  EXPECT_TRUE(gui_test::pumpUntil([&] { return window.drawCount() > 0; }));
  return capture(window);
}

std::vector<double> points(std::initializer_list<std::array<double, 2>> vertices) {
  std::vector<double> xy;
  for (auto const& v : vertices) xy.insert(xy.end(), v.begin(), v.end());
  return xy;
}

// Lengths of the runs of pixels of one colour and of the others along row
// j from column i0 to i1 (excluded), starting with a run of the colour.
std::vector<int> runs(RgbImage const& image, int j, int i0, int i1, Rgb const& colour) {
  std::vector<int> lengths;
  bool on = true;
  int length = 0;
  for (int i = i0; i < i1; ++i) {
    bool const is = image.pixel(i, j) == colour;
    if (is != on) {
      lengths.push_back(length);
      on = is;
      length = 0;
    }
    ++length;
  }
  lengths.push_back(length);
  return lengths;
}

TEST(FltkRenderer, ColoursAndLineStylesAsTheSvgRendererMapsThem) {
  SKIP_WITHOUT_DISPLAY();
  const grafon::Color halfRed(1.0f, 0.0f, 0.0f, 0.5f);
  std::unique_ptr<Sheet> sheet;
  sheet = std::make_unique<Sheet>(200, 120, [&sheet, &halfRed](FltkRenderer& r) {
    const Sheet& s = *sheet;
    auto line = [&](int row, int from, int to, const grafon::Color& c, int style) {
      const std::vector<double> xy = points({s.at(from, row), s.at(to, row)});
      r.polyline(xy, c, style);
    };
    line(10, 10, 190, grafon::Color::SALMON, grafon::Attribute::SOLID);
    line(20, 10, 190, grafon::Color::BLUE, grafon::Attribute::DASH);
    line(30, 10, 190, grafon::Color::BLUE, grafon::Attribute::DOT);
    line(40, 10, 190, halfRed, grafon::Attribute::SOLID);
    line(50, 10, 190, grafon::Color::GREEN, 17);  // unknown codes draw solid
    // Split where a vertex is not finite: nothing between columns 10 and 100.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<double> split = points({s.at(10, 60), {nan, nan}, s.at(100, 60), s.at(190, 60)});
    r.polyline(split, grafon::Color::MAGENTA, 0);
    // Far beyond the page: cut to it, never wrapped around.
    const std::vector<double> far = points({s.at(100, 70), {1e12, s.at(0, 70)[1]}});
    r.polyline(far, grafon::Color::DARKORANGE, 0);
    // Segments: pairs only.
    const std::vector<double> pairs = points({s.at(10, 80), s.at(60, 80), s.at(100, 80), s.at(150, 80)});
    r.segments(pairs, grafon::Color::SADDLEBROWN);
    // A square filled green, edged blue.
    const std::vector<double> square = points({s.at(20, 90), s.at(60, 90), s.at(60, 115), s.at(20, 115)});
    r.polygon(square, grafon::Color::BLUE, grafon::Color::GREEN);
    const std::array<double, 2> m = s.at(150, 100);
    r.marker(m[0], m[1], grafon::Color::RED, grafon::Color::BLACK);
  });
  const RgbImage image = shown(*sheet);
  ASSERT_EQ(image.width, 200);
  ASSERT_EQ(image.height, 120);

  // The renderer's colour is the scene colour's 8-bit form (#fa8072).
  EXPECT_EQ(rgb(FltkRenderer::fltk_color(grafon::Color::SALMON, grafon::Color::WHITE)), (Rgb{0xfa, 0x80, 0x72}));
  EXPECT_EQ(image.pixel(100, 10), rgb(grafon::Color::SALMON));
  EXPECT_EQ(image.pixel(100, 50), rgb(grafon::Color::GREEN));
  // Half-transparent red on white: (255, 127.5, 127.5) rounded.
  EXPECT_EQ(image.pixel(100, 40), (Rgb{255, 128, 128}));
  EXPECT_EQ(image.pixel(5, 5), kWhite);
  EXPECT_EQ(image.pixel(195, 118), kWhite);

  // Dashes 6 on, 4 off; dots 2 on, 3 off, from the start of the line.
  const std::vector<int> dashes = runs(image, 20, 10, 50, rgb(grafon::Color::BLUE));
  EXPECT_EQ(std::vector<int>(dashes.begin(), dashes.begin() + 4), (std::vector<int>{6, 4, 6, 4}));
  const std::vector<int> dots = runs(image, 30, 10, 50, rgb(grafon::Color::BLUE));
  EXPECT_EQ(std::vector<int>(dots.begin(), dots.begin() + 4), (std::vector<int>{2, 3, 2, 3}));

  EXPECT_EQ(image.pixel(50, 60), kWhite);
  EXPECT_EQ(image.pixel(150, 60), rgb(grafon::Color::MAGENTA));
  EXPECT_EQ(image.pixel(199, 70), rgb(grafon::Color::DARKORANGE));
  EXPECT_EQ(image.pixel(150, 70), rgb(grafon::Color::DARKORANGE));
  EXPECT_EQ(image.pixel(50, 70), kWhite);
  EXPECT_EQ(image.pixel(30, 80), rgb(grafon::Color::SADDLEBROWN));
  EXPECT_EQ(image.pixel(80, 80), kWhite);
  EXPECT_EQ(image.pixel(120, 80), rgb(grafon::Color::SADDLEBROWN));
  EXPECT_EQ(image.pixel(40, 102), rgb(grafon::Color::GREEN));
  EXPECT_EQ(image.pixel(20, 102), rgb(grafon::Color::BLUE));
  EXPECT_EQ(image.pixel(150, 100), rgb(grafon::Color::RED));
  EXPECT_EQ(image.pixel(156, 100), kWhite);
}

// The ink of a text: the smallest box holding every pixel that is not
// white.
struct Ink {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
};

Ink ink(RgbImage const& image) {
  Ink box;
  for (int j = 0; j < image.height; ++j)
    for (int i = 0; i < image.width; ++i)
      if (image.pixel(i, j) != kWhite) {
        box.x0 = std::min(box.x0, i);
        box.x1 = std::max(box.x1, i);
        box.y0 = std::min(box.y0, j);
        box.y1 = std::max(box.y1, j);
      }
  return box;
}

TEST(FltkRenderer, TextsStandWhereTheirPlacementCodeSays) {
  SKIP_WITHOUT_DISPLAY();
  using grafon::Align::BOTTOM;
  using grafon::Align::LEFT;
  using grafon::Align::RIGHT;
  using grafon::Align::TOP;
  const std::string text = "HIH";  // no descenders
  int alignment = 0;
  std::unique_ptr<Sheet> sheet;
  sheet = std::make_unique<Sheet>(300, 120, [&](FltkRenderer& r) {
    const std::array<double, 2> a = sheet->at(150, 60);
    r.text(a[0], a[1], text, 18, alignment, grafon::Color::BLACK);
  });
  sheet->show();
  ASSERT_TRUE(gui_test::pumpUntil([&] { return sheet->drawCount() > 0; }));

  // Starting at the anchor and standing on it: exactly FLTK's own text
  // drawn with its baseline start at the anchor's pixel.
  alignment = LEFT | BOTTOM;
  const RgbImage drawn = capture(*sheet);
  RgbImage reference;
  {
    Fl_Image_Surface surface(300, 120);
    surface.set_current();
    fl_color(FL_WHITE);
    fl_rectf(0, 0, 300, 120);
    fl_color(FL_BLACK);
    fl_font(FL_HELVETICA, 18);
    fl_draw(text.c_str(), 150, 60);
    std::unique_ptr<Fl_RGB_Image> image(surface.image());
    Fl_Display_Device::display_device()->set_current();
    reference.width = 300;
    reference.height = 120;
    auto const* data = reinterpret_cast<unsigned char const*>(image->data()[0]);
    reference.rgb.assign(data, data + 3 * 300 * 120);
  }
  EXPECT_EQ(drawn.rgb, reference.rgb);
  const Ink standing = ink(drawn);
  EXPECT_GE(standing.x0, 150);
  EXPECT_LE(standing.x0, 153);
  EXPECT_LE(standing.y1, 60);
  EXPECT_GE(standing.y1, 57);

  struct Case {
    int alignment;
    char const* what;
    std::function<void(Ink const&)> check;
  };
  const std::vector<Case> cases = {
      {RIGHT | TOP, "ending at the anchor, hanging below it",
       [](Ink const& box) {
         EXPECT_LE(box.x1, 150);
         EXPECT_GE(box.x1, 146);
         EXPECT_GE(box.y0, 60);
         EXPECT_LE(box.y0, 66);
       }},
      {0, "centred both ways",
       [](Ink const& box) {
         EXPECT_NEAR((box.x0 + box.x1) / 2.0, 150.0, 2.0);
         EXPECT_LT(box.y0, 60);
         EXPECT_GT(box.y1, 60);
       }},
      {LEFT | RIGHT | TOP | BOTTOM, "both bits of a pair: centred",
       [](Ink const& box) {
         EXPECT_NEAR((box.x0 + box.x1) / 2.0, 150.0, 2.0);
         EXPECT_LT(box.y0, 60);
         EXPECT_GT(box.y1, 60);
       }},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    alignment = c.alignment;
    const Ink box = ink(capture(*sheet));
    ASSERT_GE(box.x1, 0) << "no ink";
    EXPECT_EQ(box.x1 - box.x0, standing.x1 - standing.x0);
    c.check(box);
  }
}

// Records what a view hands its active listener.
class Recorder : public grafon::GuiListener2d {
 public:
  void button_proc(double x, double y) override {
    if (throws) throw std::runtime_error("boom");
    calls.push_back({"button", x, y});
  }
  void drag_proc(double x, double y) override { calls.push_back({"drag", x, y}); }

  struct Call {
    std::string what;
    double x, y;
  };
  std::vector<Call> calls;
  bool throws = false;
};

// The host's arrangement: a state-space scene, its headless view, the
// identity view map and the view box [-2, 3] x [0, 3]; the window
// 860 x 480, so that with the margin of 40 and the legend column of 220
// the area for the box is 560 x 400 and one scale, min(560/5, 400/3), is
// 112 pixels a unit both ways: u = -2 and 3 at columns 40 and 600, v = 0
// and 3 at rows 408 and 72 (the box, 336 pixels high, centred).
struct View2dOnScreen : ::testing::Test {
  grafon::Space space{"Quad state space: (u, v)-space", 2};
  grafon::SourceScene scene{space};
  grafon::View2d view{scene};
  grafon::IdentityMap viewMap{space};
  std::array<double, 4> box{-2.0, 0.0, 3.0, 3.0};
  std::unique_ptr<View2dWindow> window;

  static constexpr double sx = 112.0;
  static constexpr double sy = 112.0;

  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    window = std::make_unique<View2dWindow>(view, viewMap, box, std::vector<std::string>{"u", "v"}, 30, 30, 860, 480);
  }

  void addLine(double u0, double v0, double u1, double v1, grafon::Color const& colour) {
    grafon::Polyline line(space, 2);
    line.vertex(0)[0] = u0;
    line.vertex(0)[1] = v0;
    line.vertex(1)[0] = u1;
    line.vertex(1)[1] = v1;
    line.color() = colour;
    scene.add(line);
  }

  void press(int event, int px, int py, int button = FL_LEFT_MOUSE) {
    Fl::e_x = px;
    Fl::e_y = py;
    Fl::e_x_root = window->x() + px;
    Fl::e_y_root = window->y() + py;
    Fl::e_keysym = FL_Button + button;
    Fl::e_state = button == FL_LEFT_MOUSE ? FL_BUTTON1 : FL_BUTTON3;
    Fl::handle(event, window.get());
    if (event == FL_PUSH) {
      Fl::e_state = 0;
      Fl::handle(FL_RELEASE, window.get());
    }
  }
};

TEST_F(View2dOnScreen, ShowsTheSceneOverTheDomainAndRedrawsWhenItChanges) {
  EXPECT_EQ(window->title(), "Quad state space: (u, v)-space");
  addLine(-1.0, 1.5, 2.0, 1.5, grafon::Color::BLUE);
  const RgbImage before = shown(*window);
  // v = 1.5 at page y 408 - 1.5 * 112 = 240; u = 0.5 at page x 40 + 2.5 * 112 = 320.
  EXPECT_EQ(before.pixel(320, 240), rgb(grafon::Color::BLUE));
  EXPECT_EQ(before.pixel(320, 120), kWhite);
  EXPECT_EQ(before.pixel(5, 5), kWhite);
  // The box's frame: u = -2 and 3 at columns 40 and 600, v = 0 and 3 at
  // rows 408 and 72; the axis names beyond the ends of the lower and the
  // left edge, tick values left of and below the box.
  const Rgb ink = rgb(grafon::Color::FOREGROUND);
  // (The page positions are computed, so an edge may land a pixel off.)
  for (auto const& [x, y] : std::vector<std::pair<int, int>>{{40, 300}, {600, 300}, {320, 72}, {200, 408}})
    EXPECT_TRUE(before.pixel(x, y) == ink || before.pixel(x - 1, y) == ink || before.pixel(x, y - 1) == ink)
        << x << "," << y;
  // Text is smoothed: a dark pixel is ink.
  auto inked = [&](int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const Rgb p = before.pixel(x, y);
        if (p[0] < 128 && p[1] < 128 && p[2] < 128) return true;
      }
    return false;
  };
  EXPECT_TRUE(inked(602, 390, 640, 428));  // "u"
  EXPECT_TRUE(inked(25, 30, 55, 70));      // "v"
  EXPECT_TRUE(inked(0, 80, 38, 400));      // the values along v
  EXPECT_TRUE(inked(50, 410, 590, 440));   // the values along u

  // A change of the scene asks for a repaint at once; the next one shows it.
  const std::size_t draws = window->drawCount();
  EXPECT_EQ(window->damage(), 0);
  addLine(0.5, 0.0, 0.5, 3.0, grafon::Color::RED);
  EXPECT_NE(window->damage(), 0);
  ASSERT_TRUE(gui_test::pumpUntil([&] { return window->drawCount() > draws; }));
  // u = 0.5 is column 320; v = 2.25 row 408 - 252 = 156.
  EXPECT_EQ(capture(*window).pixel(320, 156), rgb(grafon::Color::RED));
}

TEST_F(View2dOnScreen, AClickGoesToTheActiveListenerInViewCoordinates) {
  shown(*window);
  Recorder listener;
  {
    // No listener yet: the press is refused and says so, the drag is silent.
    StreamCapture err(std::cerr);
    const std::size_t refusals = LineReport::refusals();
    press(FL_PUSH, 320, 240);
    press(FL_DRAG, 432, 72);
    std::ostringstream expected;
    expected << "WARNING: Click at " << 0.5 + 0.5 / sx << " " << 1.5 - 0.5 / sy
             << ": no listener is active; give a listener command first\n";
    EXPECT_EQ(err.text(), expected.str());
    EXPECT_EQ(LineReport::refusals(), refusals + 1);
  }
  view.setActiveListener(&listener);
  press(FL_PUSH, 320, 240);
  press(FL_DRAG, 432, 72);
  press(FL_PUSH, 320, 240, FL_RIGHT_MOUSE);  // not the left button
  ASSERT_EQ(listener.calls.size(), 2u);
  // The centre of pixel (320, 240): half a pixel right of and below u = 0.5, v = 1.5.
  EXPECT_EQ(listener.calls[0].what, "button");
  EXPECT_NEAR(listener.calls[0].x, 0.5 + 0.5 / sx, 1e-12);
  EXPECT_NEAR(listener.calls[0].y, 1.5 - 0.5 / sy, 1e-12);
  // Column 432 is u = 1.5, row 72 the top of the domain, v = 3.
  EXPECT_EQ(listener.calls[1].what, "drag");
  EXPECT_NEAR(listener.calls[1].x, 1.5 + 0.5 / sx, 1e-12);
  EXPECT_NEAR(listener.calls[1].y, 3.0 - 0.5 / sy, 1e-12);

  // A listener that throws refuses the click; the window goes on.
  listener.throws = true;
  const std::size_t refusals = LineReport::refusals();
  {
    StreamCapture err(std::cerr);
    press(FL_PUSH, 320, 240);
    EXPECT_EQ(err.text(), "WARNING: Click at 0.504464 1.49554: St13runtime_error: boom\n");
  }
  EXPECT_EQ(LineReport::refusals(), refusals + 1);
  view.setActiveListener(nullptr);
}

// Curves stop at the box's frame: nothing of them over the ticks, the
// margin or the legend; the legend names each named drawing with its line.
TEST_F(View2dOnScreen, ClipsTheCurvesToTheBoxAndShowsTheLegend) {
  addLine(-5.0, 1.25, 8.0, 1.25, grafon::Color::BLUE);  // row 408 - 140 = 268, between ticks
  grafon::Polyline locus(space, 2);
  locus.vertex(0)[0] = -1.0;
  locus.vertex(1)[0] = 2.0;
  locus.vertex(0)[1] = locus.vertex(1)[1] = 0.5;
  locus.color() = grafon::Color::SALMON;
  scene.add(locus);
  scene.label(locus, "Hugoniot");
  const RgbImage image = shown(*window);
  EXPECT_EQ(image.pixel(320, 268), rgb(grafon::Color::BLUE));
  EXPECT_EQ(image.pixel(42, 268), rgb(grafon::Color::BLUE));
  EXPECT_EQ(image.pixel(598, 268), rgb(grafon::Color::BLUE));
  for (int x : {5, 20, 35, 603, 700, 850}) EXPECT_EQ(image.pixel(x, 268), kWhite) << x;
  // The legend column from 600, its rows from 600 + 28: the sample line, 22
  // pixels, in the middle of the first row (rows 15 pixels from the top
  // margin), then the name.
  EXPECT_EQ(image.pixel(639, 47), rgb(grafon::Color::SALMON));
  bool named = false;
  for (int y = 40; y < 55 && !named; ++y)
    for (int x = 656; x < 720 && !named; ++x) {
      const Rgb p = image.pixel(x, y);
      named = p[0] < 128 && p[1] < 128 && p[2] < 128;
    }
  EXPECT_TRUE(named);
}

// Resized (as a window manager does when the user drags or maximises it),
// the view redraws at its new size, one scale kept: 1060 x 600 leaves
// 760 x 520 for the box, 152 pixels a unit, v = 0 at row 528.
TEST_F(View2dOnScreen, ResizedItRedrawsAtItsNewSize) {
  EXPECT_NE(window->resizable(), nullptr);
  addLine(-1.0, 1.5, 2.0, 1.5, grafon::Color::BLUE);
  const RgbImage before = shown(*window);
  EXPECT_EQ(before.pixel(420, 300), kWhite);
  const std::size_t draws = window->drawCount();
  window->resize(window->x(), window->y(), 1060, 600);
  ASSERT_TRUE(gui_test::pumpUntil([&] { return window->drawCount() > draws; }));
  const RgbImage after = capture(*window);
  EXPECT_EQ(after.width, 1060);
  EXPECT_EQ(after.height, 600);
  // u = 0.5 at 40 + 2.5 * 152 = 420, v = 1.5 at 528 - 1.5 * 152 = 300.
  EXPECT_EQ(after.pixel(420, 300), rgb(grafon::Color::BLUE));
  EXPECT_NEAR(window->page().to_page(3.0, 3.0)[0], 800.0, 1e-9);
  EXPECT_NEAR(window->page().to_page(3.0, 3.0)[1], 72.0, 1e-9);
}

// The pointer's view point is shown while the pointer is over the view.
TEST_F(View2dOnScreen, ShowsThePointersPlace) {
  shown(*window);
  Fl::e_x = 320;
  Fl::e_y = 240;
  const std::size_t draws = window->drawCount();
  EXPECT_EQ(window->handle(FL_MOVE), 1);
  EXPECT_EQ(window->pointerText(), "u = 0.504464  v = 1.49554");
  ASSERT_TRUE(gui_test::pumpUntil([&] { return window->drawCount() > draws; }));
  const RgbImage image = capture(*window);
  // Written right-aligned at the top margin's right end, above the legend.
  bool inked = false;
  for (int y = 5; y < 36 && !inked; ++y)
    for (int x = 600; x < 820 && !inked; ++x) {
      const Rgb p = image.pixel(x, y);
      inked = p[0] < 128 && p[1] < 128 && p[2] < 128;
    }
  EXPECT_TRUE(inked);
  window->handle(FL_LEAVE);
  EXPECT_EQ(window->pointerText(), "");
}

// A 3-D window as a model builds it, over the box [0, 2] x [-1, 1] x [0, 4],
// 400 pixels square at (10, 20) of the screen.
struct WaveManifoldOnScreen : ::testing::Test {
  using Vec = VecMat::DVec<3>;
  grafon::Space space{"TORS test wave manifold: (a, b, c)-space", 3};
  std::vector<std::string> names{"a", "b", "c"};
  std::array<Vec, 2> corners{Vec{0.0, -1.0, 0.0}, Vec{2.0, 1.0, 4.0}};
  Notifier<Vec> workArea{"Area", corners.data(), 2, {"lower", "upper"}};
  AxesLabelsToggles toggles{};
  Notifier<AxesLabelsToggles> togglesNotifier{"Axes Labels Toggles", &toggles, 1, AxesLabelsToggles::names()};
  RightAreaPlot rightAreaPlot{};  // nothing at the right
  Notifier<RightAreaPlot> rightAreaPlotNotifier{"Right Area Plot", &rightAreaPlot, 1, {"Right Area Plot"}};
  grafon::Proj3dMap projection{space, space, 0, 1, 2, false};
  WaveManifoldMap map{space, workArea};
  grafon::SourceScene scene{space};
  WaveManifoldPlotWindow plot{
      std::ref(scene),       projection, map, names, workArea, togglesNotifier, rightAreaPlotNotifier,
      grafon::Frame::root(), 10,         20,  400};
  std::unique_ptr<WaveManifoldWindow> window;

  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    workArea.notify();
    window = std::make_unique<WaveManifoldWindow>(plot);
  }

  // Where a state of the box lands: onto the cube, the fixed view
  // (azimuth 30, elevation 20 degrees), then [-1.5, 1.5]^2 onto the 320
  // pixels inside the margin.
  std::array<double, 2> pixel(Vec const& x) const {
    constexpr double degree = std::numbers::pi / 180.0;
    double q[3];
    for (int i = 0; i < 3; ++i) q[i] = 2.0 * (x[i] - corners[0][i]) / (corners[1][i] - corners[0][i]) - 1.0;
    double const a = 30.0 * degree, e = 20.0 * degree;
    double const px = std::cos(a) * q[0] - std::sin(a) * q[1];
    double const py = std::cos(e) * q[2] + std::sin(e) * (std::sin(a) * q[0] + std::cos(a) * q[1]);
    double const s = 320.0 / 3.0;
    return {40.0 + (px + 1.5) * s, 400.0 - 40.0 - (py + 1.5) * s};
  }

  void addLine(Vec const& a, Vec const& b, grafon::Color const& colour) {
    grafon::Polyline line(space, 2);
    for (int i = 0; i < 3; ++i) {
      line.vertex(0)[i] = a[i];
      line.vertex(1)[i] = b[i];
    }
    line.color() = colour;
    scene.add(line);
  }

  // Every segment of the SVG picture's polylines at least 6 pixels long,
  // by its midpoint, with the stroke colour.
  struct Mid {
    double x, y;
    std::string stroke;
  };
  std::vector<Mid> svgMidpoints() const {
    const std::string path = tempPath("tors.svg");
    EXPECT_TRUE(plot.write_svg(path));
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    std::filesystem::remove(path);
    std::vector<Mid> mids;
    const std::string svg = text.str();
    const std::regex polyline(R"re(<polyline[^>]*stroke="(#[0-9a-f]{6})"[^>]*points="([^"]*)")re");
    for (std::sregex_iterator it(svg.begin(), svg.end(), polyline), end; it != end; ++it) {
      std::istringstream pts((*it)[2].str());
      std::vector<std::array<double, 2>> v;
      double x, y;
      char comma;
      while (pts >> x >> comma >> y) v.push_back({x, y});
      for (std::size_t i = 0; i + 1 < v.size(); ++i)
        if (std::hypot(v[i + 1][0] - v[i][0], v[i + 1][1] - v[i][1]) >= 6.0)
          mids.push_back({(v[i][0] + v[i + 1][0]) / 2.0, (v[i][1] + v[i + 1][1]) / 2.0, (*it)[1].str()});
    }
    return mids;
  }
};

TEST_F(WaveManifoldOnScreen, ShowsWhatItsSvgPictureShowsWhereThePageProjectionPutsIt) {
  EXPECT_EQ(window->title(), plot.title());
  EXPECT_EQ(window->x(), 10);
  EXPECT_EQ(window->y(), 20);
  EXPECT_EQ(window->w(), 400 + WaveManifoldPlotWindow::legendWidth);
  EXPECT_EQ(window->pictureSide(), 400);
  EXPECT_EQ(window->h(), 400 + window->controlsHeight());

  toggles = AxesLabelsToggles(0);
  togglesNotifier.notify();
  addLine(Vec{0.0, -1.0, 0.0}, Vec{2.0, 1.0, 4.0}, grafon::Color::SALMON);  // the box's diagonal
  const RgbImage image = shown(*window);
  // The diagonal's midpoint is the box's centre, at the page's centre.
  const std::array<double, 2> centre = pixel(Vec{1.0, 0.0, 2.0});
  EXPECT_DOUBLE_EQ(centre[0], 200.0);
  EXPECT_DOUBLE_EQ(centre[1], 200.0);
  EXPECT_EQ(image.pixel(200, 200), rgb(grafon::Color::SALMON));
  const std::array<double, 2> quarter = pixel(Vec{0.5, -0.5, 1.0});
  EXPECT_EQ(image.pixel(int(std::floor(quarter[0])), int(std::floor(quarter[1]))), rgb(grafon::Color::SALMON));
  EXPECT_EQ(image.pixel(200, 30), kWhite);

  // Every segment the SVG picture draws is drawn there on screen.
  std::vector<Mid> mids = svgMidpoints();
  ASSERT_FALSE(mids.empty());
  for (Mid const& m : mids)
    EXPECT_EQ(image.pixel(int(std::floor(m.x)), int(std::floor(m.y))), rgb(grafon::Color::SALMON))
        << m.x << " " << m.y;

  // The axes alone, plain, with their names.
  scene.clear();
  toggles = AxesLabelsToggles(AxesLabelsToggles::axes | AxesLabelsToggles::labels);
  togglesNotifier.notify();
  const RgbImage axes = capture(*window);
  mids = svgMidpoints();
  ASSERT_GE(mids.size(), 3u);
  for (Mid const& m : mids) {
    EXPECT_EQ(m.stroke, "#000000");
    EXPECT_EQ(axes.pixel(int(std::floor(m.x)), int(std::floor(m.y))), (Rgb{0, 0, 0})) << m.x << " " << m.y;
  }
}

// Below the picture, the choice of what the right area plots, in step with
// its setting both ways; the picture itself is as before.
TEST_F(WaveManifoldOnScreen, OffersTheRightAreaPlotChoiceBelowThePicture) {
  RightAreaPlotChoice& choice = window->rightAreaPlotChoice();
  EXPECT_EQ(choice.labelText(), "Right Area Plot: ");
  EXPECT_EQ(choice.valueText(), "0 None");
  EXPECT_EQ(choice.choices(), (std::vector<std::string>{"None", "Speed", "Eigenvalues"}));
  EXPECT_GE(choice.y(), window->pictureSide());
  EXPECT_LE(choice.y() + choice.h(), window->h());
  EXPECT_LE(choice.x() + choice.w(), window->w());
  EXPECT_GE(window->controlsHeight(), choice.h());

  // Drawn: its label field's flat grey box (colour 49), not the white page.
  const RgbImage image = shown(*window);
  Fl_Output const& field = choice.labelField();
  EXPECT_EQ(image.pixel(field.x() + field.w() - 2, field.y() + 1), rgb(Fl_Color(49)));

  // A pick stores and notifies once; the window redraws on it.
  struct Counter : Subscriber {
    int calls = 0;
    void receive(Publisher&) override { ++calls; }
    std::string subscriberId() const override { return "counter"; }
  } counter;
  counter.subscribe(rightAreaPlotNotifier);
  const std::size_t requests = plot.redrawCount();
  choice.choice().value(1);
  choice.choice().do_callback();
  EXPECT_EQ(rightAreaPlot, RightAreaPlot::Speed);
  EXPECT_EQ(counter.calls, 1);
  EXPECT_EQ(plot.redrawCount(), requests + 1);
  // A change from elsewhere shows in the choice without another notification.
  rightAreaPlot = RightAreaPlot::Eigenvalues;
  rightAreaPlotNotifier.notify();
  EXPECT_EQ(choice.value(), 2);
  EXPECT_EQ(counter.calls, 2);
}

// With the window at the bottom of the screen the choice's menu opens within
// the screen (above the box when there is no room below), so that every
// name can be picked.
TEST_F(WaveManifoldOnScreen, TheRightAreaPlotMenuOpensWithinTheScreen) {
  int sx = 0, sy = 0, sw = 0, sh = 0;
  Fl::screen_work_area(sx, sy, sw, sh);
  window->position(window->x(), sy + sh - window->h());
  (void)shown(*window);
  Fl_Choice& choice = window->rightAreaPlotChoice().choice();
  struct Seen {
    Fl_Window* own;
    int top = -1;
    int bottom = -1;
  } seen{window.get()};
  // The menu's loop runs these: where the menu window stands, then Escape.
  auto look = [](void* data) {
    auto* s = static_cast<Seen*>(data);
    for (Fl_Window* w = Fl::first_window(); w != nullptr; w = Fl::next_window(w)) {
      if (w == s->own || dynamic_cast<Fl_Menu_Window*>(w) == nullptr) continue;
      if (s->top < 0) {
        s->top = w->y();
        s->bottom = w->y() + w->h();
      }
      Fl::e_keysym = FL_Escape;
      Fl::handle(FL_KEYBOARD, w);
      return;
    }
  };
  Fl::add_timeout(0.3, look, &seen);
  Fl::add_timeout(1.5, look, &seen);
  Fl::e_x = choice.x() + 2;
  Fl::e_y = choice.y() + 2;
  Fl::e_x_root = window->x() + Fl::e_x;
  Fl::e_y_root = window->y() + Fl::e_y;
  choice.handle(FL_PUSH);
  Fl::remove_timeout(look, &seen);
  ASSERT_GE(seen.top, 0) << "no menu was shown";
  EXPECT_GE(seen.top, sy);
  EXPECT_LE(seen.bottom, sy + sh);
  EXPECT_EQ(static_cast<int>(rightAreaPlot), 0);  // Escape picks nothing: still the first name
}

// Placed smaller, the picture stays square above the controls and the page
// is fitted to it.
TEST_F(WaveManifoldOnScreen, PlacedSmallerThePictureStaysSquare) {
  window->place(50, 60, 300);
  EXPECT_EQ(window->x(), 50);
  EXPECT_EQ(window->y(), 60);
  EXPECT_EQ(window->w(), 300 + WaveManifoldPlotWindow::legendWidth);
  EXPECT_EQ(window->pictureSide(), 300);
  EXPECT_EQ(window->h(), 300 + window->controlsHeight());
  EXPECT_GE(window->rightAreaPlotChoice().y(), 300);
  toggles = AxesLabelsToggles(0);
  togglesNotifier.notify();
  addLine(Vec{0.0, -1.0, 0.0}, Vec{2.0, 1.0, 4.0}, grafon::Color::SALMON);
  // The box's centre at the picture's centre.
  EXPECT_EQ(shown(*window).pixel(150, 150), rgb(grafon::Color::SALMON));
  // Never narrower than its controls.
  window->place(50, 60, 10);
  EXPECT_EQ(window->pictureSide(), window->controlsWidth());
}

// Resized by the user, the picture is the largest square that leaves the
// legend beside it and the controls below it, and is drawn at that size;
// curves stop at the page square, and the legend names each drawing.
TEST_F(WaveManifoldOnScreen, ResizedThePictureGrowsAndTheLegendNamesTheDrawings) {
  toggles = AxesLabelsToggles(0);
  togglesNotifier.notify();
  addLine(Vec{0.0, -1.0, 0.0}, Vec{2.0, 1.0, 4.0}, grafon::Color::SALMON);
  // Far beyond the box, along its top: cut at the page square's right edge.
  grafon::Polyline far(space, 2);
  far.vertex(0)[2] = 4.0;
  far.vertex(1)[0] = 40.0;
  far.vertex(1)[2] = 4.0;
  far.color() = grafon::Color::BLUE;
  scene.add(far);
  scene.label(far, "Far line");
  shown(*window);
  const std::size_t draws = window->drawCount();
  int const L = WaveManifoldPlotWindow::legendWidth;
  window->resize(window->x(), window->y(), 600 + L + 50, 600 + window->controlsHeight());
  EXPECT_EQ(window->pictureSide(), 600);
  EXPECT_GE(window->rightAreaPlotChoice().y(), 600);
  ASSERT_TRUE(gui_test::pumpUntil([&] { return window->drawCount() > draws; }));
  const RgbImage image = capture(*window);
  // The box's centre at the picture's centre.
  EXPECT_EQ(image.pixel(300, 300), rgb(grafon::Color::SALMON));
  // The far line: inside the square up to its right edge at 560, nothing beyond.
  int lastBlue = -1;
  for (int x = 0; x < image.width; ++x)
    for (int y = 60; y < 600; ++y)  // below the legend's first row
      if (image.pixel(x, y) == rgb(grafon::Color::BLUE)) lastBlue = std::max(lastBlue, x);
  EXPECT_GE(lastBlue, 550);
  EXPECT_LE(lastBlue, 600 - 40 + 1);
  // The legend's first row: the sample line in the column right of the
  // square, which starts at 600 + L - 40 - L = 560, its rows 28 further.
  EXPECT_EQ(image.pixel(560 + 28 + 11, 47), rgb(grafon::Color::BLUE));
}

TEST_F(WaveManifoldOnScreen, RepaintsAfterEachRedrawRequestUntilDestroyed) {
  toggles = AxesLabelsToggles(0);
  togglesNotifier.notify();
  addLine(Vec{0.0, -1.0, 0.0}, Vec{2.0, 1.0, 4.0}, grafon::Color::BLUE);
  shown(*window);
  struct Publisher_ {
    char const* what;
    std::function<void()> notify;
  };
  const std::vector<Publisher_> publishers = {
      {"work area",
       [this] {
         corners[1] = Vec{4.0, 1.0, 4.0};
         workArea.notify();
       }},
      {"axes toggles", [this] { togglesNotifier.notify(); }},
      {"right area plot", [this] { rightAreaPlotNotifier.notify(); }},
      {"scene",
       [this] {
         addLine(Vec{0.0, 0.0, 0.0}, Vec{0.0, 0.0, 4.0}, grafon::Color::RED);
       }},
  };
  for (Publisher_ const& p : publishers) {
    SCOPED_TRACE(p.what);
    ASSERT_TRUE(gui_test::pumpUntil([&] { return window->damage() == 0; }));
    const std::size_t draws = window->drawCount();
    p.notify();
    EXPECT_NE(window->damage(), 0);
    ASSERT_TRUE(gui_test::pumpUntil([&] { return window->drawCount() > draws; }));
  }
  // The larger box moved the line: its midpoint left the page's centre.
  const RgbImage moved = capture(*window);
  const std::array<double, 2> mid = pixel(Vec{1.0, 0.0, 2.0});
  EXPECT_EQ(moved.pixel(int(std::floor(mid[0])), int(std::floor(mid[1]))), rgb(grafon::Color::BLUE));
  EXPECT_EQ(moved.pixel(200, 200), kWhite);

  // Destroyed, the window is no longer asked (the sanitizers watch).
  const std::size_t requests = plot.redrawCount();
  window.reset();
  workArea.notify();
  EXPECT_EQ(plot.redrawCount(), requests + 1);
}

TEST(Screenshot, AWindowIsWrittenAsAPngThatReadsBackAsCaptured) {
  SKIP_WITHOUT_DISPLAY();
  std::unique_ptr<Sheet> sheet;
  sheet = std::make_unique<Sheet>(120, 80, [&sheet](FltkRenderer& r) {
    const std::vector<double> xy = points({sheet->at(10, 40), sheet->at(110, 40)});
    r.polyline(xy, grafon::Color::SALMON, 0);
    const std::array<double, 2> m = sheet->at(60, 20);
    r.marker(m[0], m[1], grafon::Color::BLUE, grafon::Color::BLACK);
  });
  const RgbImage captured = shown(*sheet);

  // What the capture holds is what the display shows in the window.
  Fl::flush();
  sheet->make_current();
  std::unique_ptr<unsigned char[]> screen(fl_read_image(nullptr, 0, 0, 120, 80));
  ASSERT_TRUE(screen);
  EXPECT_EQ(std::vector<std::uint8_t>(screen.get(), screen.get() + 3 * 120 * 80), captured.rgb);

  const std::string path = tempPath("shot.png");
  ASSERT_TRUE(write_png(path, captured));
  RgbImage read;
  ASSERT_TRUE(gui_test::readPng(path, read));
  EXPECT_EQ(read.width, 120);
  EXPECT_EQ(read.height, 80);
  EXPECT_EQ(read.rgb, captured.rgb);
  std::set<Rgb> colours;
  for (int j = 0; j < read.height; ++j)
    for (int i = 0; i < read.width; ++i) colours.insert(read.pixel(i, j));
  EXPECT_GE(colours.size(), 3u);
  std::filesystem::remove(path);

  EXPECT_FALSE(write_png(tempPath("no-such-folder/shot.png"), captured));
  EXPECT_FALSE(write_png(path, RgbImage{}));
}

}  // namespace
