// The parts that make a picture readable: clipping to a rectangle, the
// SVG renderer's clip paths and named groups, the plot layout (one scale,
// a legend column), the legend's rows, a source scene's named drawings and
// texts kept clear of their markers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "grafon/Attribute.h"
#include "grafon/Clip.h"
#include "grafon/Legend.h"
#include "grafon/PlotLayout.h"
#include "grafon/RecordingRenderer.h"
#include "grafon/SourceScene.h"
#include "grafon/SvgRenderer.h"
#include "grafon/TextLayout.h"
#include "scene/ActualObjects.h"
#include "scene/Handles.h"

using namespace grafon;

namespace {

const Space S2("Quad state space: (u, v)-space", 2);
constexpr double kExact = 1e-12;

// The distance of p from the line through a and b.
double offLine(std::array<double, 2> const& a, std::array<double, 2> const& b, double px, double py) {
  double const dx = b[0] - a[0], dy = b[1] - a[1];
  return std::abs(dx * (py - a[1]) - dy * (px - a[0])) / std::hypot(dx, dy);
}

TEST(Clip, APolylineIsCutIntoTheRunsInsideTheRectangle) {
  const ClipRect rect{0, 0, 10, 5};
  double const inf = std::numeric_limits<double>::infinity();
  struct Case {
    char const* what;
    std::vector<double> xy;
    std::size_t runs;
  };
  const std::vector<Case> cases{
      {"inside", {1, 1, 2, 2, 3, 1}, 1},
      {"out through the right side", {5, 2, 15, 2}, 1},
      {"out and back in", {2, 1, 2, 9, 4, 9, 4, 1}, 2},
      {"through from corner to corner", {-5, -2.5, 15, 7.5}, 1},
      {"wholly outside", {-1, -1, -1, 9, 11, 9}, 0},
      {"broken by a vertex that is not finite", {1, 1, 2, 2, inf, 0, 3, 3, 4, 4}, 2},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    auto const runs = clipPolyline(c.xy, rect);
    ASSERT_EQ(runs.size(), c.runs);
    for (auto const& run : runs) {
      ASSERT_GE(run.size(), 4u);
      for (std::size_t i = 0; i + 1 < run.size(); i += 2) {
        EXPECT_TRUE(rect.inside(run[i], run[i + 1])) << run[i] << " " << run[i + 1];
        // Every point lies on one of the line's segments.
        bool onLine = false;
        for (std::size_t k = 0; k + 3 < c.xy.size(); k += 2) {
          const std::array<double, 2> a{c.xy[k], c.xy[k + 1]}, b{c.xy[k + 2], c.xy[k + 3]};
          if (!std::isfinite(a[0]) || !std::isfinite(b[0])) continue;
          bool const between = run[i] >= std::min(a[0], b[0]) - kExact && run[i] <= std::max(a[0], b[0]) + kExact &&
                               run[i + 1] >= std::min(a[1], b[1]) - kExact &&
                               run[i + 1] <= std::max(a[1], b[1]) + kExact;
          onLine = onLine || (between && offLine(a, b, run[i], run[i + 1]) < 1e-9);
        }
        EXPECT_TRUE(onLine) << run[i] << " " << run[i + 1];
      }
    }
  }
  // The crossing of the corner-to-corner line: exactly the corners.
  EXPECT_EQ(clipPolyline(std::vector<double>{-5, -2.5, 15, 7.5}, rect).front(), (std::vector<double>{0, 0, 10, 5}));
}

TEST(Clip, APolygonIsCutToTheRectangle) {
  // A triangle over the right side: the part inside is a quadrilateral.
  auto const cut = clipPolygon({{8, 1}, {12, 1}, {8, 4}}, ClipRect{0, 0, 10, 5});
  ASSERT_EQ(cut.size(), 4u);
  for (auto const& v : cut) EXPECT_LE(v[0], 10.0);
  EXPECT_TRUE(clipPolygon({{11, 1}, {12, 1}, {11, 4}}, ClipRect{0, 0, 10, 5}).empty());
}

TEST(TextLayout, ClearOfAMarkerMovesATextAwayFromItsAnchor) {
  struct Case {
    int code;
    Align::Placement placed;
  };
  constexpr double c = Align::markerClearance;
  for (Case const& k : std::vector<Case>{{Align::LEFT, {Align::LEFT, 0, 0}},
                                         {Align::LEFT | Align::CLEAR, {Align::LEFT, c, 0}},
                                         {Align::RIGHT | Align::CLEAR, {Align::RIGHT, -c, 0}},
                                         {Align::CENTER | Align::CLEAR, {Align::LEFT, c, 0}},
                                         {3 | Align::CLEAR, {3 | Align::LEFT, c, 0}}}) {
    SCOPED_TRACE(k.code);
    Align::Placement const p = Align::placed(k.code);
    EXPECT_EQ(p.code, k.placed.code);
    EXPECT_EQ(p.dx, k.placed.dx);
    EXPECT_EQ(p.dy, k.placed.dy);
  }
  EXPECT_GT(Align::markerClearance, 3.5);  // beyond a marker's radius
}

// The box [-2, 3] x [0, 3] on 1000 x 600 with the margin 40 and a legend
// column of 220: the area left of it is 700 x 520, so one scale is
// min(700/5, 520/3) = 140 pixels a unit, the box 700 x 420 centred in
// height (50 pixels above and below).
TEST(PlotLayout, OneScaleLeavesTheLegendColumnFree) {
  const PlotLayout layout(1000, 600, 40, {-2, 0, 3, 3}, 220, true);
  EXPECT_EQ(layout.scale_x(), 140.0);
  EXPECT_EQ(layout.scale_y(), 140.0);
  EXPECT_EQ(layout.page(-2, 0), (std::array<double, 2>{40, 510}));
  EXPECT_EQ(layout.page(3, 3), (std::array<double, 2>{740, 90}));
  EXPECT_EQ(layout.legend_left(), 740.0);
  // A renderer that maps view() onto the page inside the margin puts the
  // box where the layout says.
  auto const v = layout.view();
  auto const onPage = [&](double x, double y) {
    return std::array<double, 2>{40 + (x - v[0]) * 920 / (v[2] - v[0]), 560 - (y - v[1]) * 520 / (v[3] - v[1])};
  };
  for (auto const& corner : {std::array<double, 2>{-2, 0}, std::array<double, 2>{3, 3}}) {
    auto const expected = layout.page(corner[0], corner[1]);
    auto const got = onPage(corner[0], corner[1]);
    EXPECT_NEAR(got[0], expected[0], 1e-9);
    EXPECT_NEAR(got[1], expected[1], 1e-9);
  }
  auto const back = layout.at(740, 90);
  EXPECT_NEAR(back[0], 3, kExact);
  EXPECT_NEAR(back[1], 3, kExact);
  // Two scales: each side fills its area.
  const PlotLayout stretched(1000, 600, 40, {-2, 0, 3, 3}, 220, false);
  EXPECT_EQ(stretched.scale_x(), 140.0);
  EXPECT_NEAR(stretched.scale_y(), 520.0 / 3.0, kExact);
}

TEST(Svg, ClippedFiguresAreCutToTheClipAndNamedGroupsAreFoundByName) {
  SvgRenderer r;
  r.begin_group("Hugoniot & co");
  r.clip(std::array<double, 4>{0, 0, 1, 1});
  const std::vector<double> line{0.5, 0.5, 2.0, 0.5};
  r.polyline(line, Color::SALMON, 0);
  r.marker(2.0, 2.0, Color::YELLOW, Color::BLACK);  // outside: left out
  r.text(0.5, 0.5, "U-", 10, Align::LEFT, Color::BLACK);
  r.clip(std::nullopt);
  r.end_group();
  r.polyline(line, Color::BLUE, 0);  // not clipped
  std::ostringstream os;
  SvgOptions options;
  options.width = 240;
  options.height = 140;
  options.margin = 20;
  options.view = std::array<double, 4>{0, 0, 2, 1};
  r.write(os, options);
  const std::string svg = os.str();
  // 100 pixels a unit: the clip [0, 1]^2 is the page rectangle (20, 20)-(120, 120).
  EXPECT_NE(svg.find("<clipPath id=\"clip-1\"><rect x=\"20.00\" y=\"20.00\" width=\"100.00\" height=\"100.00\"/>"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("<g class=\"locus\" id=\"locus-1\" data-name=\"Hugoniot &amp; co\">\n<g "
                     "clip-path=\"url(#clip-1)\">"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("points=\"70.00,70.00 120.00,70.00\""), std::string::npos) << svg;
  EXPECT_EQ(svg.find("<circle"), std::string::npos) << svg;
  EXPECT_NE(svg.find("points=\"70.00,70.00 220.00,70.00\""), std::string::npos) << svg;
  // The groups nest and close: as many <g as </g>.
  std::size_t opened = 0, closed = 0;
  for (std::size_t at = svg.find("<g "); at != std::string::npos; at = svg.find("<g ", at + 1)) ++opened;
  for (std::size_t at = svg.find("</g>"); at != std::string::npos; at = svg.find("</g>", at + 1)) ++closed;
  EXPECT_EQ(opened, closed);
  EXPECT_EQ(opened, 2u);  // the locus and its clip; the last line belongs to no group
}

Polyline line2(double x0, double y0, double x1, double y1, Color const& color) {
  Polyline p(S2, 2);
  p.vertex(0)[0] = x0;
  p.vertex(0)[1] = y0;
  p.vertex(1)[0] = x1;
  p.vertex(1)[1] = y1;
  p.color() = color;
  return p;
}

TEST(SourceScene, NamedDrawingsAreGroupsAndTextsAtAMarkerKeepClearOfIt) {
  SourceScene scene(S2);
  Scene locus(S2);
  locus.add(line2(0, 0, 1, 1, Color::SALMON));
  Text label(S2, "U-", 10, 0);
  label.coord(0) = 0.25;
  label.coord(1) = 0.5;
  locus.add(label);
  scene.add(locus);
  double const at[] = {0.25, 0.5};
  Point marker(S2, at);
  scene.add(marker);
  Text away(S2, "far", 10, 0);
  scene.add(away);
  scene.label(locus, "Hugoniot");
  ASSERT_NE(scene.labelOf(locus), nullptr);
  EXPECT_EQ(*scene.labelOf(locus), "Hugoniot");
  EXPECT_EQ(scene.labelOf(marker), nullptr);

  RecordingRenderer r;
  Canvas canvas(r);
  scene.draw(canvas);
  const std::vector<std::string> expected{"group Hugoniot",
                                          "begin Polyline",
                                          "polyline #fa8072 0: 0 0 1 1",
                                          "end",
                                          "begin Text",
                                          "text #000000 10 16 \"U-\": 0.25 0.5",
                                          "end",
                                          "end group",
                                          "begin Point",
                                          "marker #000000 #000000: 0.25 0.5",
                                          "end",
                                          "begin Text",
                                          "text #000000 10 0 \"far\": 0 0",
                                          "end"};
  EXPECT_EQ(r.lines(), expected);

  // Only members have names; a new name replaces the old one.
  scene.remove(locus);
  EXPECT_EQ(scene.labelOf(locus), nullptr);
  scene.add(marker);
  scene.label(marker, "Current Point");
  scene.label(marker, "Point");
  EXPECT_EQ(*scene.labelOf(marker), "Point");
}

TEST(Legend, RowsStandUnderEachOtherAndAFullColumnSaysHowManyAreLeftOut) {
  Legend legend;
  for (int k = 0; k < 10; ++k)
    legend.entries.push_back(
        {"entry " + std::to_string(k), k == 0, LegendEntry::Sample::line, Color::SALMON, Attribute::DASHDOTDOT});
  // Room for 5 rows: 4 entries and the count of the other 6.
  int const height = 2 * 10 + 5 * Legend::rowHeight + 3;
  const PlotLayout layout(300, height, 10, {0, 0, 1, 1}, 150, true);
  RecordingRenderer r;
  legend.draw(r, layout);
  std::vector<std::string> texts;
  int lines = 0;
  for (std::string const& l : r.lines()) {
    if (l.rfind("polyline #fa8072 4:", 0) == 0) ++lines;
    std::smatch m;
    if (std::regex_search(l, m, std::regex("\"(.*)\""))) texts.push_back(m[1]);
  }
  EXPECT_EQ(lines, 4);
  EXPECT_EQ(texts, (std::vector<std::string>{"entry 0", "entry 1", "entry 2", "entry 3", "... and 6 more"}));
  EXPECT_EQ(r.lines().front(), "begin Legend");
}

}  // namespace
