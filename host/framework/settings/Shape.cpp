#include "framework/settings/Shape.h"

#include <memory>

template <>
const std::vector<std::string>& EnumIO<Shape>::enum_names() {
  static const std::vector<std::string> names{"Box", "Rectangle", "Segment", "Point", "Empty"};
  return names;
}

template <>
const std::string& EnumIO<Shape>::description() {
  static const std::unique_ptr<const std::string> text = std::make_unique<const std::string>("Shape");
  return *text;
}
