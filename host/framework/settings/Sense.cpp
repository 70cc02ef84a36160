#include "framework/settings/Sense.h"

#include <memory>

template <>
const std::vector<std::string>& EnumIO<Sense>::enum_names() {
  static const std::vector<std::string> names{"Forward", "Backward", "Both", "Unset"};
  return names;
}

template <>
const std::string& EnumIO<Sense>::description() {
  static const std::unique_ptr<const std::string> text = std::make_unique<const std::string>("Sense");
  return *text;
}
