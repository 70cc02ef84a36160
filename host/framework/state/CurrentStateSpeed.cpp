// The host's storage of the current state and speed.
#include "framework/state/CurrentStateSpeed.h"

#include <limits>
#include <string>
#include <vector>

namespace {

// For N = 2 the name has no dimension; for N = 3 it is "Current 3D State".
template <std::size_t N>
std::string stateName() {
  return N == 2 ? "Current State" : "Current " + std::to_string(N) + "D State";
}

template <std::size_t N>
std::string speedName() {
  return N == 2 ? "Current Speed" : "Current " + std::to_string(N) + "D Speed";
}

// Gives one element name per coordinate, from "state 0" to "state N-1".
template <std::size_t N>
std::vector<std::string> stateElementNames() {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < N; ++i) names.push_back("state " + std::to_string(i));
  return names;
}

}  // namespace

// values_ holds the N state coordinates followed by the speed at index N. Each notifier is given a
// pointer into that one array: the state notifier covers the first N values and the speed notifier
// the one after them.
template <std::size_t N>
CurrentStateSpeedNotifier<N>::CurrentStateSpeedNotifier()
    : values_{},
      stateNotifier_(stateName<N>(), values_.data(), N, stateElementNames<N>()),
      speedNotifier_(speedName<N>(), values_.data() + N, 1, {"speed"}) {
  // Every value starts as a quiet NaN rather than 0.
  values_.fill(std::numeric_limits<double>::quiet_NaN());
}

template class CurrentStateSpeedNotifier<2>;
template class CurrentStateSpeedNotifier<3>;

// There is one notifier per N, created on first use and shared by every caller.
template <std::size_t N>
CurrentStateSpeedNotifier<N>& CurrentStateSpeed<N>::currentStateSpeedNotifier() {
  static CurrentStateSpeedNotifier<N> notifier;
  return notifier;
}

// These flags start false and are kept apart from values_, which starts as NaN.
template <std::size_t N>
bool& CurrentStateSpeed<N>::isStateSet_() {
  static bool set = false;
  return set;
}

template <std::size_t N>
bool& CurrentStateSpeed<N>::isSpeedSet_() {
  static bool set = false;
  return set;
}

// Only N = 2 and N = 3 are instantiated here.
template CurrentStateSpeedNotifier<2>& CurrentStateSpeed<2>::currentStateSpeedNotifier();
template bool& CurrentStateSpeed<2>::isStateSet_();
template bool& CurrentStateSpeed<2>::isSpeedSet_();
template CurrentStateSpeedNotifier<3>& CurrentStateSpeed<3>::currentStateSpeedNotifier();
template bool& CurrentStateSpeed<3>::isStateSet_();
template bool& CurrentStateSpeed<3>::isSpeedSet_();
