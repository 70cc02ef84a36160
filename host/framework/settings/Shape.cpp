/*
 * Shape's names by value, from "Box" (0) down to "Empty" (4).
 */
#include "framework/settings/Shape.h"

ENUM_IO_TABLE(Shape, "Shape", "Box", "Rectangle", "Segment", "Point", "Empty")
