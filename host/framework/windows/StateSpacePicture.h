// StateSpacePicture: how the host shows a model's state space, alike in the
// 2-D view on screen and in the --svg picture.
//
//   box(domain, boundary)   the view rectangle {xmin, ymin, xmax, ymax}: the
//                           smallest box that holds the model's plotting
//                           domain and its state-space box (where the loci
//                           are computed), so that nothing the loci and
//                           their markers draw is cut off;
//   draw(renderer, scene, viewMap, box, names)
//                           the scene through the view map, then the box's
//                           frame with ticks and the axis names
//                           (grafon::drawBoxFrame);
//   write_svg(host, path)   the host's source scene drawn so over
//                           box(model's domain, host's boundary) with the
//                           law's variable names, on the SVG renderer's
//                           default page, titled by the scene's space name;
//                           false when the file cannot be written.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "grafon/Map.h"
#include "grafon/Renderer.h"
#include "numerics/basics/Domain.h"
#include "scene/Handles.h"

class Nerin;

namespace StateSpacePicture {

std::array<double, 4> box(Domain<2> const& domain, Domain<2> const& boundary);

void draw(grafon::Renderer& renderer, grafon::GeomObj const& scene, grafon::Map const* viewMap,
          std::array<double, 4> const& box, std::vector<std::string> const& names);

bool write_svg(Nerin& host, std::string const& path);

}  // namespace StateSpacePicture
