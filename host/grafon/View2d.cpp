// grafon::View2d: the headless view.
#include "grafon/View2d.h"

#include "grafon/Space.h"

namespace grafon {

// Subscribes at construction, so the scene's notifications reach receive from the start.
View2d::View2d(SourceScene& scene) : scene_(scene) { subscribe(scene); }

View2d::~View2d() = default;

// Only counts notifications; nothing is drawn.
void View2d::receive(Publisher&) { ++redraws_; }

std::string View2d::subscriberId() const { return "View2d of " + scene_.space().name(); }

}  // namespace grafon
