// PageTransform: where a view rectangle lands on a page of pixels, the
// same placement as the SVG renderer's (SvgRenderer.h, SvgOptions).
//
// With the page W x H pixels, the margin m clamped to [0, min(W, H)/2 - 1/2]
// and the view [x0, x1] x [y0, y1] (an empty or reversed side widened to
// length 1 from its lower end), a view point (x, y) lands at
//     px = ox + (x - x0) sx,        py = H - oy - (y - y0) sy,
// sx = (W - 2m)/(x1 - x0), sy = (H - 2m)/(y1 - y0), ox = oy = m; with the
// aspect kept both scales are min(sx, sy) and the view is centred inside
// the margin.  Page coordinates are continuous, y down: pixel (i, j)
// covers [i, i + 1) x [j, j + 1), so a point is drawn in pixel
// (floor(px), floor(py)) and the centre of pixel (i, j) is
// (i + 1/2, j + 1/2).  to_view inverts to_page.
#pragma once

#include <array>

class PageTransform {
 public:
  PageTransform(int width, int height, int margin, std::array<double, 4> view, bool keep_aspect);

  std::array<double, 2> to_page(double x, double y) const {
    return {ox_ + (x - view_[0]) * sx_, height_ - oy_ - (y - view_[1]) * sy_};
  }
  std::array<double, 2> to_view(double px, double py) const {
    return {view_[0] + (px - ox_) / sx_, view_[1] + (height_ - oy_ - py) / sy_};
  }

  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_;
  int height_;
  std::array<double, 4> view_;
  double sx_;
  double sy_;
  double ox_;
  double oy_;
};
