/*
 * Two static flags, both starting true, each returned by reference so callers can switch plotting
 * of left or right sides.
 */
#include "framework/markers/ShockPointMarkerSides.h"

bool& ShockPointMarkerSides::doPlotLeft() {
  static bool flag = true;
  return flag;
}

bool& ShockPointMarkerSides::doPlotRight() {
  static bool flag = true;
  return flag;
}
