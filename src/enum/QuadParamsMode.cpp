/*
 * Defines QuadParamsMode's description and display names, in enumerator value order.
 */
#include "enum/QuadParamsMode.h"

ENUM_IO_TABLE(QuadParamsMode, "Parameters Mode", "General", "Duke", "Unbounded")
