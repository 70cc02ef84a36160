#include "framework/settings/InputMode.h"

#include <memory>

template <>
const std::vector<std::string>& EnumIO<InputMode>::enum_names() {
  static const std::vector<std::string> names{"Click", "Drag"};
  return names;
}

template <>
const std::string& EnumIO<InputMode>::description() {
  static const std::unique_ptr<const std::string> text = std::make_unique<const std::string>("Input Mode");
  return *text;
}
