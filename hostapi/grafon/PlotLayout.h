// grafon::PlotLayout: where a picture's plotted box and its legend stand on
// a page of pixels.
//
// The page is W x H pixels with a margin m all round; a legend column L
// pixels wide stands at its right, inside the margin.  The box
// [x0, x1] x [y0, y1] of view coordinates is drawn in the area left of the
// legend, (W - 2m - L) x (H - 2m) pixels, at the scales
//     sx = (W - 2m - L) / (x1 - x0),   sy = (H - 2m) / (y1 - y0),
// or, with one scale for both, s = min(sx, sy) and the box centred in the
// area.  view() is the rectangle of view coordinates that fills the page
// inside the margin at those scales,
//     [x0 - (bx - m) / sx, x0 + (W - m - bx) / sx] x
//     [y0 - (H - m - by) / sy, y0 + (by - m) / sy],
// (bx, by) the page position of the box's lower left corner (y down), so
// that a renderer that maps view() onto the page inside the margin (the
// SVG renderer with options.view = view(), a PageTransform with it) draws
// the box where this layout puts it.  at(px, py) is the view point of a
// page position, which places the legend in view coordinates.  A box with
// an empty or reversed side is widened to length 1 from its lower end; the
// area is at least one pixel each way.
//
// Defined in host/grafon/PlotLayout.cpp.
#pragma once

#include <array>

namespace grafon {

class PlotLayout {
 public:
  PlotLayout(int width, int height, int margin, std::array<double, 4> box, int legendWidth, bool oneScale);

  int width() const { return width_; }
  int height() const { return height_; }
  int margin() const { return margin_; }
  std::array<double, 4> const& box() const { return box_; }
  std::array<double, 4> view() const;
  // Pixels per unit of view coordinates across and up.
  double scale_x() const { return sx_; }
  double scale_y() const { return sy_; }
  std::array<double, 2> at(double px, double py) const;
  // The page position of a view point (y down).
  std::array<double, 2> page(double x, double y) const;
  // The legend column's left edge and its top, in page pixels.
  double legend_left() const { return width_ - margin_ - legendWidth_; }
  double legend_top() const { return margin_; }
  int legend_width() const { return legendWidth_; }

 private:
  int width_;
  int height_;
  int margin_;
  int legendWidth_;
  std::array<double, 4> box_;
  double sx_;
  double sy_;
  // The page position of the box's lower left corner.
  double bx_;
  double by_;
};

}  // namespace grafon
