// ClassificationPlotter<2, CT>: the plotter of a classified locus, whose
// curves are those of a classification of type CT (points of type
// CT::point_type).
//
// Dressing of a drawn component (dressComp):
//   1. when the curve attributes ask for colours by type (bit 0x1) and the
//      component has a point, the polyline takes the colour of the
//      component's representative type (representativeViscSignsType,
//      ClassificationColor::viscSignsTypeToColor);
//   2. always, one line-style attribute is appended to the polyline's list:
//      solid (0) when bit 0x10 is set, otherwise dash-dot-dot (4).
// A polyline that is not coloured keeps its colour unset, so it is drawn
// in the renderer's default.
#pragma once

#include <cstddef>
#include <list>

#include "framework/classification/ClassificationColor.h"
#include "framework/settings/CurveAttributes.h"
#include "grafon/Attribute.h"
#include "locus/PLCurvePlotter.h"
#include "locus/RepresentativeViscSignsType.h"

template <std::size_t N, class CT>
class ClassificationPlotter;

template <class CT>
class ClassificationPlotter<2, CT> : public PLCurvePlotter<2, typename CT::point_type> {
 public:
  using Base = PLCurvePlotter<2, typename CT::point_type>;
  using typename Base::Component;

  using Base::Base;

  void dressComp(Component const& comp, grafon::Polyline& polyline) const override;
  virtual CT const& classification() const = 0;
  virtual CT& classification() = 0;
  virtual CurveAttributes const& curveAttributes() const = 0;
};

template <class CT>
void ClassificationPlotter<2, CT>::dressComp(Component const& comp, grafon::Polyline& polyline) const {
  CurveAttributes const& attributes = curveAttributes();
  if (attributes.test(CurveAttributes::colorByType) && !comp.empty())
    polyline.color() = ClassificationColor::viscSignsTypeToColor(representativeViscSignsType(comp));
  int const style =
      attributes.test(CurveAttributes::solidLines) ? grafon::Attribute::SOLID : grafon::Attribute::DASHDOTDOT;
  polyline.attributes().push_back(grafon::Attribute(style));
}
