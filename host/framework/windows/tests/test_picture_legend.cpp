// The legend of a picture: the named drawings of a source scene, with the
// lines they draw; a classified locus's colours named by the types whose
// classification colour they are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/classification/ClassificationColor.h"
#include "framework/settings/ViscSignsType.h"
#include "framework/windows/PictureLegend.h"
#include "grafon/Attribute.h"
#include "grafon/SourceScene.h"
#include "scene/Handles.h"

namespace {

// The one 2-D space that every drawing in these tests lives in.
const grafon::Space S2("Quad state space: (u, v)-space", 2);
using Sample = grafon::LegendEntry::Sample;

// Builds a two-vertex polyline: vertex 1 is moved to u = 1, and the given style is stored as its
// attribute. The legend's line_style for the drawing is expected to be that style value.
grafon::Polyline line(grafon::Color const& color, int style) {
  grafon::Polyline p(S2, 2);
  p.vertex(1)[0] = 1.0;
  p.color() = color;
  p.attributes().emplace_back(style);
  return p;
}

// Checks the legend's order and content. Each labelled drawing gets a title row in the order it
// was first labelled, and an unlabelled drawing gets no row.
TEST(PictureLegend, NamesEachDrawingAndTheClassifiedTypesOfItsColours) {
  grafon::SourceScene scene(S2);
  // LeftSonic's classification colour. The expected row text "LeftSonic, RightSonic" shows that
  // both types map to this colour.
  grafon::Color const leftSonic = ClassificationColor::viscSignsTypeToColor(ViscSignsType::LeftSonic);
  grafon::Color const infinite = ClassificationColor::viscSignsTypeToColor(ViscSignsType::Infinite);

  grafon::Scene classified(S2);
  // Three lines but only two colours, so the classified drawing yields two colour rows under its
  // title.
  classified.add(line(leftSonic, grafon::Attribute::DASHDOTDOT));
  classified.add(line(infinite, grafon::Attribute::DASHDOTDOT));
  classified.add(line(leftSonic, grafon::Attribute::DASHDOTDOT));  // listed once
  scene.add(classified);
  scene.label(classified, "Hugoniot");

  grafon::Polyline plain = line(grafon::Color::SALMON, grafon::Attribute::SOLID);
  scene.add(plain);
  scene.label(plain, "Unclassified Hugoniot");

  // Never labelled, so nothing in the expected list comes from this blue line.
  grafon::Polyline unnamed = line(grafon::Color::BLUE, 0);
  scene.add(unnamed);

  double const at[] = {0.25, 0.5};
  // A point's entry is expected to use a marker sample instead of a line.
  grafon::Point point(S2, at);
  point.color() = grafon::Color::YELLOW;
  scene.add(point);
  scene.label(point, "Current Point");

  // A second drawing under a name already listed adds its lines there.
  grafon::Polyline more = line(grafon::Color::SALMON, grafon::Attribute::SOLID);
  scene.add(more);
  scene.label(more, "Hugoniot");

  // The expected list has a "Hugoniot" title row with no sample, because that name carries several
  // colours. The salmon line added later under "Hugoniot" shows as a row named by its hex code.
  // "Unclassified Hugoniot" carries a single colour, so its sample sits on the title row itself.
  const grafon::Legend legend = PictureLegend::of(scene);
  const std::vector<grafon::LegendEntry> expected{
      {"Hugoniot", true, Sample::none, grafon::Color::FOREGROUND, 0},
      {"LeftSonic, RightSonic", false, Sample::line, leftSonic, grafon::Attribute::DASHDOTDOT},
      {"Infinite", false, Sample::line, infinite, grafon::Attribute::DASHDOTDOT},
      {grafon::Color::SALMON.hex(), false, Sample::line, grafon::Color::SALMON, grafon::Attribute::SOLID},
      {"Unclassified Hugoniot", true, Sample::line, grafon::Color::SALMON, grafon::Attribute::SOLID},
      {"Current Point", true, Sample::marker, grafon::Color::YELLOW, 0},
  };
  // ASSERT stops the test here, so the loop below never indexes past the end of either vector.
  ASSERT_EQ(legend.entries.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(legend.entries[k].text, expected[k].text);
    EXPECT_EQ(legend.entries[k].title, expected[k].title);
    EXPECT_EQ(legend.entries[k].sample, expected[k].sample);
    EXPECT_EQ(legend.entries[k].color, expected[k].color);
    EXPECT_EQ(legend.entries[k].line_style, expected[k].line_style);
  }
}

TEST(PictureLegend, AnEmptySceneHasNoLegend) {
  grafon::SourceScene scene(S2);
  // With no drawings there are no rows at all, not even a title row.
  EXPECT_TRUE(PictureLegend::of(scene).entries.empty());
}

}  // namespace
