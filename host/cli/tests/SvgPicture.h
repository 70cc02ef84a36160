// What the end-to-end tests of nerin's pictures share: an SVG file read
// with an XML parser into its elements in document order, each with its
// attributes, its text, the element it stands in (parent) and the name of
// the named drawing it stands in (group, from the nearest data-name); and
// the (x, y) pairs of a points list or a path.
#pragma once

#include <expat.h>

#include <array>
#include <cctype>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace svgtest {

struct Element {
  std::string name;
  std::map<std::string, std::string> attributes;
  std::string text;
  int parent = -1;
  std::string group;
  std::string attribute(std::string const& key) const {
    auto const it = attributes.find(key);
    return it == attributes.end() ? std::string() : it->second;
  }
};

struct Picture {
  bool wellFormed = false;
  std::string error;
  std::vector<Element> elements;  // in document order
  double width = 0, height = 0;   // of the svg element
  std::vector<int> open;
};

inline Picture parseSvg(std::string const& text) {
  Picture picture;
  XML_Parser parser = XML_ParserCreate("UTF-8");
  XML_SetUserData(parser, &picture);
  XML_SetElementHandler(
      parser,
      [](void* data, XML_Char const* name, XML_Char const** attributes) {
        auto& p = *static_cast<Picture*>(data);
        int const parent = p.open.empty() ? -1 : p.open.back();
        Element e{
            name, {}, {}, parent, parent < 0 ? std::string() : p.elements[static_cast<std::size_t>(parent)].group};
        for (int i = 0; attributes[i] != nullptr; i += 2) e.attributes[attributes[i]] = attributes[i + 1];
        if (e.attributes.count("data-name")) e.group = e.attributes.at("data-name");
        p.open.push_back(static_cast<int>(p.elements.size()));
        p.elements.push_back(std::move(e));
      },
      [](void* data, XML_Char const*) { static_cast<Picture*>(data)->open.pop_back(); });
  XML_SetCharacterDataHandler(parser, [](void* data, XML_Char const* s, int n) {
    auto& p = *static_cast<Picture*>(data);
    if (!p.open.empty())
      p.elements[static_cast<std::size_t>(p.open.back())].text.append(s, static_cast<std::size_t>(n));
  });
  picture.wellFormed = XML_Parse(parser, text.data(), static_cast<int>(text.size()), 1) == XML_STATUS_OK;
  if (!picture.wellFormed)
    picture.error = std::string(XML_ErrorString(XML_GetErrorCode(parser))) + " at line " +
                    std::to_string(XML_GetCurrentLineNumber(parser));
  XML_ParserFree(parser);
  if (!picture.elements.empty() && picture.elements.front().name == "svg") {
    picture.width = std::atof(picture.elements.front().attribute("width").c_str());
    picture.height = std::atof(picture.elements.front().attribute("height").c_str());
  }
  return picture;
}

// The numbers of a points list "x,y x,y ..." or a path "Mx y Lx y ...", as
// (x, y) pairs.
inline std::vector<std::array<double, 2>> pairs(std::string const& text) {
  std::string numbers = text;
  for (char& ch : numbers)
    if (ch == ',' || std::isalpha(static_cast<unsigned char>(ch))) ch = ' ';
  std::istringstream is(numbers);
  std::vector<std::array<double, 2>> result;
  for (double x, y; is >> x >> y;) result.push_back({x, y});
  return result;
}

}  // namespace svgtest
