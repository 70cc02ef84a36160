// The direction in which a locus is traced from its reference state: Forward
// takes the reference state as the left state, Backward as the right state,
// Both draws both sides; Unset is the value of a locus not yet computed.
//
// Defined in host/framework/settings/Sense.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "enum/EnumIO.h"

enum class Sense : std::int32_t { Forward, Backward, Both, Unset };

template <>
inline constexpr bool hasEnumNames<Sense> = true;
template <>
std::vector<std::string> const& EnumIO<Sense>::enum_names();
template <>
std::string const& EnumIO<Sense>::description();
