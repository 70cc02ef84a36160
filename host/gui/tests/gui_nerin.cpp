// nerin --gui on a display (Xvfb in the tests), end to end: the scripts run,
// then standard input while the GUI runs; --exit ends it once the windows
// were drawn and the input ended, --screenshot writes each window as a PNG
// beside its name and --dump-widgets the panel window's widgets; the exit
// status is the command-line host's; the pictures' names are refused before
// anything runs when they would overwrite a script.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "framework/windows/WaveManifoldPlotWindow.h"
#include "gui/RgbImage.h"
#include "gui/tests/GuiTestSupport.h"
#include "gui/tests/Spawn.h"

namespace {

namespace fs = std::filesystem;

#define SKIP_WITHOUT_DISPLAY_VARIABLE() \
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display: DISPLAY is not set"

gui_test::Run guiRun(std::string const& name, std::string const& input, std::vector<std::string> options) {
  gui_test::Run r;
  r.dir = gui_test::workFolder(name);
  std::ofstream(r.dir / "s.nerin") << "Transitional Boundary Lines\nTORS WorkArea at points: 0 -1 -2 3 1 2\n";
  std::ofstream(r.dir / "in.txt") << input;
  r.in = r.dir / "in.txt";
  r.args = {NERIN_PATH, "-v", "WARNING", "--gui", "--exit"};
  r.args.insert(r.args.end(), options.begin(), options.end());
  r.args.push_back("s.nerin");
  return r;
}

TEST(NerinGui, RunsScriptsThenStandardInputAndWritesEachWindow) {
  SKIP_WITHOUT_DISPLAY_VARIABLE();
  gui_test::Run r = guiRun("windows", "Unbounded Flux Params: 3 3 -0.5 0.05\n",
                           {"--screenshot", "shot.png", "--dump-widgets", "widgets.txt"});
  gui_test::run(r);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // The script's echo, then the line read while the GUI ran.
  const std::string tail = "Unbounded Flux Params: 3 3 -0.5 0.05\n";
  ASSERT_GE(r.out.size(), tail.size());
  EXPECT_EQ(r.out.substr(r.out.size() - tail.size()), tail);
  EXPECT_NE(r.out.find("TORS WorkArea at points: 0 -1 -2 3 1 2\n"), std::string::npos) << r.out;

  // The panel window's widgets, the Unbounded entries as the line left them.
  const std::string widgets = gui_test::readText(r.dir / "widgets.txt");
  std::smatch window;
  ASSERT_TRUE(std::regex_search(widgets, window, std::regex(R"(^Window "Panels" "" -?\d+,-?\d+ (\d+)x(\d+)\n)")))
      << widgets;
  const std::string unbounded = widgets.substr(widgets.find("\"Unbounded Flux Params:\""));
  EXPECT_NE(unbounded.find("NumberEntry \"a\" \"3\""), std::string::npos) << widgets;

  // One picture a window, as large as the window, not blank: the panels as
  // the dump says, the view at most 640 x 480 with the aspect kept, the
  // 3-D window's square picture at most 600 with its controls below it.
  struct Picture {
    char const* file;
    std::function<void(RgbImage const&)> size;
  };
  int const panelsW = std::stoi(window[1]);
  int const panelsH = std::stoi(window[2]);
  const std::vector<Picture> pictures = {{"shot-Panels.png",
                                          [&](RgbImage const& image) {
                                            EXPECT_EQ(image.width, panelsW);
                                            EXPECT_EQ(image.height, panelsH);
                                          }},
                                         {"shot-Quad-state-space.png",
                                          [](RgbImage const& image) {
                                            EXPECT_LE(image.width, 640);
                                            EXPECT_NEAR(image.height, image.width * 3.0 / 4.0, 1.0);
                                          }},
                                         {"shot-TORS-Quad-wave-manifold.png", [](RgbImage const& image) {
                                            // The square picture, the legend beside it, the controls below.
                                            int const side = image.width - WaveManifoldPlotWindow::legendWidth;
                                            EXPECT_LE(side, 600);
                                            EXPECT_GT(image.height, side);
                                            EXPECT_LT(image.height, side + 60);
                                          }}};
  for (Picture const& p : pictures) {
    SCOPED_TRACE(p.file);
    RgbImage image;
    ASSERT_TRUE(gui_test::readPng((r.dir / p.file).string(), image));
    p.size(image);
    std::set<std::array<std::uint8_t, 3>> colours;
    for (int j = 0; j < image.height; j += 2)
      for (int i = 0; i < image.width; i += 2) colours.insert(image.pixel(i, j));
    EXPECT_GE(colours.size(), 3u);
  }
  fs::remove_all(r.dir);
}

TEST(NerinGui, ARefusedLineOnStandardInputGivesStatusOne) {
  SKIP_WITHOUT_DISPLAY_VARIABLE();
  gui_test::Run r = guiRun("refused", "Viscosity Params: 4 2 0 0 1\nbogus\n", {});
  gui_test::run(r);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "-:2: WARNING: unrecognized command 'bogus'\n");
  EXPECT_NE(r.out.find("Viscosity Params: 4 2 0 0 1\n"), std::string::npos) << r.out;
  fs::remove_all(r.dir);
}

TEST(NerinGui, AScreenshotThatWouldOverwriteAScriptIsRefusedBeforeAnythingRuns) {
  SKIP_WITHOUT_DISPLAY_VARIABLE();
  gui_test::Run r = guiRun("overwrite", "", {"--screenshot", "shot.png", "shot-Panels.png"});
  fs::rename(r.dir / "s.nerin", r.dir / "shot-Panels.png");
  r.args.pop_back();  // s.nerin is gone: the script is shot-Panels.png
  gui_test::run(r);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "nerin: the window picture 'shot-Panels.png' is the same file as the script 'shot-Panels.png': an output "
            "must be a file of its own\n");
  EXPECT_FALSE(fs::exists(r.dir / "shot-Quad-state-space.png"));
  fs::remove_all(r.dir);
}

}  // namespace
