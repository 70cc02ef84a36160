/*
 * Precomputes the scales and offsets that to_page and to_view use, from a page size, a margin and
 * a view rectangle.
 */
#include "gui/PageTransform.h"

#include <algorithm>

PageTransform::PageTransform(int width, int height, int margin, std::array<double, 4> view, bool keep_aspect)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), view_(view) {
  double const w = width_;
  double const h = height_;
  // At least one pixel stays between the margins: a 10 x 10 page caps the margin at 4.5, which
  // leaves 10 - 9 = 1 pixel.
  double const m = std::clamp(static_cast<double>(margin), 0.0, std::min(w, h) / 2.0 - 0.5);
  if (!(view_[2] > view_[0])) view_[2] = view_[0] + 1.0;
  if (!(view_[3] > view_[1])) view_[3] = view_[1] + 1.0;
  sx_ = (w - 2.0 * m) / (view_[2] - view_[0]);
  sy_ = (h - 2.0 * m) / (view_[3] - view_[1]);
  ox_ = m;
  oy_ = m;
  if (keep_aspect) {
    double const s = std::min(sx_, sy_);
    ox_ += ((w - 2.0 * m) - s * (view_[2] - view_[0])) / 2.0;
    oy_ += ((h - 2.0 * m) - s * (view_[3] - view_[1])) / 2.0;
    sx_ = sy_ = s;
  }
}
