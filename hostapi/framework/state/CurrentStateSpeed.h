// CurrentStateSpeed<N> (N = 2, 3): the host's current reference state and
// shock speed, shown by its windows and set by stored results.
//
// currentStateSpeedNotifier() is the process-wide host object (a
// function-local static, created on first use): a value array of N + 1
// doubles (the N state components, then the speed at index N; all NaN at
// first) and two notifiers over it, the state notifier ("Current State",
// or "Current 3D State" for N = 3, N values) and the speed notifier
// ("Current Speed" or "Current 3D Speed", one value).  isStateSet_() and
// isSpeedSet_() are two process-wide flags (false at first).
//
// The setters (system code, src/space/CurrentStateSpeedSetters.cpp):
//   setState(point)  isStateSet_() = true; the state entries = point;
//                    the state notifier notifies.
//   setSpeed(speed)  isSpeedSet_() = true; the speed entry = speed; the
//                    speed notifier notifies.
//   clearSpeed()     isSpeedSet_() = false; the speed entry = quiet NaN;
//                    the speed notifier notifies.
// Host thread only: nothing is locked and subscribers run synchronously.
//
// Defined in host/framework/state/CurrentStateSpeed.cpp; setState, setSpeed
// and clearSpeed in src/space/CurrentStateSpeedSetters.cpp.
#pragma once

#include <array>
#include <cstddef>

#include "notifier/Notifier.h"
#include "numerics/vecmat/FixedVector.h"

template <std::size_t N>
class CurrentStateSpeedNotifier {
 public:
  CurrentStateSpeedNotifier();
  CurrentStateSpeedNotifier(CurrentStateSpeedNotifier const&) = delete;
  CurrentStateSpeedNotifier& operator=(CurrentStateSpeedNotifier const&) = delete;

  std::array<double, N + 1>& values() { return values_; }
  std::array<double, N + 1> const& values() const { return values_; }
  Notifier<double>& stateNotifier() { return stateNotifier_; }
  Notifier<double>& speedNotifier() { return speedNotifier_; }

 private:
  std::array<double, N + 1> values_;
  Notifier<double> stateNotifier_;
  Notifier<double> speedNotifier_;
};

template <std::size_t N>
class CurrentStateSpeed {
 public:
  // Host storage.
  static CurrentStateSpeedNotifier<N>& currentStateSpeedNotifier();
  static bool& isStateSet_();
  static bool& isSpeedSet_();

  // System setters.
  static void setState(VecMat::DVec<N> const& point);
  static void setSpeed(double speed);
  static void clearSpeed();
};

extern template class CurrentStateSpeedNotifier<2>;
extern template class CurrentStateSpeedNotifier<3>;
