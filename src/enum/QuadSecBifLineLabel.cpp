/*
 * Defines QuadSecBifLineLabel's description and display names, in enumerator value order.
 */
#include "enum/QuadSecBifLineLabel.h"

ENUM_IO_TABLE(QuadSecBifLineLabel, "Sec. Bif. Line Label", "B0", "B1", "B2", "All")
