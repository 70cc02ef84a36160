#include "grafon/RecordingRenderer.h"

#include <sstream>

namespace grafon {

namespace {
std::string coords(std::span<const double> xy) {
  std::ostringstream os;
  for (std::size_t i = 0; i < xy.size(); ++i) os << (i ? " " : "") << xy[i];
  return os.str();
}
}  // namespace

void RecordingRenderer::begin(const void* owner, std::string_view kind) {
  kinds_[owner] = std::string(kind);
  lines_.push_back("begin " + std::string(kind));
}

void RecordingRenderer::end() { lines_.push_back("end"); }

void RecordingRenderer::polyline(std::span<const double> xy, const Color& color, int line_style) {
  lines_.push_back("polyline " + color.hex() + " " + std::to_string(line_style) + ": " + coords(xy));
}

void RecordingRenderer::segments(std::span<const double> xy, const Color& color) {
  lines_.push_back("segments " + color.hex() + ": " + coords(xy));
}

void RecordingRenderer::polygon(std::span<const double> xy, const Color& edge, const Color& fill) {
  lines_.push_back("polygon " + edge.hex() + " " + fill.hex() + ": " + coords(xy));
}

void RecordingRenderer::marker(double x, double y, const Color& fill, const Color& edge) {
  const double xy[2] = {x, y};
  lines_.push_back("marker " + fill.hex() + " " + edge.hex() + ": " + coords(xy));
}

void RecordingRenderer::text(double x, double y, std::string_view text, int size, int alignment,
                             const Color& color) {
  const double xy[2] = {x, y};
  lines_.push_back("text " + color.hex() + " " + std::to_string(size) + " " + std::to_string(alignment) + " \"" +
                   std::string(text) + "\": " + coords(xy));
}

void RecordingRenderer::erase(const void* owner) {
  const auto it = kinds_.find(owner);
  lines_.push_back("erase " + (it == kinds_.end() ? std::string("?") : it->second));
}

}  // namespace grafon
