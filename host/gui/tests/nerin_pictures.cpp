// The pictures nerin writes for every script of its end-to-end tests and
// for the examples, read back with an XML parser and checked for what a
// reader of the file relies on:
//   - every vertex of every curve, segment and polygon drawn by a locus,
//     and every marker, lies inside the clip rectangle of the group it is
//     drawn in, and the clip rectangle is the picture's frame (the state
//     space's box frame; the page square of the 3-D picture);
//   - every locus drawn is a named group, and the legend names it;
//   - the state-space picture's tick values lie on one scale for u and v.
#include <expat.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "NerinProcess.h"
#include "SvgPicture.h"

namespace {

namespace fs = std::filesystem;

using Vec = std::array<double, 2>;

// Page coordinates are written with two decimals.
constexpr double kPixel = 0.011;

using nerintest::readFile;
using nerintest::runNerin;

// ---- the picture as a tree --------------------------------------------------

using svgtest::Element;
using svgtest::Picture;

// The nearest enclosing element with the attribute (key, optional value).
Element const* ancestor(Picture const& p, Element const& e, std::string const& key, std::string const& value = "") {
  for (int i = e.parent; i >= 0; i = p.elements[static_cast<std::size_t>(i)].parent) {
    Element const& a = p.elements[static_cast<std::size_t>(i)];
    if (a.attributes.count(key) && (value.empty() || a.attribute(key) == value)) return &a;
  }
  return nullptr;
}

using svgtest::pairs;

double number(Element const& e, char const* key) { return std::atof(e.attribute(key).c_str()); }

std::vector<Vec> verticesOf(Element const& e) {
  if (e.name == "polyline" || e.name == "polygon") return pairs(e.attribute("points"));
  if (e.name == "path") return pairs(e.attribute("d"));
  if (e.name == "circle") return {{number(e, "cx"), number(e, "cy")}};
  return {};
}

struct Rect {
  double x0, y0, x1, y1;
  bool holds(Vec const& v) const {
    return v[0] >= x0 - kPixel && v[0] <= x1 + kPixel && v[1] >= y0 - kPixel && v[1] <= y1 + kPixel;
  }
};

std::map<std::string, Rect> clipRects(Picture const& p) {
  std::map<std::string, Rect> rects;
  for (Element const& e : p.elements) {
    if (e.name != "rect" || e.parent < 0) continue;
    Element const& clip = p.elements[static_cast<std::size_t>(e.parent)];
    if (clip.name != "clipPath") continue;
    double const x = number(e, "x"), y = number(e, "y");
    rects["url(#" + clip.attribute("id") + ")"] = {x, y, x + number(e, "width"), y + number(e, "height")};
  }
  return rects;
}

// ---- the checks ---------------------------------------------------------------

struct Found {
  std::set<std::string> loci;
  std::vector<Rect> clips;  // the clips the loci are drawn in
  std::size_t vertices = 0;
};

// The picture's one clip rectangle.
std::optional<Rect> theClip(Picture const& p) {
  std::map<std::string, Rect> const rects = clipRects(p);
  if (rects.size() != 1) return std::nullopt;
  return rects.begin()->second;
}

// Every vertex a locus draws lies in its clip; returns the loci and clips.
Found checkLociClipped(Picture const& p, std::string const& file) {
  Found found;
  std::map<std::string, Rect> const rects = clipRects(p);
  std::size_t vertices = 0;
  for (Element const& e : p.elements) {
    std::vector<Vec> const points = verticesOf(e);
    if (points.empty()) continue;
    // The picture's own figures stand outside the clip.
    if (ancestor(p, e, "class", "Frame") || ancestor(p, e, "class", "Legend") || ancestor(p, e, "class", "Axes"))
      continue;
    Element const* locus = ancestor(p, e, "class", "locus");
    std::string const what = locus ? locus->attribute("data-name") : std::string("no named drawing");
    EXPECT_TRUE(locus) << file << ": a <" << e.name << "> of no named drawing";
    if (locus) found.loci.insert(what);
    Element const* clipped = ancestor(p, e, "clip-path");
    if (!clipped) {
      ADD_FAILURE() << file << ": a <" << e.name << "> of " << what << " is not clipped";
      continue;
    }
    auto const it = rects.find(clipped->attribute("clip-path"));
    if (it == rects.end()) {
      ADD_FAILURE() << file << ": no clip path " << clipped->attribute("clip-path");
      continue;
    }
    if (std::none_of(found.clips.begin(), found.clips.end(), [&](Rect const& r) { return r.x0 == it->second.x0; }))
      found.clips.push_back(it->second);
    for (Vec const& v : points) {
      ++vertices;
      EXPECT_TRUE(it->second.holds(v)) << file << ": " << what << " draws <" << e.name << "> at (" << v[0] << ", "
                                       << v[1] << "), outside its frame";
    }
  }
  found.vertices = vertices;
  return found;
}

std::vector<std::string> legendTexts(Picture const& p) {
  std::vector<std::string> texts;
  for (Element const& e : p.elements)
    if (e.name == "text" && ancestor(p, e, "class", "Legend")) texts.push_back(e.text);
  return texts;
}

void checkLegendNames(Picture const& p, std::set<std::string> const& loci, std::string const& file) {
  std::vector<std::string> const texts = legendTexts(p);
  for (std::string const& name : loci)
    EXPECT_NE(std::find(texts.begin(), texts.end(), name), texts.end())
        << file << ": the legend does not name " << name;
}

// The frame's tick values: along the lower edge (hanging texts, x by
// value) and the left edge (texts ending at their anchor, y by value).
struct Ticks {
  std::vector<std::pair<double, double>> across, up;
};

Ticks frameTicks(Picture const& p) {
  Ticks ticks;
  for (Element const& e : p.elements) {
    if (e.name != "text" || !ancestor(p, e, "class", "Frame")) continue;
    char* end = nullptr;
    double const value = std::strtod(e.text.c_str(), &end);
    if (end == e.text.c_str() || *end != '\0') continue;  // an axis name
    if (e.attribute("dominant-baseline") == "hanging") ticks.across.push_back({value, number(e, "x")});
    if (e.attribute("text-anchor") == "end") ticks.up.push_back({value, number(e, "y")});
  }
  return ticks;
}

// Pixels per unit of the values, from the first and last tick.
double scaleOf(std::vector<std::pair<double, double>> const& ticks) {
  if (ticks.size() < 2) return std::nan("");
  auto const& a = ticks.front();
  auto const& b = ticks.back();
  return (b.second - a.second) / (b.first - a.first);
}

// The frame's corners from its lines: the least box holding the top and
// right edges, which are drawn from corner to corner.
std::optional<Rect> frameBox(Picture const& p) {
  std::optional<Rect> box;
  for (Element const& e : p.elements) {
    if (e.name != "path" || !ancestor(p, e, "class", "Frame")) continue;
    for (Vec const& v : pairs(e.attribute("d"))) {
      if (!box) box = Rect{v[0], v[1], v[0], v[1]};
      box->x1 = std::max(box->x1, v[0]);
      box->y0 = std::min(box->y0, v[1]);
      box->x0 = std::min(box->x0, v[0]);
      box->y1 = std::max(box->y1, v[1]);
    }
  }
  return box;
}

void checkStateSpace(Picture const& p, std::string const& file) {
  Found const found = checkLociClipped(p, file);
  checkLegendNames(p, found.loci, file);
  EXPECT_LE(found.clips.size(), 1u) << file;
  const std::optional<Rect> theOne = theClip(p);
  ASSERT_TRUE(theOne) << file << ": not one clip path";
  Rect const clip = *theOne;
  // The clip is the frame: its top and right edges, inside the ticks.
  const std::optional<Rect> frame = frameBox(p);
  ASSERT_TRUE(frame) << file;
  EXPECT_NEAR(clip.y0, frame->y0, kPixel) << file;
  EXPECT_NEAR(clip.x1, frame->x1, kPixel) << file;
  EXPECT_GE(clip.x0, frame->x0 - kPixel) << file;
  EXPECT_LE(clip.y1, frame->y1 + kPixel) << file;
  // One scale: a unit of u as many pixels across as a unit of v up.
  const Ticks ticks = frameTicks(p);
  double const across = scaleOf(ticks.across);
  double const up = -scaleOf(ticks.up);
  ASSERT_TRUE(across > 0 && up > 0) << file;
  EXPECT_NEAR(across / up, 1.0, 0.005) << file << ": " << across << " against " << up << " pixels a unit";
}

void checkWaveManifold(Picture const& p, std::string const& file) {
  Found const found = checkLociClipped(p, file);
  checkLegendNames(p, found.loci, file);
  EXPECT_LE(found.clips.size(), 1u) << file;
  const std::optional<Rect> theOne = theClip(p);
  ASSERT_TRUE(theOne) << file << ": not one clip path";
  // The page square inside the margin, as high as the page allows.
  Element const& svg = p.elements.front();
  double const height = number(svg, "height");
  Rect const clip = *theOne;
  EXPECT_NEAR(clip.y1 - clip.y0, clip.x1 - clip.x0, kPixel) << file;
  EXPECT_NEAR(clip.y0, height - clip.y1, kPixel) << file;
  EXPECT_LT(clip.x1, number(svg, "width")) << file;
}

std::vector<fs::path> scripts() {
  std::vector<fs::path> all;
  for (auto const& entry : fs::directory_iterator(NERIN_SCRIPTS_DIR))
    if (entry.path().extension() == ".nerin") all.push_back(entry.path());
  for (auto const& entry : fs::directory_iterator(NERIN_EXAMPLES_DIR))
    if (entry.path().extension() == ".nerin") all.push_back(entry.path());
  std::sort(all.begin(), all.end());
  return all;
}

TEST(Pictures, EveryScriptsPicturesKeepTheirCurvesInTheirFramesAndNameThem) {
  std::size_t pictures = 0;
  bool everyLocus = false;
  for (fs::path const& script : scripts()) {
    SCOPED_TRACE(script.string());
    const fs::path work = fs::path(::testing::TempDir()) /
                          ("nerin_pictures_" + script.stem().string() + "_" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    runNerin({"-v", "WARNING", "--svg", "run.svg", script.string()}, work);
    for (auto const& entry : fs::directory_iterator(work)) {
      if (entry.path().extension() != ".svg") continue;
      std::string const file = script.filename().string() + ": " + entry.path().filename().string();
      const Picture p = svgtest::parseSvg(readFile(entry.path()));
      ASSERT_TRUE(p.wellFormed) << file << ": " << p.error;
      ++pictures;
      if (entry.path().filename() == "run.svg")
        checkStateSpace(p, file);
      else
        checkWaveManifold(p, file);
    }
    if (script.filename() == "every_locus.nerin") {
      everyLocus = true;
      EXPECT_TRUE(fs::exists(work / "run-TORS-Quad-wave-manifold.svg"));
      const Picture p = svgtest::parseSvg(readFile(work / "run.svg"));
      Found const found = checkLociClipped(p, "every_locus");
      EXPECT_GE(found.loci.size(), 8u);
      EXPECT_GT(found.vertices, 5000u);
      EXPECT_EQ(found.loci.count("Result"), 0u) << "every drawing has a name of its own";
      EXPECT_EQ(found.loci.count("Sec. Bif. Extension"), 1u);
    }
    fs::remove_all(work);
  }
  EXPECT_TRUE(everyLocus);
  EXPECT_GE(pictures, 4u);
}

}  // namespace
