// Which states of a two-state locus are drawn in a state space: the left
// states, the right states or both.
//
// Defined in host/framework/settings/Projection.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "enum/EnumIO.h"

enum class Projection : std::int32_t { Left, Right, Both };

template <>
inline constexpr bool hasEnumNames<Projection> = true;
template <>
std::vector<std::string> const& EnumIO<Projection>::enum_names();
template <>
std::string const& EnumIO<Projection>::description();
