// grafon::Renderer: the one drawing interface of the plotting toolkit, and
// grafon::Canvas, what the actual scene objects draw on.
//
// A renderer receives figures in 2-D view coordinates (x to the right, y
// up), as flat spans x0 y0 x1 y1 ...  Every primitive between begin(owner,
// kind) and end() belongs to the figure of that owner (the actual object
// that draws it; kind is its name()); erase(owner) takes away every figure
// of that owner drawn so far.  Figures between begin_group(name) and
// end_group() belong to the drawing of one named thing (a locus, by its
// name), so that a reader of the picture can find them.  clip(rect) cuts
// everything drawn after it to the rectangle {xmin, ymin, xmax, ymax} of
// view coordinates (nothing of it outside, markers and texts by their
// anchor); clip(nullopt) stops the cutting.  Renderers here: SvgRenderer (writes a 2-D
// scene as an SVG file) and RecordingRenderer (keeps a text log of the
// calls, for tests).  An on-screen renderer implements the same interface.
//
// A canvas pairs a renderer with an optional view map from the drawn
// objects' space: a point is drawn at the first two numbers of view(point),
// or without a view at its first two coordinates (0 for a missing one).
// Objects whose colour has not been set draw in the canvas's foreground
// colour (FOREGROUND unless changed).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "grafon/Color.h"

namespace grafon {

class Map;

class Renderer {
 public:
  virtual ~Renderer();

  virtual void begin(void const* owner, std::string_view kind) = 0;
  virtual void end() = 0;
  // An open line through the points, in a line style code (Attribute.h).
  virtual void polyline(std::span<double const> xy, Color const& color, int line_style) = 0;
  // Separate straight segments: points 2k and 2k + 1 are joined.
  virtual void segments(std::span<double const> xy, Color const& color) = 0;
  // A closed, filled polygon.
  virtual void polygon(std::span<double const> xy, Color const& edge, Color const& fill) = 0;
  // A point marker.
  virtual void marker(double x, double y, Color const& fill, Color const& edge) = 0;
  // A text placed at (x, y) by a placement code (TextLayout.h); size in
  // pixels.
  virtual void text(double x, double y, std::string_view text, int size, int alignment, Color const& color) = 0;
  virtual void erase(void const* owner) = 0;
  virtual void begin_group(std::string_view name) = 0;
  virtual void end_group() = 0;
  virtual void clip(std::optional<std::array<double, 4>> const& rect) = 0;
};

class Canvas {
 public:
  explicit Canvas(Renderer& renderer, Map const* view = nullptr, Color foreground = Color::FOREGROUND)
      : renderer_(renderer), view_(view), foreground_(foreground) {}

  Renderer& renderer() const { return renderer_; }
  Map const* view() const { return view_; }
  Color const& foreground() const { return foreground_; }
  void set_foreground(Color const& color) { foreground_ = color; }

  // The colour an object draws with: its own when set, else the foreground.
  Color const& pick(Color const& own, bool set) const { return set ? own : foreground_; }

  // The view position of one point of the drawn objects' space.  With a
  // view, the point must hold as many numbers as the view's domain
  // dimension (else std::domain_error("incompatible map dimension")).
  std::array<double, 2> project(std::span<double const> point) const;
  // Every vertex (vertex-major, d numbers each) projected: x0 y0 x1 y1 ...
  std::vector<double> project_all(std::span<double const> coords, std::size_t d) const;

 private:
  Renderer& renderer_;
  Map const* view_;
  Color foreground_;
};

// begin(owner, kind) on construction, end() on destruction.
class Figure {
 public:
  Figure(Canvas const& canvas, void const* owner, std::string_view kind) : renderer_(canvas.renderer()) {
    renderer_.begin(owner, kind);
  }
  Figure(Figure const&) = delete;
  Figure& operator=(Figure const&) = delete;
  ~Figure() { renderer_.end(); }

 private:
  Renderer& renderer_;
};

}  // namespace grafon
