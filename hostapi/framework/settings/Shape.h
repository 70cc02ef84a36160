// The shape in which a three-dimensional box is displayed, by the number of
// its extents that are not zero: Box (three), Rectangle (two), Segment (one),
// Point (none); Empty when a lower corner lies above the upper one.
//
// Defined in host/framework/settings/Shape.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "enum/EnumIO.h"

enum class Shape : std::int32_t { Box, Rectangle, Segment, Point, Empty };

template <>
inline constexpr bool hasEnumNames<Shape> = true;
template <>
std::vector<std::string> const& EnumIO<Shape>::enum_names();
template <>
std::string const& EnumIO<Shape>::description();
