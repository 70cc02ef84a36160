/*
 * Defines QuadTransitionalRegion's description and display names, in enumerator value order.
 */
#include "enum/QuadTransitionalRegion.h"

ENUM_IO_TABLE(QuadTransitionalRegion, "Transitional Region", "T0", "T1", "T2", "All")
