/*
 * Builds the legend of a source scene in two passes. First it groups the scene's labelled
 * top-level members by label into Drawings. Then it walks each member's actual objects recursively
 * to gather its distinct line colour/style pairs and its marker colours. of turns each Drawing
 * into a title entry, plus one sub-entry per line when several distinct lines were gathered.
 * nameStored only writes labels into the scene, and of skips unlabelled members, so nameStored
 * must run before of for stored results' drawings to be listed.
 */
#include "framework/windows/PictureLegend.h"

#include <algorithm>
#include <string>
#include <vector>

#include "framework/classification/ClassificationColor.h"
#include "framework/settings/ViscSignsType.h"
#include "grafon/Attribute.h"
#include "results/GeomRepresentable.h"
#include "results/Table.h"
#include "scene/ActualObjects.h"

namespace PictureLegend {

namespace {

// Defaulted equality makes addOnce treat two lines as one only when both colour and style match.
struct Line {
  grafon::Color color;
  int style;
  friend bool operator==(Line const&, Line const&) = default;
};

// lines hold distinct pairs in first-drawn order; markers keep every marker colour, duplicates
// included, though only the first one is ever used.
struct Drawing {
  std::string name;
  std::vector<Line> lines;
  std::vector<grafon::Color> markers;
};

// A linear search rather than a set, so the first-drawn order survives into the legend's
// sub-entries.
void addOnce(std::vector<Line>& lines, Line const& line) {
  if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(line);
}

// The lines and markers an object draws, walking its groups.
void collect(grafon::ActualGeomObj const& obj, Drawing& into) {
  using namespace grafon;
  // Groups recurse only into children that have an actual object; objects of any type not matched
  // below add nothing.
  if (auto const* scene = dynamic_cast<ActualScene const*>(&obj)) {
    for (GeomObj const& m : scene->members())
      if (m.actual()) collect(*m.actual(), into);
  } else if (auto const* lines = dynamic_cast<ActualMultiPolyline const*>(&obj)) {
    for (Polyline const& p : lines->polylines())
      if (p.actual()) collect(*p.actual(), into);
  } else if (auto const* line = dynamic_cast<ActualPolyline const*>(&obj)) {
    // The first vertex's colour stands for the whole polyline; an empty polyline adds nothing, and
    // one without a colour set counts as foreground.
    if (line->n_vertices() > 0)
      addOnce(into.lines, {line->color_set() ? line->color(0) : Color::FOREGROUND, line_style(line->attributes())});
  } else if (auto const* polygon = dynamic_cast<ActualPolygon const*>(&obj)) {
    // A polygon always counts as a solid line, whatever its attributes.
    if (polygon->n_vertices() > 0)
      addOnce(into.lines, {polygon->color_set() ? polygon->color(0) : Color::FOREGROUND, Attribute::SOLID});
  } else if (auto const* points = dynamic_cast<ActualMultiPoint const*>(&obj)) {
    if (points->n_vertices() > 0) into.markers.push_back(points->color_set() ? points->color(0) : Color::FOREGROUND);
  } else if (auto const* point = dynamic_cast<ActualPoint const*>(&obj)) {
    into.markers.push_back(point->color_set() ? point->color(0) : Color::FOREGROUND);
  }
}

// The names of the classified types drawn in the colour, or the colour.
std::string typesOf(grafon::Color const& color) {
  std::string text;
  // Index k is cast to ViscSignsType, so the names must be listed in enumerator order from zero.
  std::vector<std::string> const& names = EnumIO<ViscSignsType>::enum_names();
  for (std::size_t k = 0; k < names.size(); ++k)
    if (ClassificationColor::viscSignsTypeToColor(static_cast<ViscSignsType>(k)) == color)
      text += (text.empty() ? "" : ", ") + names[k];
  // Example: a colour shared by two types gives "A, B"; a colour of no type falls back to its hex
  // text.
  return text.empty() ? color.hex() : text;
}

}  // namespace

grafon::Legend of(grafon::SourceScene const& scene) {
  std::vector<Drawing> drawings;
  for (grafon::GeomObj const& m : scene.members()) {
    std::string const* name = scene.labelOf(m);
    // A repeated label reuses the existing Drawing, so the lines of all members with that label
    // merge.
    if (!name || !m.actual()) continue;
    auto it = std::find_if(drawings.begin(), drawings.end(), [name](Drawing const& d) { return d.name == *name; });
    if (it == drawings.end()) it = drawings.insert(drawings.end(), Drawing{*name, {}, {}});
    collect(*m.actual(), *it);
  }

  grafon::Legend legend;
  using Sample = grafon::LegendEntry::Sample;
  for (Drawing const& d : drawings) {
    grafon::LegendEntry title{d.name, true, Sample::none, grafon::Color::FOREGROUND, 0};
    // With lines and markers both, the markers are ignored; with neither, the title has no sample.
    if (d.lines.size() == 1) {
      title.sample = Sample::line;
      title.color = d.lines.front().color;
      title.line_style = d.lines.front().style;
    } else if (d.lines.empty() && !d.markers.empty()) {
      title.sample = Sample::marker;
      title.color = d.markers.front();
    }
    legend.entries.push_back(title);
    // With several distinct lines, the title keeps no sample and each line gets its own non-title
    // entry.
    if (d.lines.size() > 1)
      for (Line const& line : d.lines)
        legend.entries.push_back({typesOf(line.color), false, Sample::line, line.color, line.style});
  }
  return legend;
}

void nameStored(grafon::SourceScene& scene) {
  static std::string const generic = "Result";
  for (auto const& [label, stored] : Table<GeomRepresentable>::tableList()) {
    if (!stored) continue;
    for (GeomRepresentable::Drawing const& d : stored->drawings()) {
      // Only drawings placed in this very scene are named, compared by address.
      if (d.scene != &scene) continue;
      std::string const* name = scene.labelOf(d.object);
      // Once an object is labelled its name is no longer generic, so the first stored result in
      // table order to claim it names it.
      if (!name || *name == generic) scene.label(d.object, label);
    }
  }
}

}  // namespace PictureLegend
