// grafon::Color: a colour of the plotting toolkit, four floats in [0, 1]
// (red, green, blue, alpha), 16 bytes.
//
// The named colours are compile-time constants (constant-initialised, so
// any static initialiser may copy them).  FOREGROUND is the default colour
// of every scene object: black on the white page of the SVG renderer.
// The other named colours have their X11/CSS values.
//
// Defined in host/grafon/Color.cpp.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

namespace grafon {

class Color {
 public:
  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r_(red), g_(green), b_(blue), a_(alpha) {}

  // From 8-bit channels.
  static constexpr Color rgb8(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return Color(red / 255.0f, green / 255.0f, blue / 255.0f, 1.0f);
  }

  constexpr float red() const { return r_; }
  constexpr float green() const { return g_; }
  constexpr float blue() const { return b_; }
  constexpr float alpha() const { return a_; }

  // "#rrggbb" (channels clamped to [0, 1] and rounded to 8 bits).
  std::string hex() const;

  friend constexpr bool operator==(Color const&, Color const&) = default;

  static const Color FOREGROUND;
  static const Color BACKGROUND;
  static const Color BLACK;
  static const Color WHITE;
  static const Color RED;
  static const Color GREEN;
  static const Color BLUE;
  static const Color GRAY;
  static const Color YELLOW;
  static const Color SALMON;
  static const Color CYAN;
  static const Color MAGENTA;
  static const Color CORAL;
  static const Color SADDLEBROWN;
  static const Color DARKORANGE;

 private:
  float r_ = 0.0f;
  float g_ = 0.0f;
  float b_ = 0.0f;
  float a_ = 1.0f;
};

static_assert(sizeof(Color) == 16, "a grafon::Color is 16 bytes");

inline constexpr Color Color::FOREGROUND = Color::rgb8(0x00, 0x00, 0x00);
inline constexpr Color Color::BACKGROUND = Color::rgb8(0xff, 0xff, 0xff);
inline constexpr Color Color::BLACK = Color::rgb8(0x00, 0x00, 0x00);
inline constexpr Color Color::WHITE = Color::rgb8(0xff, 0xff, 0xff);
inline constexpr Color Color::RED = Color::rgb8(0xff, 0x00, 0x00);
inline constexpr Color Color::GREEN = Color::rgb8(0x00, 0x80, 0x00);
inline constexpr Color Color::BLUE = Color::rgb8(0x00, 0x00, 0xff);
inline constexpr Color Color::GRAY = Color::rgb8(0x80, 0x80, 0x80);
inline constexpr Color Color::YELLOW = Color::rgb8(0xff, 0xff, 0x00);
inline constexpr Color Color::SALMON = Color::rgb8(0xfa, 0x80, 0x72);
inline constexpr Color Color::CYAN = Color::rgb8(0x00, 0xff, 0xff);
inline constexpr Color Color::MAGENTA = Color::rgb8(0xff, 0x00, 0xff);
inline constexpr Color Color::CORAL = Color::rgb8(0xff, 0x7f, 0x50);
inline constexpr Color Color::SADDLEBROWN = Color::rgb8(0x8b, 0x45, 0x13);
inline constexpr Color Color::DARKORANGE = Color::rgb8(0xff, 0x8c, 0x00);

// The hex form, followed by the alpha when it is not 1.
std::ostream& operator<<(std::ostream& os, Color const& color);

}  // namespace grafon
