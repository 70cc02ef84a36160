/*
 * Draws a source scene in an axonometric view of a wave-manifold work area, on screen as a
 * grafon::Frame and into SVG through write_svg. Each scene point runs through the projection, then
 * the wave-manifold map into three coordinates, then page, which turns by an azimuth and tilts by
 * an elevation onto the plane. The window subscribes to the scene, the work area, the axes toggles
 * and the right-area plot. Any notice only counts a redraw and calls the redraw handler; draw
 * rereads the notifiers' current values each time.
 */
#include "framework/windows/WaveManifoldPlotWindow.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <numbers>
#include <stdexcept>
#include <vector>

#include <tessik/Debug.h>
#include "framework/windows/PictureLegend.h"
#include "grafon/Renderer.h"
#include "grafon/SvgRenderer.h"
#include "grafon/TextLayout.h"
#include "scene/ActualGeomObj.h"
#include "scene/Handles.h"

namespace {

// To the page: the projection (when given), the wave-manifold map, the view.
class PageMap : public grafon::Map {
 public:
  // The domain is the projection's domain when there is one, otherwise the wave-manifold map's;
  // the range is a fresh two-dimensional page space.
  PageMap(grafon::Map const* projection, grafon::Map const& waveManifold)
      : grafon::Map(projection ? projection->domain() : waveManifold.domain(), grafon::Space("axonometric page", 2)),
        projection_(projection),
        waveManifold_(waveManifold) {}

  void apply(std::span<double const> in, std::span<double> out) const override {
    require(out.size(), 2);
    // The wave-manifold map's output is fixed at three values; the projection's output is sized by
    // its range dimension.
    std::vector<double> q(3);
    if (projection_) {
      std::vector<double> p(static_cast<std::size_t>(projection_->range().dimension()));
      projection_->apply(in, p);
      waveManifold_.apply(p, q);
    } else {
      waveManifold_.apply(in, q);
    }
    std::array<double, 2> const xy = WaveManifoldPlotWindow::page(q);
    out[0] = xy[0];
    out[1] = xy[1];
  }

 private:
  grafon::Map const* projection_;
  grafon::Map const& waveManifold_;
};

// Plain axis lines through the point of the box nearest to the origin, with
// the names at their ends when given.
void addPlainAxes(grafon::Scene& scene, VecMat::DVec<3> const& lower, VecMat::DVec<3> const& upper,
                  std::vector<std::string> const& labels) {
  grafon::Space const& space = scene.space();
  VecMat::DVec<3> base;
  // Example: an axis spanning -2 to -1 clamps 0 to -1, so that axis's base sits on the face
  // nearest zero.
  for (std::size_t k = 0; k < 3; ++k) base.data_[k] = std::clamp(0.0, lower.data_[k], upper.data_[k]);
  for (std::size_t k = 0; k < 3; ++k) {
    grafon::Polyline axis(space, 2);
    // Each axis runs along its own coordinate from lower to upper, with the other two held at
    // base.
    for (std::size_t i = 0; i < 3; ++i) axis.vertex(0)[i] = axis.vertex(1)[i] = base.data_[i];
    axis.vertex(0)[k] = lower.data_[k];
    axis.vertex(1)[k] = upper.data_[k];
    scene.add(axis);
    // Only as many axes are named as there are labels; an empty list names none.
    if (k < labels.size()) {
      grafon::Text label(space, labels[k], grafon::GUI::default_textsize, grafon::Align::LEFT);
      for (std::size_t i = 0; i < 3; ++i) label.coord(i) = axis.vertex(1)[i];
      scene.add(label);
    }
  }
}

// The edges of the page square, where the scene is cut.
void drawPageFrame(grafon::Renderer& renderer, std::array<double, 4> const& box) {
  // Only the variable's address is used, passed to begin as the group's owner.
  static char const owner = 0;
  auto const [x0, y0, x1, y1] = box;
  // Four segments as endpoint pairs: bottom, right, top, left.
  const std::vector<double> edges{x0, y0, x1, y0, x1, y0, x1, y1, x1, y1, x0, y1, x0, y1, x0, y0};
  renderer.begin(&owner, "Frame");
  renderer.segments(edges, grafon::Color::GRAY);
  renderer.end();
}

}  // namespace

WaveManifoldPlotWindow::WaveManifoldPlotWindow(std::reference_wrapper<grafon::SourceScene> scene,
                                               grafon::Map const& projection, grafon::Map const& waveManifoldMap,
                                               std::vector<std::string> const& names,
                                               Notifier<VecMat::DVec<3>>& workArea,
                                               Notifier<AxesLabelsToggles>& axesLabelsToggles,
                                               Notifier<RightAreaPlot>& rightAreaPlot, grafon::Frame& parent, int x,
                                               int y, int w)
    : grafon::Frame(parent, x, y, w, w),
      scene_(scene),
      projection_(projection),
      waveManifoldMap_(waveManifoldMap),
      names_(names),
      workArea_(workArea),
      axesLabelsToggles_(axesLabelsToggles),
      rightAreaPlot_(rightAreaPlot) {
  // Checked so that scene space, projection and wave-manifold map chain together, and page can
  // read three coordinates.
  if (!(projection.domain() == scene.get().space()) || !(projection.range() == waveManifoldMap.domain()) ||
      waveManifoldMap.range().dimension() != 3)
    throw std::invalid_argument("WaveManifoldPlotWindow: the projection must take " + scene.get().space().name() +
                                " to the domain of a wave-manifold map into three dimensions");
  // draw reads values()[0] and values()[1] as the corners.
  if (workArea.size() != 2)
    throw std::invalid_argument("WaveManifoldPlotWindow: the work-area notifier must hold the two corners");
  subscribe(scene.get());
  subscribe(workArea);
  subscribe(axesLabelsToggles);
  subscribe(rightAreaPlot);
}

WaveManifoldPlotWindow::~WaveManifoldPlotWindow() { hide(); }

std::string WaveManifoldPlotWindow::subscriberId() const { return "WaveManifoldPlotWindow of " + title(); }

void WaveManifoldPlotWindow::receive(Publisher& publisher) {
  if (Debug::debugging("WaveManifoldPlotWindow")) {
    std::cerr << "WaveManifoldPlotWindow::receive(): " << subscriberId() << " called by " << publisher.publisherId()
              << "\n";
  }
  // Every notice is counted, even when no handler is set.
  ++redraws_;
  if (redrawHandler_) redrawHandler_();
}

// Example: with azimuth and elevation both zero, (x, y, z) goes to (x, z), so the y axis points
// into the page.
std::array<double, 2> WaveManifoldPlotWindow::page(std::span<double const> q) {
  constexpr double degree = std::numbers::pi / 180.0;
  double const ca = std::cos(azimuthDegrees * degree);
  double const sa = std::sin(azimuthDegrees * degree);
  double const ce = std::cos(elevationDegrees * degree);
  double const se = std::sin(elevationDegrees * degree);
  return {ca * q[0] - sa * q[1], ce * q[2] + se * (sa * q[0] + ca * q[1])};
}

// A square plot of side pixels plus the legend column. The data box is the fixed page square of
// half-width pageHalfWidth, independent of the work area, which the wave-manifold map has already
// normalised.
grafon::PlotLayout WaveManifoldPlotWindow::layout(int side) {
  return grafon::PlotLayout(side + legendWidth, side, grafon::SvgOptions{}.margin,
                            {-pageHalfWidth, -pageHalfWidth, pageHalfWidth, pageHalfWidth}, legendWidth, true);
}

bool WaveManifoldPlotWindow::write_svg(std::string const& path) const {
  // The window's width is the side of the page square.
  grafon::PlotLayout const page = layout(w());
  grafon::SvgRenderer renderer;
  draw(renderer, page);
  grafon::SvgOptions options;
  options.width = page.width();
  options.height = page.height();
  options.view = page.view();
  options.title = title();
  return renderer.write_file(path, options);
}

void WaveManifoldPlotWindow::draw(grafon::Renderer& renderer, grafon::PlotLayout const& layout) const {
  grafon::SourceScene& scene = scene_.get();
  // Run before PictureLegend::of so stored results' drawings carry labels in the legend.
  PictureLegend::nameStored(scene);
  // Scene points are in the scene's space, so they pass through the projection first.
  PageMap const sceneView(&projection_, waveManifoldMap_);
  grafon::Canvas sceneCanvas(renderer, &sceneView);
  renderer.clip(layout.box());
  scene.draw(sceneCanvas);
  renderer.clip(std::nullopt);
  drawPageFrame(renderer, layout.box());

  // The axes live in the work area's space, the wave-manifold map's domain.
  AxesLabelsToggles const toggles = axesLabelsToggles_.values()[0];
  if (toggles.test(AxesLabelsToggles::axes)) {
    VecMat::DVec<3> const& lower = workArea_.values()[0];
    VecMat::DVec<3> const& upper = workArea_.values()[1];
    std::vector<std::string> const labels =
        toggles.test(AxesLabelsToggles::labels) ? names_ : std::vector<std::string>{};
    // Rebuilt on each draw from the current corners, in the map's domain.
    grafon::Scene axes(waveManifoldMap_.domain());
    if (toggles.test(AxesLabelsToggles::ticks))
      axes.add(grafon::Axes(axes.space(), std::span<double const>(lower.data_, 3),
                            std::span<double const>(upper.data_, 3), labels));
    else
      addPlainAxes(axes, lower, upper, labels);
    // Axis points already lie in the work area's space, so no projection is applied.
    PageMap const axesView(nullptr, waveManifoldMap_);
    grafon::Canvas axesCanvas(renderer, &axesView);
    // Drawn after the clip is lifted, so axes and their labels may extend beyond the page square.
    axes.actual()->draw(axesCanvas);
  }
  // The legend comes last, over everything else.
  PictureLegend::of(scene).draw(renderer, layout);
}
