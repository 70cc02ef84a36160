#include "space/SpaceType.h"

#include <memory>
#include <regex>
#include <stdexcept>
#include <utility>

bool SpaceType::isStateSpace(std::string name) {
  static const std::regex re("state space");
  return std::regex_search(name, re);
}

bool SpaceType::isWaveManifold(std::string name) {
  static const std::regex re("wave manifold");
  return std::regex_search(name, re);
}

bool SpaceType::isStateVsSpeed(std::string name) {
  // The dot is a wildcard on purpose.
  static const std::regex re("state vs. speed");
  return std::regex_search(name, re);
}

bool SpaceType::isCharPath(std::string name) {
  static const std::regex re("space-time");
  return std::regex_search(name, re);
}

bool SpaceType::isLeftWaveMan(std::string name) {
  static const std::regex re("left");
  return isWaveManifold(name) && std::regex_search(name, re);
}

bool SpaceType::isRightWaveMan(std::string name) {
  static const std::regex re("right");
  return isWaveManifold(name) && std::regex_search(name, re);
}

bool SpaceType::isMappedWaveManifold(std::string name) {
  static const std::regex re_left("left");
  static const std::regex re_right("right");
  return isWaveManifold(name) && !std::regex_search(name, re_left) && !std::regex_search(name, re_right);
}

void SpaceType::waveManSide(std::string name, bool& left, bool& right, bool& other) {
  left = false;
  right = false;
  other = false;
  left = isLeftWaveMan(name);
  if (!left) {
    right = isRightWaveMan(name);
    if (!right) other = true;
  }
}

bool SpaceType::isVertical(std::string name) {
  static const std::regex re("right");
  bool const r = std::regex_search(name, re);
  bool const s = static_cast<int>(*sense_ptr()) == 1;
  int const m = *swapStates_ptr();
  if (m == 3 || (m == 2 && s) || (m == 1 && !s)) return s != r;
  return s == r;
}

template <std::size_t N>
std::map<std::string, ShockPointMap>& SpaceType::spaceToShockPointMapAssoc() {
  static_assert(N == 2, "shock-point maps exist for two-component laws only");
  static const std::unique_ptr<std::map<std::string, ShockPointMap>> assoc(new std::map<std::string, ShockPointMap>);
  return *assoc;
}

template std::map<std::string, ShockPointMap>& SpaceType::spaceToShockPointMapAssoc<2>();

void SpaceType::enrollShockPointMap(std::string const& name, ShockPointMap map) {
  spaceToShockPointMapAssoc<2>()[name] = std::move(map);
}

ShockPointMap SpaceType::shockPointMap(std::string const& name) {
  auto const& assoc = spaceToShockPointMapAssoc<2>();
  auto const found = assoc.find(name);
  if (found == assoc.end()) throw std::logic_error("ShockPointMap for spaceName '" + name + "' is not enrolled\n");
  return found->second;
}
