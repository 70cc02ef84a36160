// CurveAttributes: the five display switches of a curve, one bit each.
//
//   bit 0 (0x01) colour the curve by classification type
//   bit 1 (0x02) direction arrows
//   bit 2 (0x04) markers at classified points
//   bit 3 (0x08) text labels
//   bit 4 (0x10) solid lines (line style 0 instead of 4)
//
// A default-constructed set has all five switches on.  The text form is five
// characters '0' or '1', bit 4 first ("11111"), and the JSON form is that
// text as a JSON string.  Reading skips leading white space and takes up to
// five characters '0'/'1' (fewer digits are the low bits, as for
// std::bitset); with no such character it sets failbit and keeps the value.
//
// Defined in host/framework/settings/CurveAttributes.cpp.
#pragma once

#include <bitset>
#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class CurveAttributes {
 public:
  static constexpr std::size_t count = 5;
  static constexpr unsigned long mask = 0x1f;

  enum Switch : unsigned long {
    colorByType = 0x01,
    arrows = 0x02,
    markers = 0x04,
    labels = 0x08,
    solidLines = 0x10,
  };

  CurveAttributes() : bits_(mask) {}
  // Only the low five bits of the mask are kept.
  explicit CurveAttributes(unsigned long bits) : bits_(bits & mask) {}

  unsigned long to_ulong() const { return bits_.to_ulong(); }
  bool test(Switch s) const { return (to_ulong() & s) != 0; }
  void set(Switch s, bool on);

  // One display label per bit, bit 0 first.
  static std::vector<std::string> const& names();

  friend bool operator==(CurveAttributes const&, CurveAttributes const&) = default;

  friend std::ostream& operator<<(std::ostream& os, CurveAttributes const& attributes);
  friend std::istream& operator>>(std::istream& is, CurveAttributes& attributes);

 private:
  std::bitset<count> bits_;
};

std::ostream& operator<<(std::ostream& os, CurveAttributes const& attributes);
std::istream& operator>>(std::istream& is, CurveAttributes& attributes);
void to_json(nlohmann::json& j, CurveAttributes const& attributes);
