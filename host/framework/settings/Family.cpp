/*
 * Family's name table: value 0 is "Slow" and value 1 is "Fast".
 */
#include "framework/settings/Family.h"

ENUM_IO_TABLE(Family, "Family", "Slow", "Fast")
