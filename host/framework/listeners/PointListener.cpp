// PointListener: pick, act, make, draw, store, echo.
#include "framework/listeners/PointListener.h"

#include <iostream>
#include <span>

#include "notifier/LineEcho.h"

PointListener::PointListener(grafon::SourceSceneRefList const& scenes, grafon::Map const& viewMap,
                             VecMat::DVec<2>& point, InputMode const& inputMode, Result& result, bool echo)
    : scenes_(scenes), viewMap_(viewMap), point_(point), inputMode_(inputMode), result_(result), echo_(echo) {}

// This constructor builds its own one-scene list from `scene` and binds scenes_ to it. Members are
// initialized in declaration order, so ownScenes_ must be declared before scenes_.
PointListener::PointListener(grafon::SourceScene& scene, grafon::Map const& viewMap, VecMat::DVec<2>& point,
                             InputMode const& inputMode, Result& result, bool echo)
    : ownScenes_(scene),
      scenes_(ownScenes_),
      viewMap_(viewMap),
      point_(point),
      inputMode_(inputMode),
      result_(result),
      echo_(echo) {}

PointListener::~PointListener() = default;

void PointListener::pick(double x, double y) {
  double const view[2] = {x, y};
  // The inverse is written into a copy, so a map that throws leaves actual_point_ and the host's
  // point_ untouched. With the swap map, the view point (3, 1.5) picks (1.5, 3).
  VecMat::DVec<2> picked = actual_point_;
  viewMap_.apply_inverse(view, std::span<double>(picked.data_));
  clicked_ = VecMat::DVec<2>{x, y};
  actual_point_ = picked;
  // The host's point is written before point_action() and make(), so both see the new state.
  point_ = actual_point_;
}

void PointListener::button_proc(double x, double y) {
  pick(x, y);
  point_action();
  finish_action();
}

void PointListener::drag_proc(double x, double y) {
  // The mode is read through a reference on each drag, so a change the host makes takes effect at
  // once.
  if (inputMode_ == InputMode::Drag) button_proc(x, y);
}

void PointListener::process_info(double, double, bool) {}

void PointListener::delete_info() {}

// This only picks the point: there is no action, make, drawing or echo.
void PointListener::set_point(double x, double y) { pick(x, y); }

// The steps run in this order: make, add to the scenes replacing the old drawing, render, then
// store. With echo off the notifier is called instead of the echo.
void PointListener::finish_action() {
  result_.make();
  // A result drawn again replaces its own drawing, echo or not: repeated
  // clicks never pile up copies.
  result_.addTo(scenes_, true);
  result_.render();
  result_.store(echo_);
  if (!echo_) {
    if (pointNotifier_ != nullptr) pointNotifier_->notify();
    return;
  }
  echoCommand();
  // echoCommand() sets this flag, and it is cleared here before the insertion runs, so each echo
  // leads to one insertion.
  if (insertionPending_) {
    insertionPending_ = false;
    performInsertionIfNeeded();
  }
}

void PointListener::echoCommand() const {
  // A "Click" command line is echoed by the host that runs it.
  if (LineEcho::admits("Click")) std::cout << "Click: " << clicked_[0] << " " << clicked_[1] << "\n";
  insertionPending_ = true;
}
