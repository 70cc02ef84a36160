// The form in which the Quad model's flux is set, with display names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "enum/EnumIO.h"

enum class QuadParamsMode : std::int32_t { General, Duke, Unbounded };

template <>
inline constexpr bool hasEnumNames<QuadParamsMode> = true;
template <>
std::vector<std::string> const& EnumIO<QuadParamsMode>::enum_names();
template <>
std::string const& EnumIO<QuadParamsMode>::description();
