// The headless SVG renderer: a small scene (coloured polylines, a point,
// a text, axes) is written as an SVG file in the build tree and read back:
// one <svg> root, balanced elements, the expected polylines with their
// stroke colours, the marker, the escaped text; ill-formed UTF-8 written as
// U+FFFD, so that the file stays well-formed.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "grafon/Map.h"
#include "grafon/SvgRenderer.h"
#include "grafon/TextLayout.h"
#include "scene/ActualObjects.h"
#include "scene/Handles.h"

using namespace grafon;

namespace {

const Space S2("Quad state space: (u, v)-space", 2);

// Builds a polyline with one vertex per inner vector, copying coordinates as given.
Polyline polyline(Space const& space, std::vector<std::vector<double>> const& vertices) {
  Polyline p(space, vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i)
    for (std::size_t k = 0; k < vertices[i].size(); ++k) p.vertex(i)[k] = vertices[i][k];
  return p;
}

// Reads the whole file byte for byte; a file that cannot be opened gives an empty string, which
// the callers check.
std::string readFile(std::string const& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream os;
  os << in.rdbuf();
  return os.str();
}

// One parsed start tag: its name and its attributes by name.
struct Element {
  std::string name;
  std::map<std::string, std::string> attributes;
};

// A small XML reader for what the renderer writes: the declaration, then
// elements with double-quoted attributes, text and self-closing tags.
// Fails the test on unbalanced or malformed markup; returns every element
// in document order and the number of root elements.
std::vector<Element> parse(std::string const& xml, int& roots, std::vector<std::string>& texts) {
  std::vector<Element> elements;
  std::vector<std::string> open;
  roots = 0;
  std::size_t i = 0;
  // The declaration must stand at position 0 and end with a newline; parsing starts just after
  // "?>".
  EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", 0), 0u);
  i = xml.find("?>") + 2;
  // An attribute is a name, then '=', then a double-quoted value with no '"' and no '<' in it.
  const std::regex attr(R"re(\s*([A-Za-z_:][-A-Za-z0-9_:.]*)="([^"<]*)")re");
  while (i < xml.size()) {
    const std::size_t lt = xml.find('<', i);
    const std::string between = xml.substr(i, (lt == std::string::npos ? xml.size() : lt) - i);
    // Non-blank text between tags must lie inside an open element and may not contain a stray '>';
    // it is collected into texts.
    if (between.find_first_not_of(" \n\t") != std::string::npos) {
      EXPECT_FALSE(open.empty()) << "text outside the root: " << between;
      EXPECT_EQ(between.find('>'), std::string::npos);
      texts.push_back(between);
    }
    if (lt == std::string::npos) break;
    const std::size_t gt = xml.find('>', lt);
    if (gt == std::string::npos) {
      ADD_FAILURE() << "unterminated tag";
      break;
    }
    std::string tag = xml.substr(lt + 1, gt - lt - 1);
    i = gt + 1;
    // A closing tag must match the innermost open element; on a mismatch the test fails and
    // parsing stops.
    if (!tag.empty() && tag[0] == '/') {
      const std::string name = tag.substr(1);
      if (open.empty() || open.back() != name) {
        ADD_FAILURE() << "unbalanced </" << name << ">";
        break;
      }
      open.pop_back();
      continue;
    }
    // A trailing '/' marks a self-closing tag, which is recorded but never pushed on the open
    // stack.
    bool const selfClosing = !tag.empty() && tag.back() == '/';
    if (selfClosing) tag.pop_back();
    Element e;
    const std::size_t nameEnd = tag.find_first_of(" \n\t");
    e.name = tag.substr(0, nameEnd);
    std::string rest = nameEnd == std::string::npos ? "" : tag.substr(nameEnd);
    std::smatch m;
    // Attributes are taken one after another, each from where the last one ended; match_continuous
    // stops at the first text that is not an attribute, and a repeated name fails the test.
    while (std::regex_search(rest, m, attr, std::regex_constants::match_continuous)) {
      EXPECT_EQ(e.attributes.count(m[1]), 0u) << "duplicate attribute " << m[1];
      e.attributes[m[1]] = m[2];
      rest = m.suffix();
    }
    // Anything left after the attributes must be blank, otherwise the tag is malformed.
    EXPECT_EQ(rest.find_first_not_of(" \n\t"), std::string::npos) << "malformed tag <" << tag << ">";
    // An element opened while nothing else is open is a root.
    if (open.empty()) ++roots;
    elements.push_back(e);
    if (!selfClosing) open.push_back(e.name);
  }
  // Every element that was opened must be closed by the end.
  EXPECT_TRUE(open.empty()) << "unclosed elements";
  return elements;
}

}  // namespace

TEST(Svg, ASmallSceneIsWrittenAndReadsBackWellFormed) {
  Scene scene(S2);
  double const lo[] = {-2, -1}, hi[] = {3, 3};
  scene.add(Axes(S2, lo, hi, {"u", "v"}));
  Polyline salmon = polyline(S2, {{-2, 0}, {-1, 1}, {0, 1.5}, {1, 1}, {2, 0}});
  salmon.color() = Color::SALMON;
  scene.add(salmon);
  Polyline brown = polyline(S2, {{-1, -1}, {3, 3}});
  brown.color() = Color::SADDLEBROWN;
  brown.attributes().emplace_back(4);
  scene.add(brown);
  MultiPolyline family(S2);
  for (int k = 0; k < 3; ++k) {
    Polyline p = polyline(S2, {{0.5 * k, -1}, {0.5 * k + 0.5, 2}});
    p.color() = Color::DARKORANGE;
    family.add(p);
  }
  scene.add(family);
  double const ref[] = {0.5, 0.5};
  Point point(S2, ref);
  point.color() = Color::YELLOW;
  scene.add(point);
  // After writing, the leading blanks and the UTF-8 characters must be kept, and & and < escaped.
  Text label(S2, "  U₀ & σ < 1", GUI::default_textsize, 0);
  label.coord(0) = 0.5;
  label.coord(1) = 0.5;
  scene.add(label);

  // A relative path, so the file lands in the test's working directory.
  const std::string path = "grafon_small_scene.svg";  // in the test's working directory, the build tree
  SvgOptions options;
  options.title = S2.name();
  // write_svg with a null map draws the scene in its own coordinates; the title comes from the
  // options.
  ASSERT_TRUE(write_svg(scene, path, nullptr, options));
  const std::string xml = readFile(path);
  ASSERT_FALSE(xml.empty());

  int roots = 0;
  std::vector<std::string> texts;
  const std::vector<Element> elements = parse(xml, roots, texts);
  EXPECT_EQ(roots, 1);
  ASSERT_FALSE(elements.empty());
  EXPECT_EQ(elements.front().name, "svg");
  EXPECT_EQ(elements.front().attributes.at("xmlns"), "http://www.w3.org/2000/svg");

  std::map<std::string, int> strokes;
  int polylines = 0, circles = 0, paths = 0, textElements = 0, svgs = 0;
  for (Element const& e : elements) {
    svgs += e.name == "svg";
    if (e.name == "polyline") {
      ++polylines;
      ++strokes[e.attributes.at("stroke")];
      EXPECT_EQ(e.attributes.at("fill"), "none");
      std::istringstream pts(e.attributes.at("points"));
      std::string pair;
      int n = 0;
      while (pts >> pair) {
        EXPECT_NE(pair.find(','), std::string::npos);
        ++n;
      }
      EXPECT_GE(n, 2);
    }
    if (e.name == "circle") {
      ++circles;
      EXPECT_EQ(e.attributes.at("fill"), "#ffff00");
    }
    paths += e.name == "path";
    textElements += e.name == "text";
  }
  EXPECT_EQ(svgs, 1);
  // Five polylines: the salmon line, the brown line and the family's three orange lines; the axes
  // are written as paths instead.
  EXPECT_EQ(polylines, 5);
  EXPECT_EQ(strokes["#fa8072"], 1);
  EXPECT_EQ(strokes["#8b4513"], 1);
  EXPECT_EQ(strokes["#ff8c00"], 3);
  EXPECT_EQ(circles, 1);
  EXPECT_EQ(paths, 2);  // each axis: its line and ticks
  EXPECT_GE(textElements, 1 + 2 + 5);
  // The dashed line, the escaped label with its UTF-8, the title.
  EXPECT_NE(xml.find("stroke-dasharray=\"6 3 1.5 3 1.5 3\""), std::string::npos);
  EXPECT_NE(xml.find(">  U₀ &amp; σ &lt; 1</text>"), std::string::npos);
  EXPECT_NE(xml.find("<title>Quad state space: (u, v)-space</title>"), std::string::npos);
  EXPECT_NE(xml.find("<g class=\"Axes\">"), std::string::npos);
}

TEST(Svg, PixelCoordinatesFollowTheView) {
  SvgRenderer r;
  Canvas canvas(r);
  polyline(S2, {{0, 0}, {1, 1}}).actual()->draw(canvas);
  SvgOptions options;
  options.width = 200;
  options.height = 100;
  options.margin = 0;
  // With margin 0 the view [0, 1] x [0, 1] fills the 200 x 100 page: x scales by 200, y by 100 and
  // is flipped, so (0, 0) -> (0, 100) and (1, 1) -> (200, 0), written with two decimals.
  options.view = std::array<double, 4>{0, 0, 1, 1};
  std::ostringstream os;
  r.write(os, options);
  // y up: (0, 0) is the lower left corner of the page.
  EXPECT_NE(os.str().find("points=\"0.00,100.00 200.00,0.00\""), std::string::npos) << os.str();
}

TEST(Svg, EraseRemovesAFigureAndNonFiniteVerticesSplitALine) {
  SvgRenderer r;
  Canvas canvas(r);
  // The NaN vertex splits a into the runs (0, 0)-(1, 1) and (2, 2)-(3, 1).
  Polyline a = polyline(S2, {{0, 0}, {1, 1}, {std::nan(""), 0}, {2, 2}, {3, 1}});
  Polyline b = polyline(S2, {{0, 1}, {1, 0}});
  a.actual()->draw(canvas);
  b.actual()->draw(canvas);
  // Primitives are counted per drawn figure, so a counts once although it is written as two
  // polylines.
  EXPECT_EQ(r.primitive_count(), 2u);
  std::ostringstream os;
  r.write(os);
  std::size_t count = 0;
  for (std::size_t at = os.str().find("<polyline"); at != std::string::npos; at = os.str().find("<polyline", at + 1))
    ++count;
  EXPECT_EQ(count, 3u);  // a in two runs, b
  // Obscuring b removes its primitive.
  b.actual()->obscure(canvas);
  EXPECT_EQ(r.primitive_count(), 1u);
  b.actual()->reveal(canvas);
  // Revealing b a second time does not add it twice: the count returns to 2, not 3.
  b.actual()->reveal(canvas);
  EXPECT_EQ(r.primitive_count(), 2u);
  // After reset nothing is left, and the extent is the unit square.
  r.reset();
  EXPECT_EQ(r.primitive_count(), 0u);
  EXPECT_EQ(r.extent(), (std::array<double, 4>{0, 0, 1, 1}));
}

TEST(Svg, A3DSceneIsDrawnThroughAProjection) {
  const Space tors("TORS Quad wave manifold: (φ, t, Y)-space", 3);
  const Space view("TORS view: (φ, Y)", 2);
  // Coordinates 0 and 2 of the 3-D space, φ and Y, become the page's x and y.
  const Proj2dMap proj(tors, view, 0, 2, false);
  Scene scene(tors);
  Polyline p(tors, 3);
  p.vertex(1)[0] = 1.0;
  p.vertex(2)[2] = 2.0;
  p.color() = Color::MAGENTA;
  scene.add(p);
  const std::string path = "grafon_tors_projection.svg";
  ASSERT_TRUE(write_svg(scene, path, &proj));
  const std::string xml = readFile(path);
  int roots = 0;
  std::vector<std::string> texts;
  auto const elements = parse(xml, roots, texts);
  EXPECT_EQ(roots, 1);
  EXPECT_NE(xml.find("stroke=\"#ff00ff\""), std::string::npos);
  // write_svg reports false when the file cannot be created.
  EXPECT_FALSE(write_svg(scene, "/nonexistent-dir/x.svg", &proj));
}

namespace {

// Whether text is well-formed UTF-8 made only of characters that XML allows
// (tab, newline, carriage return, U+0020..U+D7FF, U+E000..U+FFFD,
// U+10000..U+10FFFF); decodes each sequence from its bit patterns.
bool xmlCharacters(std::string const& text, std::string& why) {
  // Walks the text one UTF-8 sequence at a time, stops at the first fault and records in why what
  // went wrong and where.
  for (std::size_t i = 0; i < text.size();) {
    unsigned char const lead = static_cast<unsigned char>(text[i]);
    std::size_t n = 0;
    unsigned long cp = 0;
    // The lead byte sets the sequence length and its payload bits: 0xxxxxxx is one byte, 110xxxxx
    // two, 1110xxxx three, 11110xxx four; any other lead byte fails.
    if ((lead & 0x80) == 0) {
      n = 1, cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      n = 2, cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      n = 3, cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      n = 4, cp = lead & 0x07;
    } else {
      why = "bad lead byte at " + std::to_string(i);
      return false;
    }
    // A sequence cut off by the end of the text fails.
    if (i + n > text.size()) {
      why = "cut sequence at " + std::to_string(i);
      return false;
    }
    // Each continuation byte must have the form 10xxxxxx and adds its low six bits to the code
    // point.
    for (std::size_t k = 1; k < n; ++k) {
      unsigned char const c = static_cast<unsigned char>(text[i + k]);
      if ((c & 0xC0) != 0x80) {
        why = "bad continuation at " + std::to_string(i + k);
        return false;
      }
      cp = cp << 6 | (c & 0x3F);
    }
    // least[n] is the smallest code point that needs n bytes, so a smaller value is an overlong
    // form, such as two bytes carrying a value below 0x80; the allowed ranges leave out
    // surrogates, U+FFFE, U+FFFF and everything above U+10FFFF.
    unsigned long const least[] = {0, 0, 0x80, 0x800, 0x10000};
    bool const allowed = cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
                         (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
    if (cp < least[n] || !allowed) {
      why = "character " + std::to_string(cp) + " at " + std::to_string(i);
      return false;
    }
    i += n;
  }
  return true;
}

}  // namespace

TEST(Svg, IllFormedUtf8IsWrittenAsReplacementCharacters) {
  // U+FFFD in UTF-8, the form every replaced sequence must take; the last case also checks that a
  // well-formed U+FFFD is kept.
  const std::string R = "\xEF\xBF\xBD";  // U+FFFD
  struct Case {
    std::string text;
    std::string written;
  } const cases[] = {
      // Each maximal start of a well-formed sequence is one U+FFFD, as in
      // the Unicode standard's own example.
      {"a\xF1\x80\x80\xE1\x80\xC2"
       "b\x80"
       "c\x80\xBF"
       "d",
       "a" + R + R + R + "b" + R + "c" + R + R + "d"},
      {"\xC0\xAF", R + R},                  // overlong '/'
      {"\xE0\x80\xAF", R + R + R},          // overlong '/'
      {"\xED\xA0\x80", R + R + R},          // a surrogate
      {"\xF4\x90\x80\x80", R + R + R + R},  // above U+10FFFF
      {"\xF5\xFF\xFE", R + R + R},
      {"x\xE2\x82", "x" + R},  // cut at the end
      {"<\xE2&>", "&lt;" + R + "&amp;&gt;"},
      {"\xEF\xBF\xBE\xEF\xBF\xBF", R + R},  // not characters in XML
      // Well-formed text is kept: U with subscript 0, sigma, euro, G clef.
      {"U\xE2\x82\x80 \xCF\x83 \xE2\x82\xAC \xF0\x9D\x84\x9E " + R,
       "U\xE2\x82\x80 \xCF\x83 \xE2\x82\xAC \xF0\x9D\x84\x9E " + R},
  };
  // Each case's text goes into three places, the group's class, the text element and the title,
  // and all three must show the same written form.
  for (Case const& c : cases) {
    SCOPED_TRACE(c.written);
    SvgRenderer r;
    // The case's address identifies the figure, and the name with the text in it becomes the
    // group's class.
    r.begin(&c, "Label " + c.text);
    r.text(0.5, 0.5, c.text, 12, 0, Color::BLACK);
    r.end();
    SvgOptions options;
    options.title = c.text;
    std::ostringstream os;
    r.write(os, options);
    const std::string xml = os.str();
    std::string why;
    // The whole output, markup included, must be well-formed UTF-8 made only of XML characters.
    EXPECT_TRUE(xmlCharacters(xml, why)) << why;
    int roots = 0;
    std::vector<std::string> texts;
    // The output must also parse with balanced elements.
    parse(xml, roots, texts);
    EXPECT_EQ(roots, 1);
    EXPECT_NE(xml.find("<title>" + c.written + "</title>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<g class=\"Label " + c.written + "\">"), std::string::npos) << xml;
    EXPECT_NE(xml.find(">" + c.written + "</text>"), std::string::npos) << xml;
  }
}
