/*
 * Marker<2>::filled() hands out one static flag, true until someone assigns through it.
 */
#include "framework/markers/Marker.h"

bool& Marker<2>::filled() {
  static bool flag = true;
  return flag;
}
