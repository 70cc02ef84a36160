#include "gui/WindowLayout.h"

#include <algorithm>

namespace {

// The largest square side at most `wanted` that fits into room x room
// pixels (a picture with controls of height controlsH below it).
int squareSide(int wanted, int roomW, int roomH, int controlsH) {
  return std::min({wanted, roomW, roomH - controlsH});
}

}  // namespace

WindowLayout WindowLayout::on(WindowRect const& screen, Sizes const& sizes) {
  int const right = screen.x + screen.w - gap;
  int const bottom = screen.y + screen.h - gap;
  int const top = screen.y + titleBar;
  WindowLayout layout;

  // The panels at the top left, cut to the work area's height.
  layout.panels = {screen.x + gap, top, sizes.panelsW, std::max(1, std::min(sizes.panelsH, bottom - top))};

  // The view right of them, shrunk (aspect kept) to fit.
  int const viewX = layout.panels.x + layout.panels.w + gap;
  double scale = 1.0;
  if (sizes.viewW > 0 && sizes.viewH > 0) {
    scale = std::min(
        {1.0, static_cast<double>(right - viewX) / sizes.viewW, static_cast<double>(bottom - top) / sizes.viewH});
    scale = std::max(scale, 0.25);
  }
  layout.view = {viewX, top, std::max(1, static_cast<int>(sizes.viewW * scale)),
                 std::max(1, static_cast<int>(sizes.viewH * scale))};

  if (sizes.pictureSide <= 0) return layout;
  // The 3-D window beside the view or below it, where its picture is larger.
  int const besideX = layout.view.x + layout.view.w + gap;
  int const beside = squareSide(sizes.pictureSide, right - besideX - sizes.legendW, bottom - top, sizes.controlsH);
  int const belowY = layout.view.y + layout.view.h + gap + titleBar;
  int const below = squareSide(sizes.pictureSide, right - viewX - sizes.legendW, bottom - belowY, sizes.controlsH);
  if (beside >= below) {
    int const side = std::max(beside, sizes.minSide);
    layout.view3d = {besideX, top, side + sizes.legendW, side + sizes.controlsH};
  } else {
    int const side = std::max(below, sizes.minSide);
    layout.view3d = {viewX, belowY, side + sizes.legendW, side + sizes.controlsH};
  }
  return layout;
}
