// The setters of the host's current state and speed.
#include <limits>

#include "framework/state/CurrentStateSpeed.h"

// Writes the N state components into slots 0 to N-1 of the shared storage and marks the state set
// before notifying, so state listeners read the new values.
template <std::size_t N>
void CurrentStateSpeed<N>::setState(VecMat::DVec<N> const& point) {
  isStateSet_() = true;
  auto& storage = currentStateSpeedNotifier();
  for (std::size_t i = 0; i < N; ++i) storage.values()[i] = point[i];
  storage.stateNotifier().notify();
}

template <std::size_t N>
void CurrentStateSpeed<N>::setSpeed(double speed) {
  isSpeedSet_() = true;
  auto& storage = currentStateSpeedNotifier();
  // Speed sits in slot N, just after the state. For N = 2, slots 0 and 1 hold the state and slot 2
  // holds the speed.
  storage.values()[N] = speed;
  storage.speedNotifier().notify();
}

template <std::size_t N>
void CurrentStateSpeed<N>::clearSpeed() {
  isSpeedSet_() = false;
  auto& storage = currentStateSpeedNotifier();
  // A cleared speed is stored as quiet NaN, and speed listeners are still notified of the change.
  storage.values()[N] = std::numeric_limits<double>::quiet_NaN();
  storage.speedNotifier().notify();
}

// Only two- and three-component states are instantiated here.
template void CurrentStateSpeed<2>::setState(VecMat::DVec<2> const&);
template void CurrentStateSpeed<2>::setSpeed(double);
template void CurrentStateSpeed<2>::clearSpeed();
template void CurrentStateSpeed<3>::setState(VecMat::DVec<3> const&);
template void CurrentStateSpeed<3>::setSpeed(double);
template void CurrentStateSpeed<3>::clearSpeed();
