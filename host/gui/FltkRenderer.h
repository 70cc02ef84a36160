// FltkRenderer: a renderer that draws the figures it is given at once with
// FLTK's drawing functions, on the current surface (a window in its draw(),
// or an image surface), the view placed on the page as PageTransform says.
//
// It draws what the SVG renderer writes, the same way:
//   polylines  lines 2 pixels wide (the SVG's 1.5, rounded), round joins,
//              dashed by line style as the SVG's dash arrays in whole
//              pixels: dash 6 4, dot 2 3, dash-dot 6 3 2 3, dash-dot-dot
//              6 3 2 3 2 3 (other codes solid); split where a vertex is
//              not finite;
//   segments   lines 1 pixel wide, a pair skipped when a point is not finite;
//   polygons   filled, then outlined 1 pixel wide; skipped when a vertex is
//              not finite;
//   markers    discs of radius 3.5 in the fill colour with a 1-pixel edge;
//   texts      Helvetica (sans-serif) of the size given, placed by the
//              placement code as the SVG's text-anchor and baseline: start,
//              middle or end at the anchor; hanging below it, centred on
//              it, or standing on it.
// A point lands in pixel (floor(px), floor(py)) of its page position.
// Colours are the SVG's 8-bit channels; a colour that is not opaque is
// blended with the page's background by its alpha, as it shows on the
// empty page.  Everything is clipped to the page widened by a guard band,
// so that far-away points never reach the display's 16-bit coordinates,
// and, while a clip rectangle is set, to that rectangle's place on the page
// (lines and polygons cut, markers and texts kept by their anchor).  A
// text whose code asks to keep clear of its marker is moved as
// grafon::Align::placed says.
// begin, end, the groups and erase do nothing: a window draws its whole scene anew each
// time.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include <FL/Enumerations.H>

#include "grafon/Clip.h"
#include "grafon/Color.h"
#include "grafon/Renderer.h"
#include "gui/PageTransform.h"

class FltkRenderer : public grafon::Renderer {
 public:
  explicit FltkRenderer(PageTransform const& page, grafon::Color background = grafon::Color::BACKGROUND)
      : page_(page), background_(background) {}

  // The FLTK colour a scene colour is drawn in.
  static Fl_Color fltk_color(grafon::Color const& color, grafon::Color const& background);

  // Fills the page with the background colour.
  void clear() const;

  void begin(void const* owner, std::string_view kind) override;
  void end() override;
  void polyline(std::span<double const> xy, grafon::Color const& color, int line_style) override;
  void segments(std::span<double const> xy, grafon::Color const& color) override;
  void polygon(std::span<double const> xy, grafon::Color const& edge, grafon::Color const& fill) override;
  void marker(double x, double y, grafon::Color const& fill, grafon::Color const& edge) override;
  void text(double x, double y, std::string_view text, int size, int alignment, grafon::Color const& color) override;
  void erase(void const* owner) override;
  void begin_group(std::string_view name) override;
  void end_group() override;
  void clip(std::optional<std::array<double, 4>> const& rect) override;

 private:
  void set_color(grafon::Color const& color) const;
  // Where figures may be drawn, in page coordinates.
  grafon::ClipRect bounds() const;

  PageTransform page_;
  grafon::Color background_;
  std::optional<std::array<double, 4>> clip_;
};
