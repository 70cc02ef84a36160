/*
 * Holds the three switches Axes, Labels and Ticks in a bitset. set edits one switch through the
 * unsigned long value, and the stream and JSON forms write the digits with the highest bit first.
 */
#include "framework/settings/AxesLabelsToggles.h"

#include <sstream>

void AxesLabelsToggles::set(Switch s, bool on) {
  unsigned long bits = to_ulong();
  bits = on ? (bits | s) : (bits & ~static_cast<unsigned long>(s));
  // Masking keeps only count bits, whatever bits the Switch value or the old value carried.
  bits_ = std::bitset<count>(bits & mask);
}

std::vector<std::string> const& AxesLabelsToggles::names() {
  static const std::vector<std::string> list{"Axes", "Labels", "Ticks"};
  return list;
}

std::ostream& operator<<(std::ostream& os, AxesLabelsToggles const& toggles) {
  return os << toggles.bits_.to_string();
}

std::istream& operator>>(std::istream& is, AxesLabelsToggles& toggles) {
  std::bitset<AxesLabelsToggles::count> bits;
  // After a failed read the old switches stay as they were.
  if (is >> bits) toggles.bits_ = bits;
  return is;
}

void to_json(nlohmann::json& j, AxesLabelsToggles const& toggles) {
  std::ostringstream os;
  os << toggles;
  j = os.str();
}
