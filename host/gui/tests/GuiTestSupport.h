// Test helpers for the GUI: the display opened once per test program (tests
// that need one skip when DISPLAY is not set), an event pump with a time
// limit, colours as 8-bit triples, and a PNG file read back.
#pragma once

#include <FL/Fl.H>
#include <png.h>

#include <array>
#include <chrono>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "grafon/Color.h"
#include "gui/GuiSession.h"
#include "gui/RgbImage.h"

namespace gui_test {

using Rgb = std::array<std::uint8_t, 3>;

inline bool displayOpen() {
  static bool const open = [] {
    std::string why;
    return GuiSession::openDisplay(why);
  }();
  return open;
}

// Pumps events until the condition holds; false when 10 s passed first.
inline bool pumpUntil(std::function<bool()> const& done) {
  auto const start = std::chrono::steady_clock::now();
  while (!done()) {
    if (std::chrono::steady_clock::now() - start > std::chrono::seconds(10)) return false;
    Fl::wait(0.02);
  }
  return true;
}

// The 8-bit channels a scene colour names (its "#rrggbb" form).
inline Rgb rgb(grafon::Color const& color) {
  const std::string hex = color.hex();
  auto channel = [&hex](int i) {
    return static_cast<std::uint8_t>(std::stoi(hex.substr(1 + 2 * i, 2), nullptr, 16));
  };
  return {channel(0), channel(1), channel(2)};
}

// What an FLTK colour is on a true-colour display.
inline Rgb rgb(Fl_Color color) {
  std::uint8_t r = 0, g = 0, b = 0;
  Fl::get_color(color, r, g, b);
  return {r, g, b};
}

// Reads an 8-bit RGB PNG file: its size and pixels; false when it is not one.
inline bool readPng(std::string const& path, RgbImage& image) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  bool ok = false;
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_read_info(png, info);
    if (png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB && png_get_bit_depth(png, info) == 8) {
      image.width = static_cast<int>(png_get_image_width(png, info));
      image.height = static_cast<int>(png_get_image_height(png, info));
      const std::size_t row = 3 * static_cast<std::size_t>(image.width);
      image.rgb.assign(row * static_cast<std::size_t>(image.height), 0);
      for (int y = 0; y < image.height; ++y) png_read_row(png, image.rgb.data() + row * y, nullptr);
      ok = true;
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return ok;
}

}  // namespace gui_test

#define SKIP_WITHOUT_DISPLAY() \
  if (!gui_test::displayOpen()) GTEST_SKIP() << "no display: DISPLAY is not set or cannot be opened"
