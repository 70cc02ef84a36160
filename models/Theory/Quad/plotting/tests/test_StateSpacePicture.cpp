// The state-space picture of the Quad model (nerin --svg): the whole box the
// loci are computed in, [-2, 3] x [-1, 3] (the plotting domain [-2, 3] x
// [0, 3] and the loci's box [-1, 1]^2), framed, with ticks and the axis
// names u and v, and the loci drawn below v = 0 inside the page.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "framework/windows/StateSpacePicture.h"
#include "tests/PanelTestSupport.h"

namespace {

class StateSpacePictureOfQuad : public paneltest::QuadPanelHost {
 protected:
  std::string svg() {
    const std::filesystem::path path =
        std::filesystem::path(::testing::TempDir()) / ("state_space_" + std::to_string(::getpid()) + ".svg");
    EXPECT_TRUE(StateSpacePicture::write_svg(host, path.string()));
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    std::filesystem::remove(path);
    return text.str();
  }
};

// The page 1000 x 600 with a margin of 40 and the legend column of 220 at
// the right: 700 x 520 pixels for the box [-2, 3] x [-1, 3], one scale
// min(700/5, 520/4) = 130 pixels a unit, the box 650 pixels wide centred
// in the 700, y down.
double px(double u) { return 65.0 + (u + 2.0) * 130.0; }
double py(double v) { return 560.0 - (v + 1.0) * 130.0; }

TEST_F(StateSpacePictureOfQuad, ShowsTheWholeBoxFramedWithTicksAndAxisNames) {
  EXPECT_EQ(StateSpacePicture::box(model.modelDomain(), host.boundary()),
            (std::array<double, 4>{-2.0, -1.0, 3.0, 3.0}));
  ASSERT_TRUE(interpreter.runLine("Transitional Boundary Lines"));
  const std::string text = svg();

  // The frame: one figure of its own after the scene's.
  const std::size_t frame = text.find("<g class=\"Frame\">");
  ASSERT_NE(frame, std::string::npos) << text;
  const std::string figure = text.substr(frame, text.find("</g>", frame) - frame);
  auto at = [](double x, double y) {
    std::ostringstream s;
    s.setf(std::ios::fixed);
    s.precision(2);
    s << x << " " << y;
    return s.str();
  };
  // Its four edges: the lower and left axes and the top and right edges.
  for (std::string const& edge :
       {"M" + at(px(-2), py(-1)) + " L" + at(px(3), py(-1)), "M" + at(px(-2), py(-1)) + " L" + at(px(-2), py(3)),
        "M" + at(px(-2), py(3)) + " L" + at(px(3), py(3)), "M" + at(px(3), py(-1)) + " L" + at(px(3), py(3))})
    EXPECT_NE(figure.find(edge), std::string::npos) << edge << "\n" << figure;
  // Tick values at both ends of both axes and the names of the axes.
  std::vector<std::string> texts;
  const std::regex textElement(R"(<text [^>]*>([^<]*)</text>)");
  for (std::sregex_iterator it(figure.begin(), figure.end(), textElement), end; it != end; ++it)
    texts.push_back((*it)[1].str());
  for (char const* shown : {"-2", "3", "-1", "0", "u", "v"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), shown), texts.end()) << shown;

  // The loci: drawn below v = 0 too, inside the picture's box.
  const std::string scene = text.substr(0, frame);
  const std::regex polyline(R"re(<polyline[^>]*points="([^"]*)")re");
  bool belowZero = false;
  std::size_t vertices = 0;
  for (std::sregex_iterator it(scene.begin(), scene.end(), polyline), end; it != end; ++it) {
    std::istringstream pts((*it)[1].str());
    double x, y;
    char comma;
    while (pts >> x >> comma >> y) {
      ++vertices;
      belowZero = belowZero || (y > py(0.0) + 1.0 && y <= py(-1.0));
    }
  }
  EXPECT_GT(vertices, 0u);
  EXPECT_TRUE(belowZero);
}

}  // namespace
