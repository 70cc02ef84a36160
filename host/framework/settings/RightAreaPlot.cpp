/*
 * RightAreaPlot's names: value 0 "None", then "Speed" and "Eigenvalues".
 */
#include "framework/settings/RightAreaPlot.h"

ENUM_IO_TABLE(RightAreaPlot, "Right Area Plot", "None", "Speed", "Eigenvalues")
