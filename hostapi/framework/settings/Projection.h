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
const std::vector<std::string>& EnumIO<Projection>::enum_names();
template <>
const std::string& EnumIO<Projection>::description();
