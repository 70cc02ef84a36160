// GeomRepresentable: something that shows itself as scene geometry of the
// plotting toolkit, in any coordinate space it is asked for.
//
// geomObj(space) builds the object's geometry for that space (the host's
// default is a handle without an actual object: nothing to draw).
//
// The host's drawing operations keep two lists here:
//   - drawings_: each object this result added to a source scene, with that
//     scene and the result that added it;
//   - changedScenes_: the scenes changed since the last render().
// draw(scenes, replace) and addTo(scenes, replace) put geomObj(scene's
// space) into every scene of the list, first taking out what this result
// added there before when replace is true; a handle without an actual
// object is skipped.  draw() then renders; addTo() leaves that to a later
// render(), which tells every changed scene's views to redraw.
//
// Copies carry the lists element by element: a stored snapshot remembers
// what its original drew, but a replacing draw through the snapshot only
// forgets those entries and never takes the original's objects out of a
// scene.  Scenes must outlive any drawing call that names them.
//
// Defined in src/results/GeomRepresentable.cpp; the host's defaults (addTo,
// draw, render, geomObj, debug_print) in
// host/framework/results/ResultDefaults.cpp.
#pragma once

#include <list>
#include <ostream>

#include "scene/GeomObj.h"

namespace grafon {
class SourceScene;
class SourceSceneRefList;
class Space;
}  // namespace grafon

class GeomRepresentable {
 public:
  GeomRepresentable();
  GeomRepresentable(GeomRepresentable const& other);
  GeomRepresentable& operator=(GeomRepresentable const& other);
  virtual ~GeomRepresentable();

  virtual grafon::GeomObj geomObj(grafon::Space const& space) const;
  virtual void debug_print(std::ostream& os) const;

  void draw(grafon::SourceSceneRefList const& scenes, bool replace) const;
  void addTo(grafon::SourceSceneRefList const& scenes, bool replace) const;
  void render() const;

  struct Drawing {
    grafon::SourceScene* scene;
    grafon::GeomObj object;
    GeomRepresentable const* owner;
  };
  std::list<Drawing> const& drawings() const { return drawings_; }
  std::list<grafon::SourceScene*> const& changedScenes() const { return changedScenes_; }
  // The second list, as results that remake their geometry see it, and
  // forgetting both lists (the scenes keep what was added to them).
  std::list<grafon::SourceScene*> const& elemList() const { return changedScenes_; }
  void clearDrawingLists() {
    drawings_.clear();
    changedScenes_.clear();
  }

 private:
  mutable std::list<Drawing> drawings_;
  mutable std::list<grafon::SourceScene*> changedScenes_;
};
