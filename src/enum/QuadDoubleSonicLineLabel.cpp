/*
 * Defines QuadDoubleSonicLineLabel's description and display names, in enumerator value order.
 */
#include "enum/QuadDoubleSonicLineLabel.h"

ENUM_IO_TABLE(QuadDoubleSonicLineLabel, "Double Sonic Line Label", "D0", "D1", "All")
