/*
 * Maps a viscous-signs type to a plot colour: a few named types get fixed colours, and each other
 * type in the range 5 to 53 gets a colour computed from its value.
 */
#include "framework/classification/ClassificationColor.h"

#include <array>

grafon::Color ClassificationColor::viscSignsTypeToColor(ViscSignsType type) {
  using grafon::Color;
  int const value = static_cast<int>(type);
  switch (type) {
    case ViscSignsType::Trivial: return Color::GRAY;
    case ViscSignsType::LeftSonic:
    case ViscSignsType::RightSonic: return Color::DARKORANGE;
    case ViscSignsType::DoubleSonic: return Color::SADDLEBROWN;
    case ViscSignsType::Infinite: return Color::MAGENTA;
    default: break;
  }
  // Only 5 to 53 are computed, which is 49 = 7 x 7 values; any other type not named above gets the
  // foreground colour.
  if (value < 5 || value > 53) return Color::FOREGROUND;
  // One hue per kind of the left state (no two proportional), one
  // brightness per kind of the right state.
  static constexpr std::array<std::array<float, 3>, 7> hues{{{1.0f, 0.0f, 0.0f},
                                                             {0.0f, 0.0f, 1.0f},
                                                             {0.0f, 1.0f, 0.0f},
                                                             {1.0f, 0.5f, 0.0f},
                                                             {0.0f, 0.6f, 1.0f},
                                                             {0.6f, 0.0f, 1.0f},
                                                             {0.6f, 0.6f, 0.2f}}};
  // Example: value 20 gives left = 15 / 7 = 2 and right = 15 % 7 = 1, so the hue is {0, 1, 0} at
  // brightness 0.45 + 0.08 = 0.53, which is Color(0, 0.53, 0); brightness runs from 0.45 to 0.93.
  int const left = (value - 5) / 7;
  int const right = (value - 5) % 7;
  float const brightness = 0.45f + 0.08f * static_cast<float>(right);
  auto const& hue = hues[static_cast<std::size_t>(left)];
  return Color(hue[0] * brightness, hue[1] * brightness, hue[2] * brightness);
}
