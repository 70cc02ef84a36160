// ClassificationColor: the colour in which a classified curve is drawn,
// by the viscosity-sign type of its points.
//
// The special types have colours of their own: Trivial gray, LeftSonic and
// RightSonic dark orange, DoubleSonic saddle brown, Infinite magenta, and
// Unknown (a point not classified) the foreground colour.  A type that
// pairs two equilibrium kinds (5 + 7 left + right) mixes the colours of its
// kinds: the left state's kind gives the hue family, the right state's
// kind shifts its brightness, so that the 49 pairs get 49 distinct colours,
// none of them the page's background.
//
// Defined in host/framework/classification/ClassificationColor.cpp.
#pragma once

#include "framework/settings/ViscSignsType.h"
#include "grafon/Color.h"

class ClassificationColor {
 public:
  static grafon::Color viscSignsTypeToColor(ViscSignsType type);
};
