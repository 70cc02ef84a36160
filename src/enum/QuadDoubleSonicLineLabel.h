// Which of the Quad model's double-sonic lines are computed, with display names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "enum/EnumIO.h"

enum class QuadDoubleSonicLineLabel : std::int32_t { D0, D1, All };

template <>
inline constexpr bool hasEnumNames<QuadDoubleSonicLineLabel> = true;
template <>
std::vector<std::string> const& EnumIO<QuadDoubleSonicLineLabel>::enum_names();
template <>
std::string const& EnumIO<QuadDoubleSonicLineLabel>::description();
