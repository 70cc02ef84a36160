/*
 * Defines BoundarySide's description and display names, in enumerator value order.
 */
#include "enum/BoundarySide.h"

ENUM_IO_TABLE(BoundarySide, "Boundary Side", "All", "Bottom", "Right", "Top", "Left")
