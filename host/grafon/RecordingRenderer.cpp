/*
 * Turns each renderer call into one line of lines_. It also remembers, for each owner, the kind of
 * the figure that owner last began, so that an erase can be logged by kind.
 */
#include "grafon/RecordingRenderer.h"

#include <sstream>

namespace grafon {

namespace {
// Writes the numbers separated by spaces, in the stream's default formatting of six significant
// digits; an empty span gives an empty string.
std::string coords(std::span<double const> xy) {
  std::ostringstream os;
  for (std::size_t i = 0; i < xy.size(); ++i) os << (i ? " " : "") << xy[i];
  return os.str();
}
}  // namespace

// A later begin by the same owner overwrites its kind; entries are never removed, not by erase and
// not by clear().
void RecordingRenderer::begin(void const* owner, std::string_view kind) {
  kinds_[owner] = std::string(kind);
  lines_.push_back("begin " + std::string(kind));
}

void RecordingRenderer::end() { lines_.push_back("end"); }

void RecordingRenderer::polyline(std::span<double const> xy, Color const& color, int line_style) {
  lines_.push_back("polyline " + color.hex() + " " + std::to_string(line_style) + ": " + coords(xy));
}

void RecordingRenderer::segments(std::span<double const> xy, Color const& color) {
  lines_.push_back("segments " + color.hex() + ": " + coords(xy));
}

void RecordingRenderer::polygon(std::span<double const> xy, Color const& edge, Color const& fill) {
  lines_.push_back("polygon " + edge.hex() + " " + fill.hex() + ": " + coords(xy));
}

void RecordingRenderer::marker(double x, double y, Color const& fill, Color const& edge) {
  double const xy[2] = {x, y};
  lines_.push_back("marker " + fill.hex() + " " + edge.hex() + ": " + coords(xy));
}

void RecordingRenderer::text(double x, double y, std::string_view text, int size, int alignment, Color const& color) {
  double const xy[2] = {x, y};
  lines_.push_back("text " + color.hex() + " " + std::to_string(size) + " " + std::to_string(alignment) + " \"" +
                   std::string(text) + "\": " + coords(xy));
}

// An owner that never called begin is logged as "erase ?"; nothing already logged is taken out.
void RecordingRenderer::erase(void const* owner) {
  auto const it = kinds_.find(owner);
  lines_.push_back("erase " + (it == kinds_.end() ? std::string("?") : it->second));
}

void RecordingRenderer::begin_group(std::string_view name) { lines_.push_back("group " + std::string(name)); }

void RecordingRenderer::end_group() { lines_.push_back("end group"); }

// Example: {0, 0, 1, 2} logs "clip 0 0 1 2".
void RecordingRenderer::clip(std::optional<std::array<double, 4>> const& rect) {
  lines_.push_back(rect ? "clip " + coords(*rect) : std::string("clip none"));
}

}  // namespace grafon
