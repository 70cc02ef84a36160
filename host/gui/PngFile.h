// write_png(path, image): the image as an 8-bit RGB PNG file (libpng, no
// interlacing), so that a person can look at it; false when the file
// cannot be opened or written.
#pragma once

#include <string>

#include "gui/RgbImage.h"

bool write_png(std::string const& path, RgbImage const& image);
