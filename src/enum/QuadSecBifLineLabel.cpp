#include "enum/QuadSecBifLineLabel.h"

#include <memory>

template <>
const std::vector<std::string>& EnumIO<QuadSecBifLineLabel>::enum_names() {
  static const std::vector<std::string> names{"B0", "B1", "B2", "All"};
  return names;
}

template <>
const std::string& EnumIO<QuadSecBifLineLabel>::description() {
  static const std::unique_ptr<const std::string> text = std::make_unique<const std::string>("Sec. Bif. Line Label");
  return *text;
}
