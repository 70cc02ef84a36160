// PointListener: the host's listener that binds a view's clicks to a point
// and a result.
//
// A click at view coordinates (x, y) picks the state p = M^-1 (x, y), M the
// view map (from the state space to the view): actual_point_ := p, then the
// bound point := p, then point_action() (nothing here: the hook for
// subclasses), then finish_action(), the listener's own handling:
//     result.make();  result.addTo(scenes, true);  result.render();
//     result.store(echo);
//     if echo: echoCommand(), then performInsertionIfNeeded() when the echo
//              left an insertion pending (the flag is then cleared).
// With echo off and a point notifier given (reportPointTo), the click's
// effect on the bound point is published instead: the notifier of that
// point is notified, whose echo ("Current Point: 2 u v") and JSON report
// say where the point the next locus uses went.
// So a click always replaces what the result drew before (however many
// clicks, the scenes hold one drawing of it); with echo on it keeps a
// stored copy and is echoed, with echo off it stores with false and writes
// nothing.
//
// echoCommand() writes the clicked view coordinates as the command line
// "Click: x y\n" on standard output (default number format), so that a run
// can be replayed as a script, and marks an insertion as pending; a
// subclass that does its own insertion clears the flag.
//
// A drag to (x, y) is a click there when the input mode is Drag and nothing
// otherwise.  set_point(x, y) picks the point as a click does (both points
// written) without acting on it.  The info display is not shown by the
// command-line host: process_info and delete_info do nothing.
//
// A view map that cannot invert raises its error before anything is
// written.  Built on a source scene the listener draws into a one-scene
// list of its own; built on a scene list it draws into that list, which
// must outlive the listener, as must the map, the point, the input mode and
// the result.
//
// Defined in host/framework/listeners/PointListener.cpp.
#pragma once

#include "framework/settings/InputMode.h"
#include "grafon/Map.h"
#include "grafon/SourceScene.h"
#include "listeners/CompactListener2d.h"
#include "notifier/Notifier.h"
#include "numerics/vecmat/FixedVector.h"
#include "results/Result.h"

class PointListener : public CompactListener2d {
 public:
  PointListener(grafon::SourceSceneRefList const& scenes, grafon::Map const& viewMap, VecMat::DVec<2>& point,
                InputMode const& inputMode, Result& result, bool echo);
  PointListener(grafon::SourceScene& scene, grafon::Map const& viewMap, VecMat::DVec<2>& point,
                InputMode const& inputMode, Result& result, bool echo);
  PointListener(PointListener const&) = delete;
  PointListener& operator=(PointListener const&) = delete;
  ~PointListener() override;

  void button_proc(double x, double y) override;
  void drag_proc(double x, double y) override;
  void process_info(double x, double y, bool flag) override;
  void delete_info() override;
  void set_point(double x, double y) override;
  void finish_action() override;
  void echoCommand() const override;

  grafon::SourceSceneRefList const& scenes() const { return scenes_; }
  grafon::Map const& viewMap() const { return viewMap_; }
  VecMat::DVec<2>& point() const { return point_; }
  InputMode const& inputMode() const { return inputMode_; }
  Result& result() const { return result_; }
  bool echo() const { return echo_; }
  // The notifier of the bound point, notified after a click without echo;
  // it must outlive the listener.
  void reportPointTo(Notifier<double>& notifier) { pointNotifier_ = &notifier; }
  // Set by echoCommand(): an echoed action waits for its insertion.
  bool insertionPending() const { return insertionPending_; }
  // The state picked last, and the view coordinates it was picked at.
  VecMat::DVec<2> const& actualPoint() const { return actual_point_; }
  VecMat::DVec<2> const& clicked() const { return clicked_; }

 protected:
  void clearInsertionPending() { insertionPending_ = false; }

 private:
  void pick(double x, double y);

  grafon::SourceSceneRefList ownScenes_;
  grafon::SourceSceneRefList const& scenes_;
  grafon::Map const& viewMap_;
  VecMat::DVec<2>& point_;
  InputMode const& inputMode_;
  Result& result_;
  bool echo_;
  mutable bool insertionPending_ = false;
  Notifier<double>* pointNotifier_ = nullptr;
  VecMat::DVec<2> actual_point_{};
  VecMat::DVec<2> clicked_{};
};
