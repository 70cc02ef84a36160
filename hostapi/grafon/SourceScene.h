// grafon::SourceScene: the scene that a window shows, and
// grafon::SourceSceneRefList, a list of such scenes that results draw into.
//
// A source scene is a Scene (its operations add, del_last, join and clear
// act as for any scene) that is also a Publisher: after each of those
// operations it notifies its subscribers (the windows that show it), in
// subscription order.  It stays where it was built (its subscribers and
// the scene lists hold its address), so it is neither copied nor moved;
// a plain Scene copy of it is a snapshot that shares its members.
//
// label(member, name) names a member (by its actual object) as the drawing
// of the thing called name (a result draws its geometry so, under its
// name, a later name replacing an earlier one); labelOf(member) gives the
// name of a member of the scene, or nullptr (for a member without a name
// and for anything that is not a member).  draw(canvas) draws the members in
// order, each named one between the renderer's begin_group(name) and
// end_group(), and asks every text anchored where a marker of the scene
// is drawn to keep clear of it (grafon::Align::CLEAR).
//
// Defined in host/grafon/SourceScene.cpp.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <tessik/PubSub.h>
#include "scene/Handles.h"

namespace grafon {

class Canvas;

class SourceScene : public Scene, public Publisher {
 public:
  explicit SourceScene(Space const& space);
  SourceScene(SourceScene const&) = delete;
  SourceScene& operator=(SourceScene const&) = delete;
  ~SourceScene() override;

  void add(GeomObj const& obj) override;
  void del_last() override;
  void join(Scene const& other) override;
  void clear() override;
  // Notifies only when a member was taken out.
  bool remove(GeomObj const& obj) override;

  // "SourceScene of " + the space's name.
  std::string publisherId() const override;

  void label(GeomObj const& member, std::string name);
  std::string const* labelOf(GeomObj const& member) const;
  void draw(Canvas& canvas) const;

 private:
  // Each named member's handle (kept, so that its actual object is not
  // reused while named) and its name.
  std::vector<std::pair<GeomObj, std::string>> labels_;
};

class SourceSceneRefList {
 public:
  using value_type = std::reference_wrapper<SourceScene>;
  using const_iterator = std::vector<value_type>::const_iterator;

  SourceSceneRefList() = default;
  explicit SourceSceneRefList(SourceScene& scene) : scenes_{std::ref(scene)} {}

  // Appends a reference to the scene (twice appended, twice listed).
  void push_back(SourceScene& scene) { scenes_.push_back(std::ref(scene)); }

  std::size_t size() const { return scenes_.size(); }
  bool empty() const { return scenes_.empty(); }
  SourceScene& operator[](std::size_t i) const { return scenes_.at(i).get(); }
  const_iterator begin() const { return scenes_.begin(); }
  const_iterator end() const { return scenes_.end(); }

 private:
  std::vector<value_type> scenes_;
};

}  // namespace grafon
