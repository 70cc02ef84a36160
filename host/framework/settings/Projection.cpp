/*
 * Projection's names by value: 0 "Left", 1 "Right", 2 "Both".
 */
#include "framework/settings/Projection.h"

ENUM_IO_TABLE(Projection, "Projection", "Left", "Right", "Both")
