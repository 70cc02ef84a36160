#include "gui/WaveManifoldWindow.h"

#include <exception>
#include <iostream>
#include <typeinfo>

#include "grafon/SvgRenderer.h"
#include "gui/FltkRenderer.h"

namespace {

// The frame's position on the screen: its place summed over its parents.
int screenX(const grafon::Frame& frame) { return frame.x() + (frame.parent() ? screenX(*frame.parent()) : 0); }
int screenY(const grafon::Frame& frame) { return frame.y() + (frame.parent() ? screenY(*frame.parent()) : 0); }

}  // namespace

WaveManifoldWindow::WaveManifoldWindow(WaveManifoldPlotWindow& plot)
    : ScreenWindow(screenX(plot), screenY(plot), plot.w(), plot.h(), plot.title()), plot_(plot) {
  plot_.setRedrawHandler([this] { redraw(); });
}

WaveManifoldWindow::~WaveManifoldWindow() { plot_.setRedrawHandler({}); }

PageTransform WaveManifoldWindow::page() const {
  constexpr double half = WaveManifoldPlotWindow::pageHalfWidth;
  return PageTransform(w(), h(), grafon::SvgOptions{}.margin, {-half, -half, half, half}, true);
}

void WaveManifoldWindow::paint() {
  FltkRenderer renderer(page());
  renderer.clear();
  try {
    plot_.draw(renderer);
  } catch (const std::exception& e) {
    std::cerr << "WARNING: " << title() << ": the picture cannot be drawn: " << typeid(e).name() << ": "
              << e.what() << "\n";
  }
}
