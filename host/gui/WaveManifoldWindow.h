// WaveManifoldWindow: a model's 3-D wave-manifold window on screen.  At
// first it stands where the headless window's frame stands (its position
// summed over the frames it sits in).  It holds
//   the picture      a square at the top left, as large as the headless
//                    window at first, with the legend column beside it,
//                    showing what that window's write_svg writes: the
//                    figures of WaveManifoldPlotWindow::draw on
//                    WaveManifoldPlotWindow::layout(side), the page square
//                    [-pageHalfWidth, pageHalfWidth]^2 cut to and placed
//                    with the SVG renderer's margin on the white page,
//                    drawn by FltkRenderer;
//   the controls     a strip below it with the choice of what the right
//                    area plots (RightAreaPlotChoice on the headless
//                    window's setting; the right area itself is not drawn).
// Its title is the headless window's.  place(x, y, side) moves the window
// and makes the picture side x side pixels (at least controlsWidth() wide),
// the window side + legendWidth wide.  The window can be resized and
// maximised: at any size the picture is the largest square that leaves
// the legend column beside it and the controls below it.
//
// It repaints after each redraw request the headless window counts (its
// scene, work area, axes toggles and right-area setting), through the
// headless window's redraw handler, which it clears again when destroyed.
// A picture that cannot be drawn is reported on standard error.  The
// headless window must outlive it.
#pragma once

#include <memory>

#include "framework/windows/WaveManifoldPlotWindow.h"
#include "grafon/widgets/WidgetGroup.h"
#include "gui/PageTransform.h"
#include "gui/RightAreaPlotChoice.h"
#include "gui/ScreenWindow.h"

class WaveManifoldWindow : public ScreenWindow {
 public:
  explicit WaveManifoldWindow(WaveManifoldPlotWindow& plot);
  ~WaveManifoldWindow() override;

  WaveManifoldPlotWindow& plot() const { return plot_; }
  // Where the page lands on the window as it is now.
  PageTransform page() const;
  // The picture's side and the controls' height, in pixels.
  int pictureSide() const { return side_; }
  int controlsHeight() const { return controls_->h(); }
  int controlsWidth() const { return controls_->w(); }
  RightAreaPlotChoice& rightAreaPlotChoice() const { return *choice_; }

  void place(int x, int y, int side);
  void resize(int x, int y, int w, int h) override;

 protected:
  void paint() override;

 private:
  WaveManifoldPlotWindow& plot_;
  std::unique_ptr<grafon::WidgetGroup> controls_;
  std::unique_ptr<RightAreaPlotChoice> choice_;
  int side_ = 0;
};
