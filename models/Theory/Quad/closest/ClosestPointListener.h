// ClosestPointListener<R>: a point listener whose click runs a closest-point
// search R (ClassShockClosestPoint) and leaves the bound point at the point
// found, not at the point clicked (which stays in actualPoint()).
//
// Once the click has written the picked point, point_action():
//   1. with echo on, echoes the click and clears the pending insertion (it
//      inserts by itself, step 9);
//   2. makes the result (the search from the picked point);
//   3. bound point := the search's result point;
//   4. with the debug name "ClosestPointListener", writes
//      "actual_point_ = <x> <y>\n" and "point_ = <x> <y>\n" to standard error;
//   5. adds the result's geometry to the scene list, replacing its earlier
//      drawing when echo is on;
//   6. with the debug name "swap buffers", writes
//      "PointListener::button_proc(): calling render()\n" to standard error;
//   7. renders;
//   8. stores the result with the echo flag;
//   9. with echo on, performs the insertion.
// finish_action() does nothing, so no step runs twice.  The R given must be
// the listener's result.
#pragma once

#include <iostream>

#include <tessik/Check.h>
#include <tessik/Debug.h>
#include "framework/listeners/PointListener.h"

template <class R>
class ClosestPointListener : public PointListener {
 public:
  ClosestPointListener(grafon::SourceSceneRefList const& scenes, grafon::Map const& viewMap, VecMat::DVec<2>& point,
                       InputMode const& inputMode, Result& result, bool echo, R* closest)
      : PointListener(scenes, viewMap, point, inputMode, result, echo), closest_(closest) {
    checkBinding();
  }
  ClosestPointListener(grafon::SourceScene& scene, grafon::Map const& viewMap, VecMat::DVec<2>& point,
                       InputMode const& inputMode, Result& result, bool echo, R* closest)
      : PointListener(scene, viewMap, point, inputMode, result, echo), closest_(closest) {
    checkBinding();
  }
  ~ClosestPointListener() override = default;

  void point_action() override {
    if (echo()) {
      echoCommand();
      clearInsertionPending();
    }
    result().make();
    point() = closest_->resultPoint();
    if (Debug::debugging("ClosestPointListener"))
      std::cerr << "actual_point_ = " << actualPoint() << "\n"
                << "point_ = " << point() << "\n";
    result().addTo(scenes(), echo());
    if (Debug::debugging("swap buffers")) std::cerr << "PointListener::button_proc(): calling render()\n";
    result().render();
    result().store(echo());
    if (echo()) performInsertionIfNeeded();
  }

  void finish_action() override {}

  R* closest() const { return closest_; }

 private:
  void checkBinding() const {
    TESSIK_CHECK(closest_ != nullptr && static_cast<Result*>(closest_) == &result(),
                 "ClosestPointListener: the closest point must be the listener's result");
  }

  R* closest_;
};
