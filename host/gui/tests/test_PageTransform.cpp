// Where a view lands on a page of pixels: the on-screen windows must place
// a scene exactly where the SVG picture of the same size places it.  Each
// case draws one vertex through the SVG renderer and reads its pixel
// position back from the written picture; the closed forms are checked for
// a plain and an aspect-kept page; to_view inverts to_page.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "grafon/SvgRenderer.h"
#include "gui/PageTransform.h"

namespace {

// The first vertex of the first polyline of the picture.
std::array<double, 2> svgVertex(std::string const& svg) {
  const std::size_t at = svg.find("points=\"");
  EXPECT_NE(at, std::string::npos) << svg;
  double x = 0.0, y = 0.0;
  EXPECT_EQ(std::sscanf(svg.c_str() + at + 8, "%lf,%lf", &x, &y), 2);
  return {x, y};
}

TEST(PageTransform, PlacesAVertexWhereTheSvgPictureDoes) {
  struct Case {
    char const* what;
    int width, height, margin;
    std::array<double, 4> view;
    bool keepAspect;
    std::array<double, 2> point;
  };
  const std::vector<Case> cases = {
      {"state-space view", 640, 480, 40, {-2.0, 0.0, 3.0, 3.0}, false, {0.5, 1.5}},
      {"off the view", 640, 480, 40, {-2.0, 0.0, 3.0, 3.0}, false, {-7.25, 11.0}},
      {"kept aspect, wide page", 700, 300, 40, {-1.5, -1.5, 1.5, 1.5}, true, {0.4, -1.2}},
      {"kept aspect, tall page", 300, 700, 40, {-1.5, -1.5, 1.5, 1.5}, true, {0.4, -1.2}},
      {"margin wider than the page", 60, 50, 40, {0.0, 0.0, 1.0, 1.0}, false, {0.25, 0.75}},
      {"empty view sides", 200, 100, 10, {1.0, 2.0, 1.0, 0.0}, false, {1.5, 2.5}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    grafon::SvgRenderer renderer;
    double const xy[] = {c.point[0], c.point[1], c.point[0], c.point[1]};
    renderer.polyline(xy, grafon::Color::BLACK, 0);
    grafon::SvgOptions options;
    options.width = c.width;
    options.height = c.height;
    options.margin = c.margin;
    options.view = c.view;
    options.keep_aspect = c.keepAspect;
    std::ostringstream svg;
    renderer.write(svg, options);
    const std::array<double, 2> expected = svgVertex(svg.str());
    const std::array<double, 2> page =
        PageTransform(c.width, c.height, c.margin, c.view, c.keepAspect).to_page(c.point[0], c.point[1]);
    // The picture writes two decimals.
    EXPECT_NEAR(page[0], expected[0], 0.005);
    EXPECT_NEAR(page[1], expected[1], 0.005);
  }
}

TEST(PageTransform, ClosedFormsAndTheirInverse) {
  // 640 x 480, margin 40: 560 pixels for 5 units across, 400 for 3 up.
  const PageTransform plain(640, 480, 40, {-2.0, 0.0, 3.0, 3.0}, false);
  const std::array<double, 2> p = plain.to_page(0.5, 1.5);
  EXPECT_DOUBLE_EQ(p[0], 40.0 + 2.5 * 112.0);
  EXPECT_DOUBLE_EQ(p[1], 480.0 - 40.0 - 1.5 * 400.0 / 3.0);
  const std::array<double, 2> corner = plain.to_page(-2.0, 3.0);
  EXPECT_DOUBLE_EQ(corner[0], 40.0);
  EXPECT_DOUBLE_EQ(corner[1], 40.0);

  // 600 x 600 square page of [-1.5, 1.5]^2: the centre in the middle, the
  // upper right corner at the margin.
  const PageTransform square(600, 600, 40, {-1.5, -1.5, 1.5, 1.5}, true);
  EXPECT_DOUBLE_EQ(square.to_page(0.0, 0.0)[0], 300.0);
  EXPECT_DOUBLE_EQ(square.to_page(0.0, 0.0)[1], 300.0);
  EXPECT_DOUBLE_EQ(square.to_page(1.5, 1.5)[0], 560.0);
  EXPECT_DOUBLE_EQ(square.to_page(1.5, 1.5)[1], 40.0);
  // Wider than high: one scale, the square centred across.
  const PageTransform wide(800, 600, 40, {-1.5, -1.5, 1.5, 1.5}, true);
  EXPECT_DOUBLE_EQ(wide.to_page(-1.5, 0.0)[0], 140.0);
  EXPECT_DOUBLE_EQ(wide.to_page(1.5, 0.0)[0], 660.0);

  for (PageTransform const& t : {plain, square, wide})
    for (const std::array<double, 2> v : {std::array<double, 2>{0.3, -0.7}, {123.0, 1e-3}}) {
      const std::array<double, 2> page = t.to_page(v[0], v[1]);
      const std::array<double, 2> back = t.to_view(page[0], page[1]);
      EXPECT_NEAR(back[0], v[0], 1e-12 * (1.0 + std::abs(v[0])));
      EXPECT_NEAR(back[1], v[1], 1e-12 * (1.0 + std::abs(v[1])));
    }
}

}  // namespace
