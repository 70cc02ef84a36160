// GeomRepresentable: construction, copies and destruction of the drawing
// lists.
#include "results/GeomRepresentable.h"

GeomRepresentable::GeomRepresentable() = default;

// Both lists are copied entry by entry, so each copied Drawing keeps its scene pointer and its
// owner, which is still the original result.
GeomRepresentable::GeomRepresentable(GeomRepresentable const& other)
    : drawings_(other.drawings_), changedScenes_(other.changedScenes_) {}

GeomRepresentable& GeomRepresentable::operator=(GeomRepresentable const& other) {
  // Assigning an object to itself copies nothing.
  if (this != &other) {
    drawings_ = other.drawings_;
    changedScenes_ = other.changedScenes_;
  }
  return *this;
}

GeomRepresentable::~GeomRepresentable() = default;
