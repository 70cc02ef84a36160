// The characteristic families of a two-component system: the slow family
// (the smaller eigenvalue) and the fast one.
//
// Defined in host/framework/settings/Family.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "enum/EnumIO.h"

enum class Family : std::int32_t { Slow, Fast };

template <>
inline constexpr bool hasEnumNames<Family> = true;
template <>
std::vector<std::string> const& EnumIO<Family>::enum_names();
template <>
std::string const& EnumIO<Family>::description();
