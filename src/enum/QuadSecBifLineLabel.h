// Which of the Quad model's secondary-bifurcation lines are computed, with display names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "enum/EnumIO.h"

enum class QuadSecBifLineLabel : std::int32_t { B0, B1, B2, All };

template <>
inline constexpr bool hasEnumNames<QuadSecBifLineLabel> = true;
template <>
std::vector<std::string> const& EnumIO<QuadSecBifLineLabel>::enum_names();
template <>
std::string const& EnumIO<QuadSecBifLineLabel>::description();
