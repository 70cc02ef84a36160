/*
 * Maps between page pixels (y down) and plot coordinates (y up) for a plot area inside a margin,
 * with a legend strip reserved at the right. The constructor fixes the scales sx_ and sy_ and the
 * page point (bx_, by_) of the box's lower-left corner. at() and page() are inverse affine maps
 * built on these, and view() uses at() to report the plot coordinates at the margin corners.
 */
#include "grafon/PlotLayout.h"

#include <algorithm>

namespace grafon {

PlotLayout::PlotLayout(int width, int height, int margin, std::array<double, 4> box, int legendWidth, bool oneScale)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      margin_(std::clamp(margin, 0, std::max(0, std::min(width_, height_) / 2 - 1))),
      legendWidth_(std::clamp(legendWidth, 0, std::max(0, width_ - 2 * margin_ - 1))),
      box_(box) {
  if (!(box_[2] > box_[0])) box_[2] = box_[0] + 1.0;
  if (!(box_[3] > box_[1])) box_[3] = box_[1] + 1.0;
  double const areaW = std::max(1.0, static_cast<double>(width_ - 2 * margin_ - legendWidth_));
  double const areaH = std::max(1.0, static_cast<double>(height_ - 2 * margin_));
  sx_ = areaW / (box_[2] - box_[0]);
  sy_ = areaH / (box_[3] - box_[1]);
  double ox = 0.0, oy = 0.0;
  // Example: 200 by 100 pixels, margin 10, no legend, box {0, 0, 10, 5} gives sx_ 18 and sy_ 16.
  // With oneScale, s = 16 and ox = (180 - 160) / 2 = 10, so bx_ = 20 and by_ = 90.
  if (oneScale) {
    double const s = std::min(sx_, sy_);
    ox = (areaW - s * (box_[2] - box_[0])) / 2.0;
    oy = (areaH - s * (box_[3] - box_[1])) / 2.0;
    sx_ = sy_ = s;
  }
  bx_ = margin_ + ox;
  by_ = height_ - margin_ - oy;
}

std::array<double, 4> PlotLayout::view() const {
  auto const lower = at(margin_, height_ - margin_);
  auto const upper = at(width_ - margin_, margin_);
  return {lower[0], lower[1], upper[0], upper[1]};
}

std::array<double, 2> PlotLayout::at(double px, double py) const {
  return {box_[0] + (px - bx_) / sx_, box_[1] + (by_ - py) / sy_};
}

std::array<double, 2> PlotLayout::page(double x, double y) const {
  return {bx_ + (x - box_[0]) * sx_, by_ - (y - box_[1]) * sy_};
}

}  // namespace grafon
