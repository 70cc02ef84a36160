#include "enum/QuadTransitionalRegion.h"

#include <memory>

template <>
const std::vector<std::string>& EnumIO<QuadTransitionalRegion>::enum_names() {
  static const std::vector<std::string> names{"T0", "T1", "T2", "All"};
  return names;
}

template <>
const std::string& EnumIO<QuadTransitionalRegion>::description() {
  static const std::unique_ptr<const std::string> text = std::make_unique<const std::string>("Transitional Region");
  return *text;
}
