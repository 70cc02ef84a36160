/*
 * Holds the five curve switches, Type Colors to Solid Lines, in a bitset. set changes one switch
 * through the unsigned long value, and the text and JSON forms are the bit string with bit four
 * first.
 */
#include "framework/settings/CurveAttributes.h"

#include <sstream>

void CurveAttributes::set(Switch s, bool on) {
  unsigned long bits = to_ulong();
  bits = on ? (bits | s) : (bits & ~static_cast<unsigned long>(s));
  // Masking to count bits drops any higher bits, so CurveAttributes(~0ul) ends at 0x1f.
  bits_ = std::bitset<count>(bits & mask);
}

std::vector<std::string> const& CurveAttributes::names() {
  static const std::vector<std::string> list{"Type Colors", "Arrows", "Markers", "Labels", "Solid Lines"};
  return list;
}

std::ostream& operator<<(std::ostream& os, CurveAttributes const& attributes) {
  return os << attributes.bits_.to_string();
}

std::istream& operator>>(std::istream& is, CurveAttributes& attributes) {
  std::bitset<CurveAttributes::count> bits;
  // A read that finds no binary digit fails and leaves attributes unchanged.
  if (is >> bits) attributes.bits_ = bits;
  return is;
}

void to_json(nlohmann::json& j, CurveAttributes const& attributes) {
  std::ostringstream os;
  os << attributes;
  j = os.str();
}
