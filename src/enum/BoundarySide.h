// The sides of the state-space boundary box, with their display names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "enum/EnumIO.h"

enum class BoundarySide : std::int32_t { All, Bottom, Right, Top, Left };

template <>
inline constexpr bool hasEnumNames<BoundarySide> = true;
template <>
std::vector<std::string> const& EnumIO<BoundarySide>::enum_names();
template <>
std::string const& EnumIO<BoundarySide>::description();
