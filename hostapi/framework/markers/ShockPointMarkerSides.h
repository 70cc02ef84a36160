// ShockPointMarkerSides: which states of classified shock points get
// markers, the left states (coordinates 0, 1), the right states
// (coordinates 2, 3) or both.
//
// Two process-wide flags, both true at start-up.  A result sets them just
// before it asks its shock-point marker set for geometry (the decision of
// the sides to show belongs to the result and the space); the marker set
// reads them while it builds that geometry.  Host thread only.
//
// Defined in host/framework/markers/ShockPointMarkerSides.cpp.
#pragma once

struct ShockPointMarkerSides {
  static bool& doPlotLeft();
  static bool& doPlotRight();
};
