// What the area at the right of a 3-D window plots beside the wave
// manifold: nothing, the shock speed, or the eigenvalues along the current
// state's path.
//
// Defined in host/framework/settings/RightAreaPlot.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "enum/EnumIO.h"

enum class RightAreaPlot : std::int32_t { None, Speed, Eigenvalues };

template <>
inline constexpr bool hasEnumNames<RightAreaPlot> = true;
template <>
std::vector<std::string> const& EnumIO<RightAreaPlot>::enum_names();
template <>
std::string const& EnumIO<RightAreaPlot>::description();
