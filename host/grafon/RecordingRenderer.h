// grafon::RecordingRenderer: a renderer that keeps one text line per call,
// for tests.  Lines (numbers in the shortest "%g" form, colours as hex):
//   "begin <kind>"                         "end"
//   "polyline <colour> <style>: x y x y ..."
//   "segments <colour>: x y x y ..."
//   "polygon <edge> <fill>: x y ..."
//   "marker <fill> <edge>: x y"
//   "text <colour> <size> <alignment> \"text\": x y"
//   "erase <kind of the owner's last figure, or ?>"
#pragma once

#include <map>
#include <string>
#include <vector>

#include "grafon/Renderer.h"

namespace grafon {

class RecordingRenderer : public Renderer {
 public:
  void begin(const void* owner, std::string_view kind) override;
  void end() override;
  void polyline(std::span<const double> xy, const Color& color, int line_style) override;
  void segments(std::span<const double> xy, const Color& color) override;
  void polygon(std::span<const double> xy, const Color& edge, const Color& fill) override;
  void marker(double x, double y, const Color& fill, const Color& edge) override;
  void text(double x, double y, std::string_view text, int size, int alignment, const Color& color) override;
  void erase(const void* owner) override;

  const std::vector<std::string>& lines() const { return lines_; }
  void clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
  std::map<const void*, std::string> kinds_;
};

}  // namespace grafon
