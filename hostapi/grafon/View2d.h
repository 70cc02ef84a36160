// grafon::View2d: a headless view of a 2-D source scene.  It subscribes to
// the scene and counts the scene's change notifications (each one is a
// redraw an on-screen view would make).  The scene must outlive the view or
// unlink it first (either side may be destroyed first).
//
// The view's active listener is the one its input events go to (none at
// first); the view does not own it, and it must outlive its time as the
// active listener.
//
// Defined in host/grafon/View2d.cpp.
#pragma once

#include <cstddef>
#include <string>

#include <tessik/PubSub.h>
#include "grafon/SourceScene.h"

namespace grafon {

class GuiListener2d;

class View2d : public Subscriber {
 public:
  explicit View2d(SourceScene& scene);
  View2d(View2d const&) = delete;
  View2d& operator=(View2d const&) = delete;
  ~View2d() override;

  SourceScene& scene() const { return scene_; }
  std::size_t redrawCount() const { return redraws_; }

  void setActiveListener(GuiListener2d* listener) { activeListener_ = listener; }
  GuiListener2d* activeListener() const { return activeListener_; }

  void receive(Publisher& publisher) override;
  // "View2d of " + the scene's space name.
  std::string subscriberId() const override;

 private:
  SourceScene& scene_;
  std::size_t redraws_ = 0;
  GuiListener2d* activeListener_ = nullptr;
};

}  // namespace grafon
