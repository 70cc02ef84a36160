/*
 * Gives the text forms of a Color: #rrggbb built from its channels, and stream output that adds
 * /alpha when the colour is not opaque.
 */
#include "grafon/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace grafon {

namespace {
int byte(float channel) {
  // NaN becomes 0 and each channel is clamped to [0,1]; 0.5 gives lround(127.5) = 128.
  float const c = std::clamp(std::isnan(channel) ? 0.0f : channel, 0.0f, 1.0f);
  return static_cast<int>(std::lround(c * 255.0f));
}
}  // namespace

std::string Color::hex() const {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(r_), byte(g_), byte(b_));
  return text;
}

std::ostream& operator<<(std::ostream& os, Color const& color) {
  os << color.hex();
  if (color.alpha() != 1.0f) os << "/" << color.alpha();
  return os;
}

}  // namespace grafon
