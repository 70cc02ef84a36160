// The host framework's defaults of the result bases (Makeable, Result,
// GeomRepresentable) and its drawing of results into source scenes.
#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "framework/results/DrawingName.h"
#include "grafon/SourceScene.h"
#include "grafon/Space.h"
#include "results/GeomRepresentable.h"
#include "results/Makeable.h"
#include "results/Result.h"

// ---- Makeable -----------------------------------------------------------

void Makeable::make() {}

void Makeable::store(bool) {}

void Makeable::extract(std::istream&) {}

int& Makeable::outputStyle() {
  static const std::unique_ptr<int> style = std::make_unique<int>(0);
  return *style;
}

// ---- Result -------------------------------------------------------------

void Result::insert(std::ostream& os) const { os << name() << "\n"; }

void Result::insertMatlab(std::ostream& os) const { os << "%% " << name() << "\n"; }

// ---- DrawingName --------------------------------------------------------

namespace DrawingName {

namespace {
std::vector<std::string>& names() {
  static std::vector<std::string> stack;
  return stack;
}
}  // namespace

Scope::Scope(std::string name) { names().push_back(std::move(name)); }

Scope::~Scope() { names().pop_back(); }

std::string const* current() { return names().empty() ? nullptr : &names().back(); }

}  // namespace DrawingName

// ---- GeomRepresentable --------------------------------------------------

grafon::GeomObj GeomRepresentable::geomObj(grafon::Space const&) const { return grafon::GeomObj(); }

void GeomRepresentable::debug_print(std::ostream& os) const {
  os << "GeomRepresentable::debug_print():\n"
     << "this = " << static_cast<void const*>(this) << " drawings = " << drawings_.size()
     << " changed scenes = " << changedScenes_.size() << "\n";
}

void GeomRepresentable::addTo(grafon::SourceSceneRefList const& scenes, bool replace) const {
  auto markChanged = [this](grafon::SourceScene* scene) {
    if (std::find(changedScenes_.begin(), changedScenes_.end(), scene) == changedScenes_.end())
      changedScenes_.push_back(scene);
  };
  auto listed = [&scenes](grafon::SourceScene const* scene) {
    return std::any_of(scenes.begin(), scenes.end(), [scene](const auto& ref) { return &ref.get() == scene; });
  };

  // First take out everything to be replaced, so that a scene listed twice
  // ends with two drawings rather than one.  Entries that a copy inherited
  // from its original are forgotten without touching the scene: those
  // objects are the original's.
  if (replace) {
    for (auto it = drawings_.begin(); it != drawings_.end();) {
      if (!listed(it->scene)) {
        ++it;
        continue;
      }
      if (it->owner == this && it->scene->grafon::Scene::remove(it->object)) markChanged(it->scene);
      it = drawings_.erase(it);
    }
  }

  for (auto const& ref : scenes) {
    grafon::SourceScene& scene = ref.get();
    grafon::GeomObj object = geomObj(scene.space());
    if (!object.has_actual()) continue;
    scene.grafon::Scene::add(object);
    // The picture names the drawing by the result's name, or, when that is
    // only the generic one, by the command that made it.
    if (auto const* result = dynamic_cast<Result const*>(this)) {
      std::string const* command = DrawingName::current();
      std::string const& own = result->name();
      bool const generic = own == "Result" || own.ends_with(" Result");
      scene.label(object, generic && command ? *command : own);
    }
    drawings_.push_back(Drawing{&scene, object, this});
    markChanged(&scene);
  }
}

void GeomRepresentable::draw(grafon::SourceSceneRefList const& scenes, bool replace) const {
  addTo(scenes, replace);
  render();
}

void GeomRepresentable::render() const {
  // The views of each changed scene redraw when it notifies.
  std::vector<grafon::SourceScene*> scenes(changedScenes_.begin(), changedScenes_.end());
  changedScenes_.clear();
  for (grafon::SourceScene* scene : scenes) scene->notify();
}
