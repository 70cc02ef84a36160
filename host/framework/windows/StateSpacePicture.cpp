#include "framework/windows/StateSpacePicture.h"

#include <algorithm>

#include "framework/model/Model.h"
#include "framework/model/Nerin.h"
#include "grafon/BoxFrame.h"
#include "grafon/SvgRenderer.h"
#include "scene/ActualGeomObj.h"

namespace StateSpacePicture {

std::array<double, 4> box(Domain<2> const& domain, Domain<2> const& boundary) {
  auto const& dl = domain.lower().data_;
  auto const& du = domain.upper().data_;
  auto const& bl = boundary.lower().data_;
  auto const& bu = boundary.upper().data_;
  return {std::min(dl[0], bl[0]), std::min(dl[1], bl[1]), std::max(du[0], bu[0]), std::max(du[1], bu[1])};
}

void draw(grafon::Renderer& renderer, grafon::GeomObj const& scene, grafon::Map const* viewMap,
          std::array<double, 4> const& box, std::vector<std::string> const& names) {
  grafon::Canvas canvas(renderer, viewMap);
  if (scene.actual()) scene.actual()->draw(canvas);
  grafon::drawBoxFrame(renderer, box, names);
}

bool write_svg(Nerin& host, std::string const& path) {
  grafon::SvgOptions picture;
  picture.view = box(host.model().modelDomain(), host.boundary());
  picture.title = host.sourceScene().space().name();
  grafon::SvgRenderer renderer;
  draw(renderer, host.sourceScene(), nullptr, *picture.view, host.law().varNames());
  return renderer.write_file(path, picture);
}

}  // namespace StateSpacePicture
