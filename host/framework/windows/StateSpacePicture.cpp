/*
 * Computes the view box and page layout of the 2-D state-space picture and draws a source scene
 * into any renderer. write_svg chains box, layout and draw to produce a file.
 */
#include "framework/windows/StateSpacePicture.h"

#include <algorithm>

#include "framework/model/Model.h"
#include "framework/model/Nerin.h"
#include "framework/windows/PictureLegend.h"
#include "grafon/BoxFrame.h"
#include "grafon/SvgRenderer.h"

namespace StateSpacePicture {

std::array<double, 4> box(Domain<2> const& domain, Domain<2> const& boundary) {
  auto const& dl = domain.lower().data_;
  auto const& du = domain.upper().data_;
  auto const& bl = boundary.lower().data_;
  auto const& bu = boundary.upper().data_;
  // Example: domain [0,1]x[0,1] and boundary [-0.5,0.8]x[0.2,2] give {-0.5, 0, 1, 2}.
  return {std::min(dl[0], bl[0]), std::min(dl[1], bl[1]), std::max(du[0], bu[0]), std::max(du[1], bu[1])};
}

grafon::PlotLayout layout(int width, int height, std::array<double, 4> const& box) {
  return grafon::PlotLayout(width, height, grafon::SvgOptions{}.margin, box, legendWidth, true);
}

void draw(grafon::Renderer& renderer, grafon::SourceScene& scene, grafon::Map const* viewMap,
          grafon::PlotLayout const& layout, std::vector<std::string> const& names) {
  PictureLegend::nameStored(scene);
  grafon::Canvas canvas(renderer, viewMap);
  renderer.clip(layout.box());
  scene.draw(canvas);
  // The clip is lifted before the frame and legend, which lie on or outside the box edge; drawing
  // them later also puts them over the scene.
  renderer.clip(std::nullopt);
  grafon::drawBoxFrame(renderer, layout.box(), names);
  PictureLegend::of(scene).draw(renderer, layout);
}

bool write_svg(Nerin& host, std::string const& path) {
  // The page size is fixed, whatever the window size.
  grafon::PlotLayout const plot = layout(pageWidth, pageHeight, box(host.model().modelDomain(), host.boundary()));
  grafon::SvgOptions picture;
  picture.width = pageWidth;
  picture.height = pageHeight;
  picture.view = plot.view();
  picture.title = host.sourceScene().space().name();
  grafon::SvgRenderer renderer;
  draw(renderer, host.sourceScene(), nullptr, plot, host.law().varNames());
  return renderer.write_file(path, picture);
}

}  // namespace StateSpacePicture
