#include "enum/QuadParamsMode.h"

#include <memory>

template <>
const std::vector<std::string>& EnumIO<QuadParamsMode>::enum_names() {
  static const std::vector<std::string> names{"General", "Duke", "Unbounded"};
  return names;
}

template <>
const std::string& EnumIO<QuadParamsMode>::description() {
  static const std::unique_ptr<const std::string> text = std::make_unique<const std::string>("Parameters Mode");
  return *text;
}
