/*
 * Writes an RgbImage to a PNG file with libpng and reports any failure as false. write_png checks
 * the image's size, owns the FILE and closes it on every path after opening it. The inner write
 * owns the libpng structures and frees them both on the normal path and on the setjmp error path.
 */
#include "gui/PngFile.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

namespace {

// Every libpng failure ends in longjmp back to write_png.
bool write(std::FILE* file, RgbImage const& image) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // Row y starts 3 * width * y bytes into the buffer; for example, row 2 of a 100-pixel-wide image
  // starts at byte 600.
  std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y)
    rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(
        image.rgb.data() + 3 * static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width));
  // A failing libpng call comes back here with a nonzero value, and the structures are freed
  // before returning false.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool write_png(std::string const& path, RgbImage const& image) {
  // Rejects empty images and any buffer of the wrong size; for example, a 2 x 2 image needs
  // exactly 12 bytes.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgb.size() != 3 * static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
    return false;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  bool const written = write(file, image);
  // A failing close also counts as failure, because buffered bytes may not have reached the file.
  bool const closed = std::fclose(file) == 0;
  return written && closed;
}
