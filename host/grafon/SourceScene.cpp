#include "grafon/SourceScene.h"

#include "grafon/Space.h"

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

bool SourceScene::remove(GeomObj const& obj) {
  bool const removed = Scene::remove(obj);
  if (removed) notify();
  return removed;
}

std::string SourceScene::publisherId() const { return "SourceScene of " + space().name(); }

}  // namespace grafon
