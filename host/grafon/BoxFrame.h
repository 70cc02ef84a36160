// grafon::drawBoxFrame: the frame of a 2-D view rectangle, with ticks and
// axis names, as one figure "Frame" in the canvas's foreground colour.
//
// box = {xmin, ymin, xmax, ymax} in the canvas's view coordinates (the
// canvas's map, when it has one, is not used: the frame belongs to the
// view, not to a space).  Drawn: the four edges; along the lower edge the
// axis of the first coordinate and along the left edge that of the second,
// each with ticks at round values and the values outside the box
// (grafon::ActualAxis); names[0] beyond the right end of the lower edge and
// names[1] above the top of the left edge (a missing name is not drawn).
// A box with an empty or reversed side draws nothing.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "grafon/Renderer.h"

namespace grafon {

void drawBoxFrame(Renderer& renderer, std::array<double, 4> const& box, std::vector<std::string> const& names,
                  Color const& color = Color::FOREGROUND);

}  // namespace grafon
