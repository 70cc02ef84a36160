#include "framework/settings/Projection.h"

#include <memory>

template <>
const std::vector<std::string>& EnumIO<Projection>::enum_names() {
  static const std::vector<std::string> names{"Left", "Right", "Both"};
  return names;
}

template <>
const std::string& EnumIO<Projection>::description() {
  static const std::unique_ptr<const std::string> text = std::make_unique<const std::string>("Projection");
  return *text;
}
