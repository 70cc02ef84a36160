#include "grafon/SourceScene.h"

#include "grafon/Space.h"

namespace grafon {

SourceScene::SourceScene(const Space& space) : Scene(space) {}

SourceScene::~SourceScene() = default;

void SourceScene::add(const GeomObj& obj) {
  Scene::add(obj);
  notify();
}

void SourceScene::del_last() {
  Scene::del_last();
  notify();
}

void SourceScene::join(const Scene& other) {
  Scene::join(other);
  notify();
}

void SourceScene::clear() {
  Scene::clear();
  notify();
}

bool SourceScene::remove(const GeomObj& obj) {
  const bool removed = Scene::remove(obj);
  if (removed) notify();
  return removed;
}

std::string SourceScene::publisherId() const { return "SourceScene of " + space().name(); }

}  // namespace grafon
