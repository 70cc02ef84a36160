// How a view's pointer input reaches a point listener: Click takes a point
// at each button press only; Drag also takes one at every position of a drag,
// as if it were clicked there.
//
// Defined in host/framework/settings/InputMode.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "enum/EnumIO.h"

enum class InputMode : std::int32_t { Click, Drag };

template <>
inline constexpr bool hasEnumNames<InputMode> = true;
template <>
std::vector<std::string> const& EnumIO<InputMode>::enum_names();
template <>
std::string const& EnumIO<InputMode>::description();
