// The kind of viscosity matrix of a conservation law: the identity, a
// constant matrix given by parameters, the Jacobian of the accumulation, or a
// matrix that varies with the state.
//
// Defined in host/framework/settings/ViscosityMatrixType.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "enum/EnumIO.h"

enum class ViscosityMatrixType : std::int32_t { Identity, Constant, Accumulation, Variable };

template <>
inline constexpr bool hasEnumNames<ViscosityMatrixType> = true;
template <>
std::vector<std::string> const& EnumIO<ViscosityMatrixType>::enum_names();
template <>
std::string const& EnumIO<ViscosityMatrixType>::description();
