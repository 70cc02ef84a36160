// WindowLayout: on screens of several sizes, with the panels, view and 3-D
// window of the Quad session and of smaller and larger ones, no window
// (with the room of its title bar) covers another, each stays inside the
// work area where the work area can hold them, and the view and the 3-D
// picture keep their own sizes where there is room.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/WindowLayout.h"

namespace {

// A window with the title bar's room above it.
WindowRect framed(WindowRect const& r) {
  return {r.x, r.y - WindowLayout::titleBar, r.w, r.h + WindowLayout::titleBar};
}

bool overlap(WindowRect const& a, WindowRect const& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool inside(WindowRect const& r, WindowRect const& screen) {
  return r.x >= screen.x && r.y >= screen.y && r.x + r.w <= screen.x + screen.w && r.y + r.h <= screen.y + screen.h;
}

TEST(WindowLayout, NoWindowCoversAnotherOnScreensOfEverySize) {
  struct Case {
    std::string what;
    WindowRect screen;
    WindowLayout::Sizes sizes;
    bool fits;      // the work area holds every window
    bool fullView;  // the view keeps 640 x 480
    int side;       // the 3-D picture's side, 0: not checked
  };
  // The Quad session on a display: panels 704 x 630, the view 640 x 480,
  // the picture 600 with controls 33 high and 230 wide.
  const WindowLayout::Sizes quad{704, 630, 640, 480, 600, 33, 230};
  WindowLayout::Sizes narrowPanels = quad;
  narrowPanels.panelsW = 300;
  WindowLayout::Sizes tallPanels = quad;
  tallPanels.panelsH = 2000;
  WindowLayout::Sizes no3d = quad;
  no3d.pictureSide = 0;
  const std::vector<Case> cases = {
      // 1280 - 10 - 704 - 10 - 10 leaves 546 for the view; the picture
      // below it: 1014 - (30 + 409 + 10 + 30) - 33 = 502.
      {"1280 x 1024", {0, 0, 1280, 1024}, quad, true, false, 502},
      // Room for the view right of the panels and the picture right of it.
      {"1920 x 1200", {0, 0, 1920, 1200}, quad, true, true, 600},
      {"narrow panels on 1280 x 1024", {0, 0, 1280, 1024}, narrowPanels, true, true, 0},
      {"a work area below a top panel", {0, 28, 1280, 996}, quad, true, false, 0},
      {"a second screen", {1280, 0, 1920, 1080}, quad, true, true, 0},
      {"panels higher than the screen", {0, 0, 1280, 1024}, tallPanels, true, false, 0},
      {"no 3-D window", {0, 0, 1280, 1024}, no3d, true, false, 0},
      {"1024 x 768", {0, 0, 1024, 768}, quad, false, false, 0},
      {"800 x 600", {0, 0, 800, 600}, quad, false, false, 0},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    const WindowLayout layout = WindowLayout::on(c.screen, c.sizes);
    std::vector<WindowRect> windows = {layout.panels, layout.view};
    if (c.sizes.pictureSide > 0) windows.push_back(layout.view3d);
    for (std::size_t i = 0; i < windows.size(); ++i) {
      for (std::size_t j = i + 1; j < windows.size(); ++j)
        EXPECT_FALSE(overlap(framed(windows[i]), framed(windows[j]))) << i << " " << j;
      if (c.fits) {
        EXPECT_TRUE(inside(framed(windows[i]), c.screen)) << i;
      }
      EXPECT_GT(windows[i].w, 0);
      EXPECT_GT(windows[i].h, 0);
    }
    // The panels at their width; the view keeps its aspect.
    EXPECT_EQ(layout.panels.w, c.sizes.panelsW);
    EXPECT_NEAR(layout.view.h, layout.view.w * 3.0 / 4.0, 1.0);
    if (c.fullView) {
      EXPECT_EQ(layout.view.w, 640);
      EXPECT_EQ(layout.view.h, 480);
    }
    if (c.sizes.pictureSide > 0) {
      EXPECT_EQ(layout.view3d.h, layout.view3d.w + c.sizes.controlsH);
      EXPECT_GE(layout.view3d.w, c.sizes.minSide);
      EXPECT_LE(layout.view3d.w, c.sizes.pictureSide);
      if (c.side > 0) {
        EXPECT_EQ(layout.view3d.w, c.side);
      }
    }
  }
}

}  // namespace
