// The type that stands for a whole component of a classified curve: the
// viscSignsType of its first point when it holds fewer than 3 points,
// otherwise that of its second point (the first point of a component is
// often a change point shared with the component before it).  An empty
// component has no point to ask and gives ViscSignsType::Unknown.
#pragma once

#include <iterator>
#include <list>

#include "concept/ClassInflPoint.h"
#include "concept/ClassPoint.h"
#include "concept/ClassShockPoint.h"
#include "framework/settings/ViscSignsType.h"

namespace representative_detail {

template <class P>
ViscSignsType typeOf(std::list<P> const& comp) {
  if (comp.empty()) return ViscSignsType::Unknown;
  return comp.size() < 3 ? comp.front().viscSignsType : std::next(comp.begin())->viscSignsType;
}

}  // namespace representative_detail

inline ViscSignsType representativeViscSignsType(std::list<ClassPoint<2>> const& comp) {
  return representative_detail::typeOf(comp);
}
inline ViscSignsType representativeViscSignsType(std::list<ClassInflPoint<2>> const& comp) {
  return representative_detail::typeOf(comp);
}
inline ViscSignsType representativeViscSignsType(std::list<ClassShockPoint<2>> const& comp) {
  return representative_detail::typeOf(comp);
}
