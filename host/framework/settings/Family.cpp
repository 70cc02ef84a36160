#include "framework/settings/Family.h"

#include <memory>

template <>
const std::vector<std::string>& EnumIO<Family>::enum_names() {
  static const std::vector<std::string> names{"Slow", "Fast"};
  return names;
}

template <>
const std::string& EnumIO<Family>::description() {
  static const std::unique_ptr<const std::string> text = std::make_unique<const std::string>("Family");
  return *text;
}
