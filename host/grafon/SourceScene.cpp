/*
 * A scene that calls notify() after every change to its members and keeps optional names for
 * members, which it draws as named groups. Drawing makes two passes over the members. A probe
 * canvas first collects where the markers land. The real drawing then goes through a forwarding
 * renderer that asks any text placed on one of those markers to keep clear of it. Labels are
 * matched by the identity of the actual object, not by the GeomObj handle, and a label counts only
 * while its object is still a member.
 */
#include "grafon/SourceScene.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "grafon/Renderer.h"
#include "grafon/Space.h"
#include "grafon/TextLayout.h"
#include "scene/ActualGeomObj.h"

namespace grafon {

SourceScene::SourceScene(Space const& space) : Scene(space) {}

SourceScene::~SourceScene() = default;

void SourceScene::add(GeomObj const& obj) {
  Scene::add(obj);
  notify();
}

void SourceScene::del_last() {
  Scene::del_last();
  notify();
}

void SourceScene::join(Scene const& other) {
  Scene::join(other);
  notify();
}

void SourceScene::clear() {
  Scene::clear();
  notify();
}

// Listeners hear of a removal only when something was actually removed.
bool SourceScene::remove(GeomObj const& obj) {
  bool const removed = Scene::remove(obj);
  if (removed) notify();
  return removed;
}

std::string SourceScene::publisherId() const { return "SourceScene of " + space().name(); }

namespace {

// Two view positions this close (relative to their size) are one place.
constexpr double kSamePlace = 1e-9;

// The tolerance grows with the size of the numbers: for 100 and 100.0000001 it is 1e-9 * 201,
// about 2e-7, so the two count as one place.
bool samePlace(double a, double b) { return std::abs(a - b) <= kSamePlace * (1.0 + std::abs(a) + std::abs(b)); }

// Keeps the places of the markers drawn, nothing else.
class MarkerPlaces : public Renderer {
 public:
  // Filled in call order; duplicates are kept.
  std::vector<std::array<double, 2>> places;

  void begin(void const*, std::string_view) override {}
  void end() override {}
  void polyline(std::span<double const>, Color const&, int) override {}
  void segments(std::span<double const>, Color const&) override {}
  void polygon(std::span<double const>, Color const&, Color const&) override {}
  void marker(double x, double y, Color const&, Color const&) override { places.push_back({x, y}); }
  void text(double, double, std::string_view, int, int, Color const&) override {}
  void erase(void const*) override {}
  void begin_group(std::string_view) override {}
  void end_group() override {}
  void clip(std::optional<std::array<double, 4>> const&) override {}
};

// Hands everything on, a text at a marker's place asked to keep clear of it.
class ClearOfMarkers : public Renderer {
 public:
  // Holds only a reference to markers, so the vector must outlive this renderer; draw keeps both
  // on its own stack.
  ClearOfMarkers(Renderer& to, std::vector<std::array<double, 2>> const& markers) : to_(to), markers_(markers) {}

  void begin(void const* owner, std::string_view kind) override { to_.begin(owner, kind); }
  void end() override { to_.end(); }
  void polyline(std::span<double const> xy, Color const& color, int style) override {
    to_.polyline(xy, color, style);
  }
  void segments(std::span<double const> xy, Color const& color) override { to_.segments(xy, color); }
  void polygon(std::span<double const> xy, Color const& edge, Color const& fill) override {
    to_.polygon(xy, edge, fill);
  }
  void marker(double x, double y, Color const& fill, Color const& edge) override { to_.marker(x, y, fill, edge); }
  void text(double x, double y, std::string_view text, int size, int alignment, Color const& color) override {
    bool const atMarker = std::any_of(markers_.begin(), markers_.end(), [&](std::array<double, 2> const& m) {
      return samePlace(m[0], x) && samePlace(m[1], y);
    });
    // Only the CLEAR flag is added; the other bits of alignment stay as given.
    to_.text(x, y, text, size, atMarker ? alignment | Align::CLEAR : alignment, color);
  }
  void erase(void const* owner) override { to_.erase(owner); }
  void begin_group(std::string_view name) override { to_.begin_group(name); }
  void end_group() override { to_.end_group(); }
  void clip(std::optional<std::array<double, 4>> const& rect) override { to_.clip(rect); }

 private:
  Renderer& to_;
  std::vector<std::array<double, 2>> const& markers_;
};

}  // namespace

// Drops every label whose object has left the scene, and any old label of this member. It then
// adds the new label only when member's actual object is non-null and in the scene, so otherwise
// the call just removes the member's label.
void SourceScene::label(GeomObj const& member, std::string name) {
  std::list<GeomObj> const& current = members();
  auto isMember = [&current](GeomObj const& obj) {
    return std::any_of(current.begin(), current.end(),
                       [&obj](GeomObj const& m) { return m.actual() && m.actual() == obj.actual(); });
  };
  std::erase_if(labels_,
                [&](auto const& entry) { return !isMember(entry.first) || entry.first.actual() == member.actual(); });
  if (member.actual() && isMember(member)) labels_.emplace_back(member, std::move(name));
}

// Returns a pointer into labels_, which stays valid until the next call to label().
std::string const* SourceScene::labelOf(GeomObj const& member) const {
  if (!member.actual()) return nullptr;
  std::list<GeomObj> const& current = members();
  bool const isMember = std::any_of(current.begin(), current.end(),
                                    [&member](GeomObj const& m) { return m.actual() == member.actual(); });
  if (!isMember) return nullptr;
  for (auto const& [obj, name] : labels_)
    if (obj.actual() == member.actual()) return &name;
  return nullptr;
}

void SourceScene::draw(Canvas& canvas) const {
  MarkerPlaces markers;
  // The probe shares the view and foreground, so its markers land where the real pass draws them.
  Canvas probe(markers, canvas.view(), canvas.foreground());
  for (GeomObj const& m : members())
    if (m.actual()) m.actual()->draw(probe);

  ClearOfMarkers renderer(canvas.renderer(), markers.places);
  Canvas clear(renderer, canvas.view(), canvas.foreground());
  for (GeomObj const& m : members()) {
    if (!m.actual()) continue;
    // Members without a label are drawn outside any named group.
    std::string const* name = labelOf(m);
    if (name) renderer.begin_group(*name);
    m.actual()->draw(clear);
    if (name) renderer.end_group();
  }
}

}  // namespace grafon
