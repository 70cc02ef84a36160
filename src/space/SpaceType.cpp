/*
 * Classifies a space by substring tests on its name. It derives the wave-manifold side and the
 * drawing orientation from those tests and from the host's sense and swap mode. It also keeps one
 * name-to-ShockPointMap registry, where a name must be enrolled before it is looked up.
 */
#include "space/SpaceType.h"

#include <memory>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace {

bool contains(std::string const& name, std::string_view text) { return name.find(text) != std::string::npos; }

// "state vs", one character but a line end, " speed".
bool containsStateVsSpeed(std::string const& name) {
  constexpr std::string_view head = "state vs", tail = " speed";
  // Every occurrence of the head is tried, each search restarting one byte past the last, so an
  // early near-match cannot hide a later one. The check any < size keeps any + 1 within the string
  // for compare.
  for (std::size_t at = name.find(head); at != std::string::npos; at = name.find(head, at + 1)) {
    std::size_t const any = at + head.size();
    // For "state vs. speed", the head is found at 0, any = 8 holds '.', and " speed" starts at 9.
    if (any < name.size() && name[any] != '\n' && name[any] != '\r' && name.compare(any + 1, tail.size(), tail) == 0)
      return true;
  }
  return false;
}

}  // namespace

bool SpaceType::isStateSpace(std::string const& name) { return contains(name, "state space"); }

bool SpaceType::isWaveManifold(std::string const& name) { return contains(name, "wave manifold"); }

bool SpaceType::isStateVsSpeed(std::string const& name) { return containsStateVsSpeed(name); }

bool SpaceType::isCharPath(std::string const& name) { return contains(name, "space-time"); }

bool SpaceType::isLeftWaveMan(std::string const& name) { return isWaveManifold(name) && contains(name, "left"); }

bool SpaceType::isRightWaveMan(std::string const& name) { return isWaveManifold(name) && contains(name, "right"); }

bool SpaceType::isMappedWaveManifold(std::string const& name) {
  return isWaveManifold(name) && !contains(name, "left") && !contains(name, "right");
}

void SpaceType::waveManSide(std::string const& name, bool& left, bool& right, bool& other) {
  left = false;
  right = false;
  other = false;
  // Left is tested first, so a wave-manifold name containing both "left" and "right" counts as
  // left only.
  left = isLeftWaveMan(name);
  if (!left) {
    right = isRightWaveMan(name);
    if (!right) other = true;
  }
}

bool SpaceType::isVertical(std::string const& name) {
  bool const r = contains(name, "right");
  bool const s = static_cast<int>(*sense_ptr()) == 1;
  int const m = *swapStates_ptr();
  // The swap mode flips the relation. With sense 1 and a name containing "right", m = 2 gives s !=
  // r, which is false, while m = 1 gives s == r, which is true.
  if (m == 3 || (m == 2 && s) || (m == 1 && !s)) return s != r;
  return s == r;
}

template <std::size_t N>
std::map<std::string, ShockPointMap>& SpaceType::spaceToShockPointMapAssoc() {
  static_assert(N == 2, "shock-point maps exist for two-component laws only");
  // The map is created on the first call and freed at exit through the unique_ptr.
  static const std::unique_ptr<std::map<std::string, ShockPointMap>> assoc(new std::map<std::string, ShockPointMap>);
  return *assoc;
}

template std::map<std::string, ShockPointMap>& SpaceType::spaceToShockPointMapAssoc<2>();

void SpaceType::enrollShockPointMap(std::string const& name, ShockPointMap map) {
  // operator[] inserts or overwrites, so enrolling the same name again replaces the earlier map.
  spaceToShockPointMapAssoc<2>()[name] = std::move(map);
}

ShockPointMap SpaceType::shockPointMap(std::string const& name) {
  auto const& assoc = spaceToShockPointMapAssoc<2>();
  auto const found = assoc.find(name);
  // An unknown name throws rather than returning an empty function.
  if (found == assoc.end()) throw std::logic_error("ShockPointMap for spaceName '" + name + "' is not enrolled\n");
  return found->second;
}
