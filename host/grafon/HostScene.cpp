// The toolkit's scene operations and the handles the host makes.
#include <iostream>
#include <stdexcept>
#include <utility>

#include "grafon/Map.h"
#include "grafon/Nearest.h"
#include "scene/ActualObjects.h"
#include "scene/Handles.h"

namespace grafon {

// ---- Scene operations

void Scene::add(GeomObj const& obj) {
  // The space check comes before actual_scene() detaches, so a rejected add leaves the scene
  // unchanged.
  if (!(obj.space() == space())) throw std::domain_error("incompatible spaces");
  // The copy first: adding a scene's own handle then detaches the scene,
  // so no scene ever holds itself.
  GeomObj member = obj;
  ActualScene& a = actual_scene();
  a.members().push_back(std::move(member));
  a.count_change();
}

void Scene::del_last() {
  ActualScene& a = actual_scene();
  // On an empty scene no member is removed, but the scene is still detached and count_change is
  // still called.
  if (!a.members().empty()) a.members().pop_back();
  a.count_change();
}

void Scene::join(Scene const& other) {
  if (!(other.space() == space())) throw std::domain_error("incompatible spaces");
  std::list<GeomObj> added = other.members();  // a copy first: other may be this scene
  ActualScene& a = actual_scene();
  // splice moves the copied handles into place without copying them again.
  a.members().splice(a.members().end(), added);
  a.count_change();
}

void Scene::clear() {
  ActualScene& a = actual_scene();
  a.members().clear();
  a.count_change();
}

bool Scene::remove(GeomObj const& obj) {
  // A handle without an actual object matches no member.
  if (!obj.actual()) return false;
  // The search uses the const members(), so a scene that lacks the object is never detached.
  std::list<GeomObj> const& current = static_cast<Scene const&>(*this).members();
  std::size_t index = 0;
  for (GeomObj const& m : current) {
    // Members match by actual object, so any handle sharing that object matches, and only the
    // first match is removed.
    if (m.actual() == obj.actual()) break;
    ++index;
  }
  if (index == current.size()) return false;
  // A clone shares the members in the same order.
  ActualScene& a = actual_scene();
  a.members().erase(std::next(a.members().begin(), static_cast<std::ptrdiff_t>(index)));
  a.count_change();
  return true;
}

ActualScene& Scene::actual_scene() {
  // Every mutating operation goes through here, so the scene is detached before its members
  // change.
  if (!actual_) throw_no_actual();
  detach();
  return static_cast<ActualScene&>(*actual_);
}

ActualScene const& Scene::actual_scene() const {
  if (!actual_) throw_no_actual();
  return static_cast<ActualScene const&>(*actual_);
}

std::size_t Scene::size() const { return actual_scene().members().size(); }

std::list<GeomObj> const& Scene::members() const { return actual_scene().members(); }

// ---- the scene's queries and debug output

std::optional<double> ActualScene::distance(std::span<double const> target, Map const& map) const {
  check_query(target, map);
  std::optional<double> best;
  for (GeomObj const& m : members_) {
    if (!m.actual()) continue;
    const std::optional<double> d = m.actual()->distance(target, map);
    // Members with no distance are skipped; an empty scene, or one where no member has a distance,
    // gives nullopt.
    if (d && (!best || *d < *best)) best = d;
  }
  return best;
}

void ActualScene::find_nearest(std::span<double const> target, Map const& map, Nearest& out) const {
  check_query(target, map);
  bool any = false;
  Nearest best;
  for (GeomObj const& m : members_) {
    if (!m.actual()) continue;
    Nearest record;
    m.find_nearest(target, map, record);
    // Raw distances decide the winner; only a strictly smaller distance replaces the best, so on a
    // tie the earlier member wins.
    if (record.found() && (!any || record.raw_distance() < best.raw_distance())) {
      best = record;
      any = true;
    }
  }
  // out is cleared when no member found anything, so a record from an earlier query never
  // survives.
  if (any)
    out = best;
  else
    out.clear();
}

void ActualScene::debug_print(std::ostream& os) const {
  // The scene prints its own line first, then each member's.
  ActualGeomObj::debug_print(os);
  for (GeomObj const& m : members_) {
    if (m.actual())
      m.actual()->debug_print(os);
    else
      os << "(no actual object)\n";
  }
}

// ---- handles made by the host

namespace {
void requireSize(std::span<double const> values, Space const& space) {
  // The size must match exactly: too few or too many coordinates both throw.
  if (values.size() != static_cast<std::size_t>(space.dimension())) throw std::out_of_range("range violation");
}
}  // namespace

Point::Point(Space const& space) : GeomObj(std::make_shared<ActualPoint>(space)) {}

Point::Point(Space const& space, std::span<double const> coordinates) : Point(space) {
  requireSize(coordinates, space);
  auto& a = actual_as<ActualPoint>();
  // The coordinates are copied into the new ActualPoint's storage only after the size check.
  std::copy(coordinates.begin(), coordinates.end(), a.coords().begin());
}

MultiPoint::MultiPoint(Space const& space, std::size_t n) : GeomObj(std::make_shared<ActualMultiPoint>(space, n)) {}

BoundingBox::BoundingBox(Space const& space, std::span<double const> lower, std::span<double const> upper)
    : GeomObj(std::make_shared<ActualBoundingBox>(space)) {
  requireSize(lower, space);
  requireSize(upper, space);
  auto& a = actual_as<ActualBoundingBox>();
  std::copy(lower.begin(), lower.end(), a.corners().begin());
  // The upper corner follows the lower one in the flat corners array: in 2-D, lower (0,1) and
  // upper (4,5) give corners 0 1 4 5.
  std::copy(upper.begin(), upper.end(), a.corners().begin() + static_cast<std::ptrdiff_t>(lower.size()));
}

}  // namespace grafon
