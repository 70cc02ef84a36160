#include "enum/QuadDoubleSonicLineLabel.h"

#include <memory>

template <>
const std::vector<std::string>& EnumIO<QuadDoubleSonicLineLabel>::enum_names() {
  static const std::vector<std::string> names{"D0", "D1", "All"};
  return names;
}

template <>
const std::string& EnumIO<QuadDoubleSonicLineLabel>::description() {
  static const std::unique_ptr<const std::string> text = std::make_unique<const std::string>("Double Sonic Line Label");
  return *text;
}
