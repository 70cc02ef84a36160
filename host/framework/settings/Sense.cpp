/*
 * Sense's names by value: "Forward", "Backward", "Both", then "Unset".
 */
#include "framework/settings/Sense.h"

ENUM_IO_TABLE(Sense, "Sense", "Forward", "Backward", "Both", "Unset")
