// grafon::SvgRenderer: a headless renderer that keeps the figures it is
// given and writes them as one SVG picture, so that a person can open any
// scene in a browser or an image viewer.
//
// The picture: a white page of the chosen size; the view rectangle (given,
// or the extent of everything drawn) fills the page inside the margin, y
// up; each object's figure is one <g class="Kind"> element holding
//   polylines  <polyline fill="none" stroke="#rrggbb" ...>, dashed by line
//              style (a polyline is split where a vertex is not finite);
//   segments   one <path d="M.. L.. M.. L..">;
//   polygons   <polygon fill=.. stroke=..>;
//   markers    <circle r="3.5">;
//   texts      <text> with text-anchor and dominant-baseline from the
//              placement code, the text XML-escaped (valid UTF-8 kept,
//              each ill-formed byte sequence written as U+FFFD).
// Figures appear in drawing order; erase(owner) removes an owner's
// figures.  Numbers are written with two decimals, in pixels.
//
// The figures of a named group stand in one
//   <g class="locus" id="locus-K" data-name="NAME">
// (K counts the groups from 1).  Figures drawn while a clip rectangle is
// set stand in a <g clip-path="url(#clip-K)"> whose <clipPath> (defined
// in <defs>) is the rectangle's place on the page, and are cut to it
// geometrically too: no vertex of a line, segment or polygon lies outside
// it, and a marker or text whose anchor lies outside is left out.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "grafon/Renderer.h"

namespace grafon {

class GeomObj;
class Map;

struct SvgOptions {
  int width = 800;
  int height = 600;
  int margin = 40;
  // xmin, ymin, xmax, ymax of the view; the drawn extent when absent.
  std::optional<std::array<double, 4>> view;
  // One scale for x and y (the view centred on the page).
  bool keep_aspect = false;
  Color background = Color::BACKGROUND;
  std::string title;
};

class SvgRenderer : public Renderer {
 public:
  void begin(void const* owner, std::string_view kind) override;
  void end() override;
  void polyline(std::span<double const> xy, Color const& color, int line_style) override;
  void segments(std::span<double const> xy, Color const& color) override;
  void polygon(std::span<double const> xy, Color const& edge, Color const& fill) override;
  void marker(double x, double y, Color const& fill, Color const& edge) override;
  void text(double x, double y, std::string_view text, int size, int alignment, Color const& color) override;
  void erase(void const* owner) override;
  void begin_group(std::string_view name) override;
  void end_group() override;
  void clip(std::optional<std::array<double, 4>> const& rect) override;

  // Forgets everything drawn.
  void reset();
  std::size_t primitive_count() const { return items_.size(); }

  // xmin, ymin, xmax, ymax of the finite points drawn ({0, 0, 1, 1} when
  // nothing was drawn; a zero extent is widened by 0.5 on each side).
  std::array<double, 4> extent() const;

  void write(std::ostream& os, SvgOptions const& options = {}) const;
  // Writes the picture to a file; false when the file cannot be written.
  bool write_file(std::string const& path, SvgOptions const& options = {}) const;

 private:
  enum class Kind { polyline, segments, polygon, marker, text };
  struct Item {
    Kind kind;
    std::size_t group;
    std::size_t named;
    std::size_t clip;
    void const* owner;
    std::vector<double> xy;
    Color first;
    Color second;
    int style = 0;
    int size = 0;
    std::string text;
  };
  struct Open {
    std::size_t group;
    void const* owner;
  };
  Item& add(Kind kind);

  std::vector<Item> items_;
  std::vector<std::string> groupKinds_;
  std::vector<Open> open_;
  std::vector<std::string> names_;
  std::vector<std::size_t> openNames_;
  std::vector<std::array<double, 4>> clips_;
  std::optional<std::size_t> clip_;
};

// Draws obj (through view when given) into a new SVG renderer and writes
// the picture to path; false when the file cannot be written.
bool write_svg(GeomObj const& obj, std::string const& path, Map const* view = nullptr,
               SvgOptions const& options = {});

}  // namespace grafon
