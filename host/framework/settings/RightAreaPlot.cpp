#include "framework/settings/RightAreaPlot.h"

#include <memory>

template <>
const std::vector<std::string>& EnumIO<RightAreaPlot>::enum_names() {
  static const std::vector<std::string> names{"None", "Speed", "Eigenvalues"};
  return names;
}

template <>
const std::string& EnumIO<RightAreaPlot>::description() {
  static const std::unique_ptr<const std::string> text = std::make_unique<const std::string>("Right Area Plot");
  return *text;
}
