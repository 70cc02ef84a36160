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
const std::vector<std::string>& EnumIO<QuadSecBifLineLabel>::enum_names();
template <>
const std::string& EnumIO<QuadSecBifLineLabel>::description();
