/*
 * Draws the frame of a view rectangle: ActualAxis draws the lower and left edges with their ticks
 * and names, and plain segments close the top and right edges.
 */
#include "grafon/BoxFrame.h"

#include "grafon/ActualAxes.h"
#include "grafon/Space.h"

namespace grafon {

void drawBoxFrame(Renderer& renderer, std::array<double, 4> const& box, std::vector<std::string> const& names,
                  Color const& color) {
  auto const [x0, y0, x1, y1] = box;
  // The negated comparisons also reject NaN corners.
  if (!(x1 > x0) || !(y1 > y0)) return;
  const Space view("view", 2);
  auto name = [&names](std::size_t k) { return k < names.size() ? names[k] : std::string(); };
  const ActualAxis lower(view, {x0, y0}, {x1, y0}, x0, x1, name(0));
  const ActualAxis left(view, {x0, y0}, {x0, y1}, y0, y1, name(1));

  Canvas canvas(renderer, nullptr, color);
  // Its address is the owner passed to Figure, and it is the same for every frame drawn.
  static char const owner = 0;
  Figure figure(canvas, &owner, "Frame");
  lower.emit(canvas, color);
  left.emit(canvas, color);
  // Two segments as x,y pairs: the top edge from (x0,y1) to (x1,y1) and the right edge from
  // (x1,y0) to (x1,y1).
  const std::vector<double> topAndRight{x0, y1, x1, y1, x1, y0, x1, y1};
  renderer.segments(topAndRight, color);
}

}  // namespace grafon
