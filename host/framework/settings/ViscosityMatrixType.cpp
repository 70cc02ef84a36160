/*
 * ViscosityMatrixType's names by value: Identity, Constant, Accumulation, Variable.
 */
#include "framework/settings/ViscosityMatrixType.h"

ENUM_IO_TABLE(ViscosityMatrixType, "Viscosity Matrix Type", "Identity", "Constant", "Accumulation", "Variable")
