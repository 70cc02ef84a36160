// grafon::Legend: the key of a picture, drawn in the legend column of a
// PlotLayout.
//
// Each entry is one row: a sample (a short line in a colour and a line
// style, a marker, or nothing) followed by its text, columnGap pixels
// right of the column's left edge (room for the name of a horizontal axis
// that ends there).  Titles (the name of
// a drawn thing) stand at the left; the other entries (what
// its colours and styles mean) are indented under them.  Rows are
// rowHeight pixels apart from the column's top; when the column is too
// low for all of them, its last row says how many were left out
// ("... and N more").  The legend is one figure "Legend", drawn without
// a clip, in page positions turned into view coordinates by the layout.
#pragma once

#include <string>
#include <vector>

#include "grafon/Color.h"
#include "grafon/PlotLayout.h"
#include "grafon/Renderer.h"

namespace grafon {

struct LegendEntry {
  enum class Sample { none, line, marker };
  std::string text;
  bool title = false;
  Sample sample = Sample::none;
  Color color = Color::FOREGROUND;
  int line_style = 0;

  friend bool operator==(LegendEntry const&, LegendEntry const&) = default;
};

struct Legend {
  static constexpr int rowHeight = 15;
  static constexpr int sampleLength = 22;
  static constexpr int indent = 10;
  static constexpr int textGap = 6;
  static constexpr int columnGap = 28;

  std::vector<LegendEntry> entries;

  // The rows drawn in a column that many pixels high.
  static std::size_t rows(double columnHeight);
  void draw(Renderer& renderer, PlotLayout const& layout, Color const& ink = Color::FOREGROUND) const;
};

}  // namespace grafon
