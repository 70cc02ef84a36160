// StateSpacePicture: how the host shows a model's state space, alike in the
// 2-D view on screen and in the --svg picture.
//
//   box(domain, boundary)   the view rectangle {xmin, ymin, xmax, ymax}: the
//                           smallest box that holds the model's plotting
//                           domain and its state-space box (where the loci
//                           are computed), so that nothing the loci and
//                           their markers draw is cut off;
//   layout(w, h, box)       the box on a page of w x h pixels with the SVG
//                           renderer's margin and a legend column of
//                           legendWidth pixels at the right, u and v at one
//                           scale (grafon::PlotLayout);
//   draw(renderer, scene, viewMap, layout, names)
//                           the scene through the view map, cut to the box
//                           (the renderer's clip), its named drawings as
//                           groups (stored results' unnamed drawings named
//                           first, PictureLegend::nameStored); then the box's frame with ticks and the
//                           axis names (grafon::drawBoxFrame) and the
//                           legend of the scene (PictureLegend) beside it;
//   write_svg(host, path)   the host's source scene drawn so over
//                           box(model's domain, host's boundary) with the
//                           law's variable names on a page of pageWidth x
//                           pageHeight pixels, titled by the scene's space
//                           name; false when the file cannot be written.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "grafon/Map.h"
#include "grafon/PlotLayout.h"
#include "grafon/Renderer.h"
#include "grafon/SourceScene.h"
#include "numerics/basics/Domain.h"

class Nerin;

namespace StateSpacePicture {

inline constexpr int legendWidth = 220;
inline constexpr int pageWidth = 1000;
inline constexpr int pageHeight = 600;

std::array<double, 4> box(Domain<2> const& domain, Domain<2> const& boundary);

grafon::PlotLayout layout(int width, int height, std::array<double, 4> const& box);

void draw(grafon::Renderer& renderer, grafon::SourceScene& scene, grafon::Map const* viewMap,
          grafon::PlotLayout const& layout, std::vector<std::string> const& names);

bool write_svg(Nerin& host, std::string const& path);

}  // namespace StateSpacePicture
