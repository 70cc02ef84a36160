// The transitional region of the Quad model whose boundary lines are shown, with display names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "enum/EnumIO.h"

enum class QuadTransitionalRegion : std::int32_t { T0, T1, T2, All };

template <>
inline constexpr bool hasEnumNames<QuadTransitionalRegion> = true;
template <>
std::vector<std::string> const& EnumIO<QuadTransitionalRegion>::enum_names();
template <>
std::string const& EnumIO<QuadTransitionalRegion>::description();
