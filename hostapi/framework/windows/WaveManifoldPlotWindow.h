// WaveManifoldPlotWindow: the host's 3-D window of a wave-manifold space,
// headless.
//
// The window is a frame inside its parent (w pixels wide and as high,
// hidden when built, hidden again when destroyed) that shows a source scene
// of the space.  A vertex x of the scene is shown at
//     page(W(P(x))),
// P the projection (the scene's space to the window's space), W the
// wave-manifold map (the work-area box onto [-1, 1]^3) and page a fixed
// axonometric view of that cube, with (q0, q1, q2) = W(P(x)):
//     page_x = cos(a) q0 - sin(a) q1,
//     page_y = cos(e) q2 + sin(e) (sin(a) q0 + cos(a) q1),
// azimuth a = 30 degrees, elevation e = 20 degrees (coordinate 2 upwards);
// the page shows [-pageHalfWidth, pageHalfWidth]^2, which holds the cube's
// picture.
//
// It subscribes to its scene, the work-area notifier, the axes-labels
// toggles and the right-area-plot setting, and counts each of their
// notifications as a redraw request.  With the debug name
// "WaveManifoldPlotWindow" set each one first writes
//     WaveManifoldPlotWindow::receive(): <subscriberId()> called by <publisher's publisherId()>
// to standard error.
//
// write_svg(path) writes what the window shows as an SVG picture, w + legendWidth
// x w pixels (layout(w): the page square w x w with the SVG renderer's
// margin, a legend column at its right), titled by the window's title (the
// scene's space name): the scene cut to the page square
// [-pageHalfWidth, pageHalfWidth]^2, its named drawings as groups, the
// square's edges in grey (figure "Frame"), then, when the toggles' axes switch is on, coordinate axes over the
// work-area box (grafon::Axes with ticks when the ticks switch is on, else
// plain lines), named by the coordinate names when the labels switch is on;
// the box and its axes belong to the wave-manifold map's domain, so they
// are shown through W and the view only.
// The axes' tick values and names are placed apart: one that would stand
// on another is left out (grafon::ActualAxes).  Last the legend of the
// scene (PictureLegend) in the column.  The right area plot is not drawn
// (an on-screen window shows the choice of it, rightAreaPlot()).  False
// when the file cannot be written.  draw(renderer, layout) hands the same
// figures, in page coordinates, to any renderer (an on-screen window
// places the page as write_svg does).
//
// setRedrawHandler(f): f runs after each redraw request is counted (an
// on-screen window repaints there); none at first.
//
// Hooks for the window classes built on it: sceneWindow() and window() (the
// window as a scene window and as a frame: both the window itself),
// windowClass() (4 here: a host 3-D window; a model's own wave-manifold
// window says which it is) and subscriberId() ("WaveManifoldPlotWindow of "
// + the space name).
//
// The projection's range must be the wave-manifold map's domain and the
// map's range three-dimensional, and the projection's domain the scene's
// space (else std::invalid_argument).  The scene, maps and notifiers must
// outlive the window, or (scene and notifiers) unlink it first.
//
// Defined in host/framework/windows/WaveManifoldPlotWindow.cpp.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <tessik/PubSub.h>
#include "framework/settings/AxesLabelsToggles.h"
#include "framework/settings/RightAreaPlot.h"
#include "grafon/Frame.h"
#include "grafon/Map.h"
#include "grafon/PlotLayout.h"
#include "grafon/SourceScene.h"
#include "notifier/Notifier.h"
#include "numerics/vecmat/FixedVector.h"

namespace grafon {
class Renderer;
}

class WaveManifoldPlotWindow : public grafon::Frame, public Subscriber {
 public:
  static constexpr double azimuthDegrees = 30.0;
  static constexpr double elevationDegrees = 20.0;
  static constexpr double pageHalfWidth = 1.5;
  static constexpr int legendWidth = 220;

  WaveManifoldPlotWindow(std::reference_wrapper<grafon::SourceScene> scene, grafon::Map const& projection,
                         grafon::Map const& waveManifoldMap, std::vector<std::string> const& names,
                         Notifier<VecMat::DVec<3>>& workArea, Notifier<AxesLabelsToggles>& axesLabelsToggles,
                         Notifier<RightAreaPlot>& rightAreaPlot, grafon::Frame& parent, int x, int y, int w);
  WaveManifoldPlotWindow(WaveManifoldPlotWindow const&) = delete;
  WaveManifoldPlotWindow& operator=(WaveManifoldPlotWindow const&) = delete;
  ~WaveManifoldPlotWindow() override;

  virtual WaveManifoldPlotWindow& sceneWindow() { return *this; }
  virtual grafon::Frame& window() { return *this; }
  virtual int windowClass() const { return 4; }
  std::string subscriberId() const override;

  void receive(Publisher& publisher) override;

  grafon::SourceScene& scene() const { return scene_.get(); }
  grafon::Map const& projection() const { return projection_; }
  grafon::Map const& waveManifoldMap() const { return waveManifoldMap_; }
  std::vector<std::string> const& names() const { return names_; }
  std::string const& title() const { return scene_.get().space().name(); }
  std::size_t redrawCount() const { return redraws_; }
  // The setting of what the right area plots (an on-screen window offers
  // its choice).
  Notifier<RightAreaPlot>& rightAreaPlot() const { return rightAreaPlot_; }

  // The page position of a point of the cube [-1, 1]^3 (three numbers).
  static std::array<double, 2> page(std::span<double const> q);

  // The page square of side pixels and the legend column beside it.
  static grafon::PlotLayout layout(int side);

  bool write_svg(std::string const& path) const;
  void draw(grafon::Renderer& renderer, grafon::PlotLayout const& layout) const;
  void setRedrawHandler(std::function<void()> handler) { redrawHandler_ = std::move(handler); }

 private:
  std::reference_wrapper<grafon::SourceScene> scene_;
  grafon::Map const& projection_;
  grafon::Map const& waveManifoldMap_;
  std::vector<std::string> names_;
  Notifier<VecMat::DVec<3>>& workArea_;
  Notifier<AxesLabelsToggles>& axesLabelsToggles_;
  Notifier<RightAreaPlot>& rightAreaPlot_;
  std::size_t redraws_ = 0;
  std::function<void()> redrawHandler_;
};
