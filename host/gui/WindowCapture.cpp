/*
 * Copies a window's pixels, redrawn on an offscreen image surface, into a packed 3-byte-per-pixel
 * RgbImage.
 */
#include "gui/WindowCapture.h"

#include <FL/Fl_Device.H>
#include <FL/Fl_Image.H>
#include <FL/Fl_Image_Surface.H>
#include <FL/Fl_Window.H>

#include <memory>

#include <tessik/Check.h>

RgbImage capture(Fl_Window& window) {
  RgbImage image;
  image.width = window.w();
  image.height = window.h();
  std::unique_ptr<Fl_RGB_Image> drawn;
  {
    Fl_Image_Surface surface(image.width, image.height);
    surface.set_current();
    surface.draw(&window, 0, 0);
    drawn.reset(surface.image());
    // The display is made current again so that later drawing reaches the screen.
    Fl_Display_Device::display_device()->set_current();
  }
  TESSIK_CHECK(drawn && drawn->w() == image.width && drawn->h() == image.height && drawn->d() >= 3,
               "an image surface gives an RGB image of its own size");
  int const depth = drawn->d();
  // An ld() of 0 means the rows are packed with no padding.
  int const stride = drawn->ld() ? drawn->ld() : image.width * depth;
  auto const* data = reinterpret_cast<unsigned char const*>(drawn->data()[0]);
  image.rgb.resize(3 * static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
  std::size_t at = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      for (int c = 0; c < 3; ++c) image.rgb[at++] = data[y * stride + x * depth + c];
  return image;
}
