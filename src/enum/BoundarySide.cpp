#include "enum/BoundarySide.h"

#include <memory>

template <>
const std::vector<std::string>& EnumIO<BoundarySide>::enum_names() {
  static const std::vector<std::string> names{"All", "Bottom", "Right", "Top", "Left"};
  return names;
}

template <>
const std::string& EnumIO<BoundarySide>::description() {
  static const std::unique_ptr<const std::string> text = std::make_unique<const std::string>("Boundary Side");
  return *text;
}
