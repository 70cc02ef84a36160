// SpaceType: what a result should draw in a space, decided from the space's
// name, and the host's statics that the decisions read.
//
// Each test searches the name, byte by byte, for a fixed text:
//
//   isStateSpace          "state space"
//   isWaveManifold        "wave manifold"
//   isStateVsSpeed        "state vs. speed"  (the dot stands for any one
//                                             character but \n and \r)
//   isCharPath            "space-time"
//   isLeftWaveMan         isWaveManifold and "left"
//   isRightWaveMan        isWaveManifold and "right"
//   isMappedWaveManifold  isWaveManifold and neither "left" nor "right"
//
// waveManSide(name, left, right, other): all three cleared; left =
// isLeftWaveMan; when false, right = isRightWaveMan; when false too, other
// = true.  Exactly one ends true.
//
// isVertical(name): r = the name contains "right", s = (*sense_ptr() has
// the value 1), m = *swapStates_ptr(); when m == 3, or m == 2 and s, or
// m == 1 and not s, the result is s != r, otherwise s == r.
//
// The tests keep no state and may run on any thread.
//
// The shock-point-map registry: for a named space, the ShockPointMap that
// writes the coordinates of a shock point (u-, v-, u+, v+, speed) in that
// space into a range of doubles, for the given law.  One registry per
// process, ordered by the byte-wise order of the names; it lives in a
// function-local static, created on first use and destroyed at exit.  The
// plug-in and the host both compile this file, and the dynamic linker binds
// the plug-in's calls to the host's definition, so both reach one object.
//   enrollShockPointMap(name, map)  inserts or replaces the entry of name
//   shockPointMap(name)             a copy of the entry; std::logic_error
//       "ShockPointMap for spaceName '<name>' is not enrolled\n" when none
//
// sense_ptr() and swapStates_ptr() are the host's (host/framework/state/
// SpaceTypeState.cpp): they always lead to valid process-wide values, the
// current Sense (initially Forward) and the current state-swap mode (1, 2
// or 3; initially 1), which the host's controls set.
//
// Defined in src/space/SpaceType.cpp; sense_ptr and swapStates_ptr in
// host/framework/state/SpaceTypeState.cpp.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <span>
#include <string>

#include "framework/settings/Sense.h"

template <std::size_t N>
struct ClassShockPoint;
template <>
struct ClassShockPoint<2>;
template <std::size_t N>
class ConsLaw;
template <>
class ConsLaw<2>;

using ShockPointMap = std::function<void(ClassShockPoint<2> const&, std::span<double>, ConsLaw<2> const&)>;

class SpaceType {
 public:
  static bool isStateSpace(std::string const& name);
  static bool isWaveManifold(std::string const& name);
  static bool isStateVsSpeed(std::string const& name);
  static bool isCharPath(std::string const& name);
  static bool isLeftWaveMan(std::string const& name);
  static bool isRightWaveMan(std::string const& name);
  static bool isMappedWaveManifold(std::string const& name);
  static void waveManSide(std::string const& name, bool& left, bool& right, bool& other);
  static bool isVertical(std::string const& name);

  // The shock-point-map registry (N = 2 only).
  template <std::size_t N>
  static std::map<std::string, ShockPointMap>& spaceToShockPointMapAssoc();
  static void enrollShockPointMap(std::string const& name, ShockPointMap map);
  static ShockPointMap shockPointMap(std::string const& name);

  // Host statics.
  static Sense* sense_ptr();
  static int* swapStates_ptr();
};
