#include "framework/settings/ViscosityMatrixType.h"

#include <memory>

template <>
const std::vector<std::string>& EnumIO<ViscosityMatrixType>::enum_names() {
  static const std::vector<std::string> names{"Identity", "Constant", "Accumulation", "Variable"};
  return names;
}

template <>
const std::string& EnumIO<ViscosityMatrixType>::description() {
  static const std::unique_ptr<const std::string> text = std::make_unique<const std::string>("Viscosity Matrix Type");
  return *text;
}
