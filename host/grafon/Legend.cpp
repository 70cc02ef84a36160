/*
 * Counts the legend rows that fit and draws each entry in page positions that the layout converts
 * to view coordinates.
 */
#include "grafon/Legend.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "grafon/TextLayout.h"

namespace grafon {

std::size_t Legend::rows(double columnHeight) {
  // Zero, negative or NaN heights give no rows, and 100 pixels give floor(100 / 15) = 6 rows.
  if (!(columnHeight > 0.0)) return 0;
  return static_cast<std::size_t>(std::floor(columnHeight / rowHeight));
}

void Legend::draw(Renderer& renderer, PlotLayout const& layout, Color const& ink) const {
  if (entries.empty() || layout.legend_width() <= 0) return;
  static char const owner = 0;
  renderer.begin(&owner, "Legend");
  std::size_t const room = rows(layout.height() - 2.0 * layout.margin());
  // When the entries do not fit, one row is given up for the summary line: 10 entries with room
  // for 6 show 5, then "... and 5 more".
  std::size_t const shown = entries.size() <= room ? entries.size() : (room > 0 ? room - 1 : 0);
  double const left = layout.legend_left() + columnGap;
  for (std::size_t row = 0; row < shown; ++row) {
    LegendEntry const& e = entries[row];
    // y is the middle of the row, so row 0 sits 7.5 pixels below the column's top.
    double const y = layout.legend_top() + (row + 0.5) * rowHeight;
    double const x0 = left + (e.title ? 0.0 : indent);
    double x = x0;
    if (e.sample == LegendEntry::Sample::line) {
      auto const a = layout.at(x0, y);
      auto const b = layout.at(x0 + sampleLength, y);
      double const xy[4] = {a[0], a[1], b[0], b[1]};
      renderer.polyline(xy, e.color, e.line_style);
      x += sampleLength + textGap;
    } else if (e.sample == LegendEntry::Sample::marker) {
      auto const m = layout.at(x0 + sampleLength / 2.0, y);
      renderer.marker(m[0], m[1], e.color, Color::BLACK);
      x += sampleLength + textGap;
    }
    auto const t = layout.at(x, y);
    // Titles use TextSize::SMALL + 2, and the other entries use TextSize::SMALL.
    renderer.text(t[0], t[1], e.text, e.title ? TextSize::SMALL + 2 : TextSize::SMALL, Align::LEFT, ink);
  }
  if (shown < entries.size()) {
    double const y = layout.legend_top() + (shown + 0.5) * rowHeight;
    auto const t = layout.at(left, y);
    renderer.text(t[0], t[1], "... and " + std::to_string(entries.size() - shown) + " more", TextSize::SMALL,
                  Align::LEFT, ink);
  }
  // This closes the figure opened by begin; the early return above comes before begin, so the pair
  // always stays matched.
  renderer.end();
}

}  // namespace grafon
