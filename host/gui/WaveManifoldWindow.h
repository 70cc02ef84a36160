// WaveManifoldWindow: a model's 3-D wave-manifold window on screen.  It
// stands where the headless window's frame stands (its position summed over
// the frames it sits in), as large, and shows what that window's write_svg
// writes: the figures of WaveManifoldPlotWindow::draw, the page
// [-pageHalfWidth, pageHalfWidth]^2 placed with the kept aspect and the SVG
// renderer's margin on the white page, drawn by FltkRenderer.  Its title is
// the headless window's.
//
// It repaints after each redraw request the headless window counts (its
// scene, work area, axes toggles and right-area setting), through the
// headless window's redraw handler, which it clears again when destroyed.
// A picture that cannot be drawn is reported on standard error.  The
// headless window must outlive it.
#pragma once

#include "framework/windows/WaveManifoldPlotWindow.h"
#include "gui/PageTransform.h"
#include "gui/ScreenWindow.h"

class WaveManifoldWindow : public ScreenWindow {
 public:
  explicit WaveManifoldWindow(WaveManifoldPlotWindow& plot);
  ~WaveManifoldWindow() override;

  WaveManifoldPlotWindow& plot() const { return plot_; }
  // Where the page lands on the window as it is now.
  PageTransform page() const;

 protected:
  void paint() override;

 private:
  WaveManifoldPlotWindow& plot_;
};
