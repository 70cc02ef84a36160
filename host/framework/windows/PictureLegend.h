// PictureLegend: the legend of a picture of a source scene, so that a
// reader can tell each curve apart without the terminal.
//
// of(scene) lists the scene's named drawings (SourceScene::label; a result
// names its drawing by its name) in drawing order, a name drawn more than
// once listed once, each with the lines it draws:
//   - a title entry, the name;
//   - when its lines are all of one colour and line style, the title
//     carries that line as its sample; when it draws several, one entry
//     under the title per colour and line style, in the order first drawn,
//     saying which classified types are drawn in that colour (the types
//     whose ClassificationColor is that colour, by their names, joined by
//     ", "; the foreground colour is that of the points left unclassified),
//     or, for a colour of no type, the colour itself ("#rrggbb");
//   - a drawing without lines but with markers carries its first marker as
//     the title's sample.
// Unnamed members (frames, axes, probes) are not listed.
//
// nameStored(scene) names the drawings in the scene that a stored result
// made (its entry in Table<GeomRepresentable> lists them) and that bear
// no name of their own, or only the generic "Result", by the label the
// result was stored under (as "Sec. Bif. Correspondence at point: 0.6 0.3").
#pragma once

#include "grafon/Legend.h"
#include "grafon/SourceScene.h"

namespace PictureLegend {

grafon::Legend of(grafon::SourceScene const& scene);

void nameStored(grafon::SourceScene& scene);

}  // namespace PictureLegend
