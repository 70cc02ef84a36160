/*
 * Keeps a work-area result tied to a caller's box: the corners and the shape are reached through
 * pointers into it, and update_shape rewrites the shape from the live corners using the private
 * copy.
 */
#include "tors/WorkArea.h"

#include <iostream>

#include <tessik/Debug.h>
#include "enum/EnumIO.h"
#include "framework/settings/Shape.h"
#include "scene/Handles.h"

// lower_, upper_ and shape_ are declared before point_ and frame_, so they are already set when
// those members are given them.
template <std::size_t N>
WorkArea<N>::WorkArea(Domain<N>& domain)
    : domain_(domain),
      copy_(domain),
      lower_(&domain.lower()),
      upper_(&domain.upper()),
      shape_(&domain.shape()),
      point_(lower_, ""),
      frame_(lower_, upper_, shape_) {}

template <std::size_t N>
WorkArea<N>::~WorkArea() = default;

template <std::size_t N>
void WorkArea<N>::make() {}

template <std::size_t N>
grafon::GeomObj WorkArea<N>::geomObj(grafon::Space const& space) const {
  grafon::Scene scene(space);
  grafon::GeomObj frame = frame_.geomObj(space);
  if (frame.has_actual()) scene.add(frame);
  return scene;
}

template <std::size_t N>
void WorkArea<N>::update_shape() {
  Shape const shape = copy_.display_shape(*lower_, *upper_);
  *shape_ = static_cast<int>(shape);
  if (Debug::debugging("WorkArea")) {
    std::cerr << "WorkArea::update_shape():\n"
              << "lower_, upper_ = " << *lower_ << " " << *upper_ << "\n"
              << "shape_ = " << shape << "\n";
  }
}

template class WorkArea<3>;
