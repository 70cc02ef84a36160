// grafon::RecordingRenderer: a renderer that keeps one text line per call,
// for tests.  Lines (numbers in the shortest "%g" form, colours as hex):
//   "begin <kind>"                         "end"
//   "polyline <colour> <style>: x y x y ..."
//   "segments <colour>: x y x y ..."
//   "polygon <edge> <fill>: x y ..."
//   "marker <fill> <edge>: x y"
//   "text <colour> <size> <alignment> \"text\": x y"
//   "erase <kind of the owner's last figure, or ?>"
//   "group <name>"                         "end group"
//   "clip x0 y0 x1 y1"                     "clip none"
#pragma once

#include <map>
#include <string>
#include <vector>

#include "grafon/Renderer.h"

namespace grafon {

class RecordingRenderer : public Renderer {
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

  std::vector<std::string> const& lines() const { return lines_; }
  void clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
  std::map<void const*, std::string> kinds_;
};

}  // namespace grafon
