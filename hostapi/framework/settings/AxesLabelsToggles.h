// AxesLabelsToggles: the three switches of a 3-D window's frame, one bit
// each.
//
//   bit 0 (0x1) coordinate axes through the work area
//   bit 1 (0x2) the coordinate names at the axes' ends
//   bit 2 (0x4) ticks with their values along the axes
//
// Labels and ticks show only with the axes.  A default-constructed set has
// all three switches on.  The text form is three characters '0' or '1',
// bit 2 first ("111"), and the JSON form is that text as a JSON string.
// Reading skips leading white space and takes up to three characters
// '0'/'1' (fewer digits are the low bits, as for std::bitset); with no such
// character it sets failbit and keeps the value.
//
// Defined in host/framework/settings/AxesLabelsToggles.cpp.
#pragma once

#include <bitset>
#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class AxesLabelsToggles {
 public:
  static constexpr std::size_t count = 3;
  static constexpr unsigned long mask = 0x7;

  enum Switch : unsigned long {
    axes = 0x1,
    labels = 0x2,
    ticks = 0x4,
  };

  AxesLabelsToggles() : bits_(mask) {}
  // Only the low three bits are kept.
  explicit AxesLabelsToggles(unsigned long bits) : bits_(bits & mask) {}

  unsigned long to_ulong() const { return bits_.to_ulong(); }
  bool test(Switch s) const { return (to_ulong() & s) != 0; }
  void set(Switch s, bool on);

  // One display label per bit, bit 0 first.
  static std::vector<std::string> const& names();

  friend bool operator==(AxesLabelsToggles const&, AxesLabelsToggles const&) = default;

  friend std::ostream& operator<<(std::ostream& os, AxesLabelsToggles const& toggles);
  friend std::istream& operator>>(std::istream& is, AxesLabelsToggles& toggles);

 private:
  std::bitset<count> bits_;
};

std::ostream& operator<<(std::ostream& os, AxesLabelsToggles const& toggles);
std::istream& operator>>(std::istream& is, AxesLabelsToggles& toggles);
void to_json(nlohmann::json& j, AxesLabelsToggles const& toggles);
