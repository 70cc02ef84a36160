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
const std::vector<std::string>& EnumIO<QuadTransitionalRegion>::enum_names();
template <>
const std::string& EnumIO<QuadTransitionalRegion>::description();
