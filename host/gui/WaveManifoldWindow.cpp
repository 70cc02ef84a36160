/*
 * Builds the on-screen twin of a headless wave-manifold window, with its picture square, legend
 * column and a strip of controls below. The constructor adds the controls, then place() sizes
 * everything, and each resize() works out the picture side again. paint() draws the headless
 * window's figures on that square, and the headless window's redraw handler keeps the picture
 * current.
 */
#include "gui/WaveManifoldWindow.h"

#include <FL/fl_draw.H>

#include <algorithm>
#include <exception>
#include <iostream>
#include <typeinfo>

#include "grafon/SvgRenderer.h"
#include "gui/FltkRenderer.h"

namespace {

// The frame's position on the screen: its place summed over its parents.
int screenX(grafon::Frame const& frame) { return frame.x() + (frame.parent() ? screenX(*frame.parent()) : 0); }
int screenY(grafon::Frame const& frame) { return frame.y() + (frame.parent() ? screenY(*frame.parent()) : 0); }

}  // namespace

WaveManifoldWindow::WaveManifoldWindow(WaveManifoldPlotWindow& plot)
    : ScreenWindow(screenX(plot), screenY(plot), plot.w(), plot.h(), plot.title()), plot_(plot) {
  // The window places the picture and the controls itself.
  resizable(nullptr);
  controls_ = std::make_unique<grafon::WidgetGroup>(0, plot.h());
  add(*controls_);
  choice_ = std::make_unique<RightAreaPlotChoice>(*controls_, plot_.rightAreaPlot());
  place(x(), y(), plot.w());
  // The least size keeps a picture at least as wide as the controls.
  size_range(controls_->w() + WaveManifoldPlotWindow::legendWidth, controls_->w() + controls_->h());
  plot_.setRedrawHandler([this] { redraw(); });
}

// The handler is cleared first, so the headless window stops calling redraw() on a window being
// destroyed; the choice goes before the controls it sits in.
WaveManifoldWindow::~WaveManifoldWindow() {
  plot_.setRedrawHandler({});
  hide();
  choice_.reset();
  controls_.reset();
}

void WaveManifoldWindow::place(int x, int y, int side) {
  side = std::max(side, controls_->w());
  resize(x, y, side + WaveManifoldPlotWindow::legendWidth, side + controls_->h());
}

void WaveManifoldWindow::resize(int x, int y, int w, int h) {
  ScreenWindow::resize(x, y, w, h);
  // Until the constructor has made the controls, only the window itself moves.
  if (!controls_) return;
  // The largest square left beside the legend and above the controls, e.g. h = 500 with controls
  // 40 high gives 460 when the width allows it.
  side_ = std::max(1, std::min(w - WaveManifoldPlotWindow::legendWidth, h - controls_->h()));
  controls_->position(0, side_);
  controls_->layout();
  redraw();
}

PageTransform WaveManifoldWindow::page() const {
  grafon::PlotLayout const layout = WaveManifoldPlotWindow::layout(pictureSide());
  return PageTransform(layout.width(), layout.height(), layout.margin(), layout.view(), false);
}

void WaveManifoldWindow::paint() {
  // The window's background and the controls, then the picture above them.
  ScreenWindow::paint();
  grafon::PlotLayout const layout = WaveManifoldPlotWindow::layout(pictureSide());
  fl_push_clip(0, 0, layout.width(), layout.height());
  FltkRenderer renderer(page());
  renderer.clear();
  try {
    plot_.draw(renderer, layout);
  } catch (std::exception const& e) {
    std::cerr << "WARNING: " << title() << ": the picture cannot be drawn: " << typeid(e).name() << ": " << e.what()
              << "\n";
  }
  fl_pop_clip();
}
