#include "space/SpaceType.h"

#include <regex>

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
  const bool r = std::regex_search(name, re);
  const bool s = static_cast<int>(*sense_ptr()) == 1;
  const int m = *swapStates_ptr();
  if (m == 3 || (m == 2 && s) || (m == 1 && !s)) return s != r;
  return s == r;
}
